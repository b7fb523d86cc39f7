#pragma once

#include "game/HelpBase.h"

// Level 1: a pointer at GO, gone once the run starts.
class HelpLevel_1 : public HelpBase {
  public:
    static HelpLevel_1* create() { return engine::autoreleased(new HelpLevel_1()); }

    void actionGo() override;
    void waitEnd(float dt);

    std::string getDescription() const override { return "HelpLevel_1"; }

  protected:
    HelpLevel_1();
};
