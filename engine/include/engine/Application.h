#pragma once

#include <functional>
#include <string>

namespace engine {

// The game's application object: the platform tells it about launch and about going to and coming
// back from the background.
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The platform's "open this" hook (a store page, a web address). Without a handler it does nothing.
    static void setOpenURLHandler(std::function<void(const std::string&)> handler);
    static void openURL(const std::string& text);
    // A file dropped on the window (desktop only), by its path. Without a handler nothing happens.
    static void setFileDropHandler(std::function<void(const std::string&)> handler);
    static void fileDropped(const std::string& path);
};

}  // namespace engine
