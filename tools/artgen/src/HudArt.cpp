#include "HudArt.h"

#include "PictureBook.h"

namespace artgen {

void HudArt::draw() {}

}  // namespace artgen
