#pragma once

#include <jni.h>

#include <memory>
#include <string>

class GameApp;

namespace engine {
class GLView;
}

// What the native entry points drive: one game per process, started by the first drawing surface and
// run one frame per call of the platform's renderer, all on the renderer's thread.
class AndroidRuntime {
  public:
    static AndroidRuntime& getInstance();
    AndroidRuntime(const AndroidRuntime&) = delete;
    AndroidRuntime& operator=(const AndroidRuntime&) = delete;

    void setJavaVM(JavaVM* vm) { vm_ = vm; }
    JavaVM* getJavaVM() const { return vm_; }
    // Taken on the first surface; later changes do not move a running game.
    void setPaths(std::string resourceDir, std::string writableDir);

    // Every new drawing surface. The first creates the view and launches the game; a later one tells
    // the game that it is back in front.
    void surfaceCreated(int width, int height);
    // One frame; false once the game has asked to end.
    bool drawFrame();
    void pause();
    void resume();
    // Touch points in surface pixels, origin top-left, as the platform reports them.
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void touch(TouchPhase phase, int id, float x, float y);
    void backKey();
    // Releases the game, its services and the view; a later surface starts a new game.
    void shutdown();

    bool isRunning() const { return app_ != nullptr; }
    GameApp* getApp() const { return app_.get(); }

  private:
    AndroidRuntime() = default;
    void launch(int width, int height);

    JavaVM* vm_ = nullptr;
    std::string resourceDir_;
    std::string writableDir_;
    std::unique_ptr<engine::GLView> view_;
    std::unique_ptr<GameApp> app_;
};
