/*
 * Keeps one process-wide pointer to the current application and two replaceable handlers, for
 * opening URLs and for dropped files. Requests go to the handler set last and are silently dropped
 * while none is set.
 */
#include "engine/Application.h"

namespace engine {

namespace {
Application* gApplication = nullptr;
std::function<void(const std::string&)> gOpenURL;
std::function<void(const std::string&)> gFileDrop;
}  // namespace

Application::Application() {
    gApplication = this;
}

Application::~Application() {
    // Only the registered instance clears the pointer, so destroying an older application leaves a
    // newer one registered.
    if (gApplication == this) {
        gApplication = nullptr;
    }
}

Application* Application::getInstance() {
    return gApplication;
}

void Application::setOpenURLHandler(std::function<void(const std::string&)> handler) {
    gOpenURL = std::move(handler);
}

void Application::openURL(const std::string& text) {
    if (gOpenURL) {
        gOpenURL(text);
    }
}

void Application::setFileDropHandler(std::function<void(const std::string&)> handler) {
    gFileDrop = std::move(handler);
}

void Application::fileDropped(const std::string& path) {
    if (gFileDrop) {
        gFileDrop(path);
    }
}

}  // namespace engine
