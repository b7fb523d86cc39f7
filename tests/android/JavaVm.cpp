#include "JavaVm.h"

#include <cstdio>
#include <string>

namespace {

JavaVM* gVm = nullptr;
JNIEnv* gEnv = nullptr;

}  // namespace

bool JavaVm::start() {
    std::string classPath = std::string("-Djava.class.path=") + QUELVARO_JAVA_CLASSES;
    JavaVMOption options[4] = {};
    options[0].optionString = classPath.data();
    // Every misuse of the native interface (a call with an exception pending, a wrong reference) aborts.
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    // The VM leaves SIGINT and friends to the test runner.
    options[2].optionString = const_cast<char*>("-Xrs");
    // No performance-counter file in the temporary directory.
    options[3].optionString = const_cast<char*>("-XX:-UsePerfData");
    JavaVMInitArgs args = {};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 4;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&gVm, &env, &args) != JNI_OK) {
        return false;
    }
    gEnv = static_cast<JNIEnv*>(env);
    jclass activity = gEnv->FindClass("org/quelvaro/QuelvaroActivity");
    jmethodID load =
        activity ? gEnv->GetStaticMethodID(activity, "loadLibrary", "(Ljava/lang/String;)V") : nullptr;
    if (load == nullptr) {
        return false;
    }
    jstring path = gEnv->NewStringUTF(QUELVARO_BRIDGE_LIBRARY);
    gEnv->CallStaticVoidMethod(activity, load, path);
    if (gEnv->ExceptionCheck()) {
        gEnv->ExceptionDescribe();
        return false;
    }
    gEnv->DeleteLocalRef(path);
    gEnv->DeleteLocalRef(activity);
    return true;
}

void JavaVm::stop() {
    if (gVm != nullptr) {
        gVm->DestroyJavaVM();
        gVm = nullptr;
        gEnv = nullptr;
    }
}

JNIEnv* JavaVm::env() {
    return gEnv;
}

JavaVM* JavaVm::vm() {
    return gVm;
}
