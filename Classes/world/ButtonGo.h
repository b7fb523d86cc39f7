#pragma once

#include "world/ButtonTextBase.h"

// GO: starts the run from the wait phase, and stops and resets it during the run.
class ButtonGo : public ButtonTextBase {
  public:
    ButtonGo();

    void actionGo() override;

    std::string getDescription() const override { return "ButtonGo"; }
};
