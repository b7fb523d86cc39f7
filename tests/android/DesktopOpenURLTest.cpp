#include "base/NativeBridge.h"
#include "engine/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Where the phone's bridge is not linked, the game's store request goes to the engine's hook, which
// the desktop launcher points at the store page of its option.
TEST(DesktopOpenURLTest, TheGameRequestReachesTheEngineHook) {
    std::vector<std::string> opened;
    engine::Application::setOpenURLHandler([&](const std::string& text) { opened.push_back(text); });
    jni_openURL("fhj");
    jni_openURL(nullptr);
    engine::Application::setOpenURLHandler(nullptr);
    jni_openURL("nobody listens");
    EXPECT_EQ(opened, std::vector<std::string>{"fhj"});
}
