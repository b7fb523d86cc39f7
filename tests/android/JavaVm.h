#pragma once

#include <jni.h>

// The one Java VM of the test program (a process can create only one), with the platform's classes
// on its class path and the bridge loaded by the activity, as on a phone.
class JavaVm {
  public:
    static bool start();
    static void stop();
    static JNIEnv* env();
    static JavaVM* vm();
};
