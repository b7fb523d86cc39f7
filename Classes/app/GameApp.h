#pragma once

#include "engine/Application.h"

#include <string>

// The game's application object: picks the screen class, installs the writable data on first start
// and, once the loading picture is up, loads the shared resources in a fixed order.
class GameApp : public engine::Application {
  public:
    GameApp();
    ~GameApp() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Starts decoding, on other threads, the pictures the start needs for a window of this size (the
    // loading picture and the atlas of its screen class), before the window is even open.
    static void preloadPictures(float windowWidth, float windowHeight);
    // The screen class from the window size: game size, cell size, design resolution, render textures.
    void initWH();
    void initResource();
    void initLevelOpen();
    // The folders of the game's tree under `writable` that take files, made when missing: the first
    // that cannot take one (not a folder, read-only, no room), "" when every one can. Checked at
    // start, before anything is played: progress that cannot be saved would be lost without a word.
    static std::string unwritableFolder(const std::string& writable);
    void copyAllFilesToData();
    void copyOneFile(const std::string& relativeName);

    // At exit, after Director::purge and while the renderer is still there for the textures: every
    // single instance of the game gives back the reference it keeps of itself, so nothing outlives
    // the run.
    static void destroySingletons();
};
