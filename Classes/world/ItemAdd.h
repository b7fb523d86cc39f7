#pragma once

#include "base/tagItemType.h"
#include "engine/Sprite.h"

#include <array>

class OneTexture;

// The preview under the player's finger, and the placing of one unit (or the taking back of one) when
// the finger is lifted. It shows a yes picture over a free cell, a no picture over a blocked one and a
// removal picture over a column or gold the player placed.
class ItemAdd : public engine::Sprite {
  public:
    static ItemAdd* create() { return engine::autoreleased(new ItemAdd()); }

    void setActiveItem(tagItemType tool);
    // The tool the counters allow: gold while any is left, else columns, else none.
    void initItem();
    // Points the preview at the cell under a point of the game area; outside the grid it goes off
    // the screen.
    using engine::Sprite::setPosition;
    void setPosition(const engine::Vec2& p) override;
    // Places one unit of the tool on the cell under p, or takes the player's own item back from it.
    virtual void addItem(engine::Vec2 p);
    using engine::Sprite::setTexture;
    // No picture hides the preview.
    virtual void setTexture(OneTexture* t);

    std::string getDescription() const override { return "ItemAdd"; }

    std::array<OneTexture*, 6> pictures{};
    tagItemType tool = ITEM_NONE;
    int yesPicture = 0;
    int noPicture = 1;
    int deletePicture = 4;

    static const int kNothing = 5;

  protected:
    ItemAdd();
};
