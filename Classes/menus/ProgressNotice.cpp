/*
 * Lays out four centred lines of text and draws the plate they stand on. The constructor measures
 * the labels first, because the plate's size follows from the widest line and the sum of the
 * heights, and only then places them. That size becomes the node's content size, which is all the
 * drawing reads.
 */
#include "menus/ProgressNotice.h"

#include "base/Global.h"
#include "engine/Label.h"
#include "engine/Renderer.h"

#include <algorithm>
#include <vector>

ProgressNotice* ProgressNotice::create(const std::string& path) {
    return engine::autoreleased(new ProgressNotice(path));
}

ProgressNotice::ProgressNotice(const std::string& path) {
    const float width = static_cast<float>(Global::_widthGame);
    const float margin = Global::correctW(12);
    const float padX = Global::correctW(10);
    const float padY = Global::correctH(5);
    struct Line {
        std::string text;
        float size;
        engine::Color3B color;
    };
    const Line lines[] = {
        {"Your progress file could not be read", Global::correctH(15), Global::_titleColor},
        {"The game leaves it as it is and saves nothing into it.", Global::correctH(11), {255, 255, 255}},
        {"Level 1 is open to play meanwhile. The file is:", Global::correctH(11), {255, 255, 255}},
        {path, Global::correctH(10), {236, 224, 196}},
    };
    // Each line centred and, when wider than the plate can be, scaled to fit; then laid from the top
    // of the box down.
    std::vector<engine::Label*> labels;
    float widest = 0;
    float height = 2 * padY;
    for (const Line& line : lines) {
        engine::Label* label =
            engine::Label::create(line.text, Global::_fontName, static_cast<int>(line.size), line.color);
        // The widest a line may be with the plate's margins and padding kept. With a game 480 wide
        // and design units of 1 that is 480 - 2 * (12 + 10) = 436, so a label 545 wide is scaled
        // to 0.8 and a narrower one than 436 keeps its size. The lower bound of 1 avoids dividing
        // by zero for an empty text.
        const float room = width - 2 * (margin + padX);
        label->setScale(std::min(1.0f, room / std::max(label->getContentSize().width, 1.0f)));
        label->setAnchorPoint(engine::Vec2(0.5f, 1));
        widest = std::max(widest, label->getContentSize().width * label->getScaleX());
        height += label->getContentSize().height * label->getScaleY();
        labels.push_back(label);
    }
    const float gap = Global::correctH(2);
    // Gaps lie only between lines: three for four labels.
    height += gap * static_cast<float>(labels.size() - 1);
    setContentSize(engine::Size(widest + 2 * padX, height));
    // Labels are anchored at their top edge, so this is the upper edge of the next line and moves
    // down by the scaled height plus the gap.
    float top = height - padY;
    for (engine::Label* label : labels) {
        label->setPosition((widest + 2 * padX) / 2, top);
        addChild(label);
        top -= label->getContentSize().height * label->getScaleY() + gap;
    }
    // Anchored at the top middle, the plate grows downwards from just below the upper screen edge,
    // however tall the text is.
    setAnchorPoint(engine::Vec2(0.5f, 1));
    setPosition(width / 2, static_cast<float>(Global::_heightGame) - Global::correctH(8));
}

void ProgressNotice::draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) {
    const engine::Size box = getContentSize();
    const engine::Vec2 corners[4] = {{0, 0}, {box.width, 0}, {box.width, box.height}, {0, box.height}};
    // The node's opacity scales the plate's own 0.85: at 255 it is 0.85, at 51 it is 0.17.
    renderer.drawSolidPolygon(
        corners, 4, transform,
        engine::Color4F{0.16f, 0.09f, 0.03f, 0.85f * static_cast<float>(opacity) / 255.0f});
}
