#include "app/draw/SystemPictures.h"

namespace YMB::Graphic {


}  // namespace YMB::Graphic
