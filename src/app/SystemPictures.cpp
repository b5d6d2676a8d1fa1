#include "app/SystemPictures.h"

namespace YMB::Graphic {


}  // namespace YMB::Graphic
