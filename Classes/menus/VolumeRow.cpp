#include "menus/VolumeRow.h"

#include "base/Global.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "menus/MenuActionButton.h"
#include "menus/MenuPicture.h"

#include <algorithm>

namespace {
// Along the row, in the 480 x 320 layout: the name from its left end, the minus button's centre,
// the first step's left edge and the distance between steps, the plus button's centre.
constexpr float kCaptionX = 10;
constexpr float kMinusX = 104;
constexpr float kFirstStep = 122;
constexpr float kStepPitch = 12;
constexpr float kPlusX = 258;
constexpr int kUnit = 100 / VolumeRow::kSteps;
}  // namespace

VolumeRow::VolumeRow(const std::string& text, int v, std::function<void(int)> onChange)
    : volume(std::clamp(v, 0, 100)), changed(std::move(onChange)) {
    setContentSize(engine::Size(Global::correctW(kWidth), Global::correctH(kHeight)));
    const float middle = kHeight / 2;
    engine::Label* caption = engine::Label::create(
        text, Global::_fontName, static_cast<int>(Global::correctH(16)), engine::Color3B{92, 52, 24});
    caption->setAnchorPoint(engine::Vec2(0, 0.5f));
    caption->setPosition(Global::correctW(kCaptionX), Global::correctH(middle));
    addChild(caption);
    minus = MenuActionButton::create(kMinusX, middle, "button_minus", [this] { step(-1); });
    plus = MenuActionButton::create(kPlusX, middle, "button_plus", [this] { step(1); });
    addChild(minus);
    addChild(plus);
    for (int i = 0; i < kSteps; ++i) {
        steps[i] = MenuPicture::create("VolumeStep_off");
        steps[i]->setPosition(Global::correctW(kFirstStep + kStepPitch * static_cast<float>(i)),
                              Global::correctH(6));
        addChild(steps[i]);
    }
    showVolume();
}

void VolumeRow::setVolume(int v) {
    volume = std::clamp(v, 0, 100);
    showVolume();
}

void VolumeRow::step(int direction) {
    // From a volume between two steps, the next step either way.
    const int below = volume - volume % kUnit;
    const int next =
        std::clamp(direction < 0 ? (below < volume ? below : below - kUnit) : below + kUnit, 0, 100);
    if (next == volume) {
        return;
    }
    volume = next;
    showVolume();
    if (changed) {
        changed(volume);
    }
}

void VolumeRow::showVolume() {
    // A volume between two steps (written by hand in the file) lights the steps it fills.
    const int lit = volume / kUnit;
    for (int i = 0; i < kSteps; ++i) {
        MenuPicture::show(steps[i], i < lit ? "VolumeStep_on" : "VolumeStep_off");
    }
}
