#pragma once

#include "base/tagItemType.h"
#include "world/ButtonTextBase.h"

// A placement tool of the HUD (gold or columns) with its counter of units left to place. The two
// tools follow one rule with their roles exchanged.
class ButtonTool : public ButtonTextBase {
  public:
    // Chooses this tool, in the wait phase and while units are left.
    void actionGo() override;
    void setActive();
    void setNo();
    void setNormal();
    // While held, the button keeps showing what it showed (its count and picture); what changed
    // meanwhile shows when the hold ends.
    void hold(bool on);
    bool isHeld() const { return held; }

    std::string getDescription() const override { return "ButtonTool"; }

  protected:
    // Sets the counter (the subclass's own field) and what follows from it: reaching 0 chooses the tool
    // again; rising from 0 makes the tool available again, and the only one when the other has none.
    void setCount(int& count, int n);
    virtual int getCount() const = 0;
    virtual int otherCount() const = 0;

    tagItemType tool;
    std::string picture;

  private:
    void show(const std::string& name);
    bool held = false;
    // The picture to show when the hold ends; empty when it did not change.
    std::string heldPicture;

  protected:
    ButtonTool(float y, tagItemType tool, const std::string& picture);
};
