#pragma once

#include <jni.h>

// The platform's main activity as seen from native code: its static openURL(String).
class MainActivity {
  public:
    static constexpr const char* kClassName = "org/quelvaro/QuelvaroActivity";

    // Fire and forget: a missing class or method, or an exception thrown by the activity, is cleared
    // and the call simply has no effect. The class is a parameter for the tests' broken activities.
    static void openURL(JNIEnv* env, const char* text, const char* className = kClassName);
};
