#pragma once

#include "engine/Node.h"

#include <functional>
#include <string>

class MenuActionButton;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One volume of the settings panel: its name, a minus button, ten steps that light up to the volume
// and a plus button. A volume goes from 0 to 100 in tens.
class VolumeRow : public engine::Node {
  public:
    // `changed` hears every new volume. Width and height of the row in the 480 x 320 layout.
    static VolumeRow* create(const std::string& caption, int volume, std::function<void(int)> changed) {
        return engine::autoreleased(new VolumeRow(caption, volume, std::move(changed)));
    }

    int getVolume() const { return volume; }
    void setVolume(int v);
    // One step down (-1) or up (1); at either end nothing changes.
    void step(int direction);

    std::string getDescription() const override { return "VolumeRow"; }

    static constexpr float kWidth = 268;
    static constexpr float kHeight = 32;
    static constexpr int kSteps = 10;

    MenuActionButton* minus = nullptr;
    MenuActionButton* plus = nullptr;
    // Held by the child list.
    engine::Sprite* steps[kSteps] = {};

  protected:
    VolumeRow(const std::string& caption, int volume, std::function<void(int)> changed);

  private:
    void showVolume();

    int volume = 0;
    std::function<void(int)> changed;
};
