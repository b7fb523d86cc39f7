#include "base/NativeBridge.h"

#include "engine/Application.h"

// Weak, so that the phone's bridge, when it is linked in, replaces it.
extern "C" __attribute__((weak)) void jni_openURL(const char* url) {
    if (url != nullptr) {
        engine::Application::openURL(url);
    }
}
