#pragma once

#include "engine/Layer.h"

#include <string>

// The treasure screen: the eight treasures in their frames, found or not, read from the treasure
// file each time the screen opens.
class TreasureSpr : public engine::Layer {
  public:
    static TreasureSpr* create() { return engine::autoreleased(new TreasureSpr()); }

    void loadTreasure();
    void loadOneTreasure(const std::string& name, int id, bool open);
    void keyBackClicked() override;
    std::string getDescription() const override { return "TreasureSpr"; }

    // The slot of a treasure id in design units; false for an id the screen has no slot for.
    static bool slotPoint(int id, float& x, float& y);

  protected:
    TreasureSpr();
};
