#pragma once

#include "engine/Layer.h"

#include <string>

class MenuActionButton;
class MenuFocus;
class VolumeRow;

// The settings of the main menu: the music's and the sound effects' volumes and fullscreen, for the
// mouse, the keyboard and a controller alike. A change takes effect at once and goes into the settings
// file. Its Menu button and the Back key go back to the main menu.
class SettingsPanel : public engine::Layer {
  public:
    static SettingsPanel* create() { return engine::autoreleased(new SettingsPanel()); }

    void keyBackClicked() override;
    void onEnter() override;
    std::string getDescription() const override { return "SettingsPanel"; }

    // The children, held by the child list.
    VolumeRow* music = nullptr;
    VolumeRow* sound = nullptr;
    MenuActionButton* fullscreen = nullptr;
    MenuFocus* focus = nullptr;

  protected:
    SettingsPanel();

  private:
    void setMusic(int volume);
    void setSound(int volume);
    void toggleFullscreen();
    // Fullscreen may change under the panel (F11): its check follows.
    void showFullscreen(float dt);
};
