#include "MainActivity.h"

#include "JniText.h"

#include <string>

void MainActivity::openURL(JNIEnv* env, const char* text, const char* className) {
    // JNI calls are not allowed while an exception is pending, and that one is not ours to clear.
    if (env == nullptr || text == nullptr || env->ExceptionCheck()) {
        return;
    }
    jclass activity = env->FindClass(className);
    if (activity == nullptr) {
        env->ExceptionClear();
        return;
    }
    jmethodID method = env->GetStaticMethodID(activity, "openURL", "(Ljava/lang/String;)V");
    if (method == nullptr) {
        env->ExceptionClear();
        env->DeleteLocalRef(activity);
        return;
    }
    const std::u16string utf16 = JniText::toUtf16(text);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring argument =
        env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
    if (argument != nullptr) {
        env->CallStaticVoidMethod(activity, method, argument);
        env->DeleteLocalRef(argument);
    }
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    }
    // Local references would otherwise pile up when the caller is a long-running native frame.
    env->DeleteLocalRef(activity);
}
