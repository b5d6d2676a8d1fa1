#include "scene/TalkStandIn.h"

namespace YMB::Talk {

int textShown = 0;

void LoadTalkIni() {}
void RenderText() {}

}  // namespace YMB::Talk
