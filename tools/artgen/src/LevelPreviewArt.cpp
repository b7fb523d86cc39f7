#include "LevelPreviewArt.h"

#include "PictureBook.h"

namespace artgen {

void LevelPreviewArt::draw() {
    for (int i = 1; i <= levelCount; ++i) {
        book_.add("Level_" + std::to_string(i), width, height);
    }
    book_.add("Level_No", width, height);
}

}  // namespace artgen
