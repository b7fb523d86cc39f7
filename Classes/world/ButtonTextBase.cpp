/*
 * Adds a caption to a picture button, with the font size scaled by the same height correction as
 * the layout.
 */
#include "world/ButtonTextBase.h"

#include "base/Global.h"
#include "engine/Label.h"

ButtonTextBase::ButtonTextBase(float x, float y, const std::string& pictureName, const std::string& text,
                               int fontSize)
    : ButtonGuiBase(x, y, pictureName) {
    label = engine::Label::create(text, Global::_fontName,
                                  static_cast<int>(Global::correctH(static_cast<float>(fontSize))));
    // The base constructor has already set the picture, so its size is known here; a later picture
    // of another size does not move the caption.
    const engine::Size size = getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    addChild(label);
}
