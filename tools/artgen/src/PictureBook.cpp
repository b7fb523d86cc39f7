/*
 * Creates an atlas's pictures and converts design units to pixels. The deque keeps references
 * returned by add valid while further pictures are appended.
 */
#include "PictureBook.h"

#include <cmath>

namespace artgen {

// Rounds to the nearest pixel: 32.5 units at scale 1.5 are 48.75, so 49.
int PictureBook::px(double design) const {
    return static_cast<int>(std::lround(design * scale_));
}

Picture& PictureBook::add(const std::string& name, double w, double h) {
    // Even a tiny design size gives at least one pixel each way.
    pictures_.emplace_back(name, std::max(1, px(w)), std::max(1, px(h)));
    return pictures_.back();
}

Picture& PictureBook::addFrame(const std::string& animation, double w, double h) {
    // Counted before the new picture gets its animation, so the first frame is 0, named
    // "X/X_graph_0".
    int index = frameCount(animation);
    Picture& p = add(animation + "/" + animation + "_graph_" + std::to_string(index), w, h);
    p.animation = animation;
    p.frame = index;
    return p;
}

void PictureBook::place(Picture& p, double x, double y) const {
    p.offsetX = static_cast<int>(std::lround(x * scale_));
    p.offsetY = static_cast<int>(std::lround(y * scale_));
}

void PictureBook::centre(Picture& p) const {
    // Integer halves: width 33 gives offset -16.
    p.offsetX = -(p.width() / 2);
    p.offsetY = -(p.height() / 2);
}

const Picture* PictureBook::find(const std::string& name) const {
    for (const Picture& p : pictures_) {
        if (p.name() == name) {
            return &p;
        }
    }
    return nullptr;
}

int PictureBook::frameCount(const std::string& animation) const {
    int n = 0;
    for (const Picture& p : pictures_) {
        if (p.animation == animation) {
            ++n;
        }
    }
    return n;
}

}  // namespace artgen
