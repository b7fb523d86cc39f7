#include "JniEntryPoints.h"

#include "AndroidRuntime.h"
#include "JniText.h"
#include "MainActivity.h"
#include "base/NativeBridge.h"
#include "engine/Application.h"

#include <string>

JNIEnv* mEnv = nullptr;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    AndroidRuntime::getInstance().setJavaVM(vm);
    // Game code that asks the engine to open something reaches the activity the same way.
    engine::Application::setOpenURLHandler([](const std::string& text) { jni_openURL(text.c_str()); });
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_org_quelvaro_QuelvaroRenderer_nativeSetPaths(JNIEnv* env, jclass,
                                                                         jstring resourceDir,
                                                                         jstring writableDir) {
    AndroidRuntime::getInstance().setPaths(JniText::toUtf8(env, resourceDir),
                                           JniText::toUtf8(env, writableDir));
}

JNIEXPORT void JNICALL Java_org_quelvaro_QuelvaroRenderer_nativeInit(JNIEnv* env, jclass, jint width,
                                                                     jint height) {
    // Stored first: the launch already runs on this thread's environment.
    mEnv = env;
    AndroidRuntime::getInstance().surfaceCreated(width, height);
}

JNIEXPORT jboolean JNICALL Java_org_quelvaro_QuelvaroRenderer_nativeRender(JNIEnv*, jclass) {
    return AndroidRuntime::getInstance().drawFrame() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_quelvaro_QuelvaroRenderer_nativeOnPause(JNIEnv*, jclass) {
    AndroidRuntime::getInstance().pause();
}

JNIEXPORT void JNICALL Java_org_quelvaro_QuelvaroRenderer_nativeOnResume(JNIEnv*, jclass) {
    AndroidRuntime::getInstance().resume();
}

JNIEXPORT void JNICALL Java_org_quelvaro_QuelvaroRenderer_nativeTouch(JNIEnv*, jclass, jint phase, jint id,
                                                                      jfloat x, jfloat y) {
    if (phase < 0 || phase > static_cast<jint>(AndroidRuntime::TouchPhase::Cancelled)) {
        return;
    }
    AndroidRuntime::getInstance().touch(static_cast<AndroidRuntime::TouchPhase>(phase), id, x, y);
}

JNIEXPORT void JNICALL Java_org_quelvaro_QuelvaroRenderer_nativeKeyBack(JNIEnv*, jclass) {
    AndroidRuntime::getInstance().backKey();
}

JNIEXPORT void JNICALL Java_org_quelvaro_QuelvaroRenderer_nativeShutdown(JNIEnv*, jclass) {
    AndroidRuntime::getInstance().shutdown();
    mEnv = nullptr;
}

JNIEXPORT void jni_openURL(const char* url) {
    // mEnv belongs to the renderer's thread, the only thread the game runs on. A caller on any other
    // thread must not use it, so the environment of the calling thread is asked for; a thread the
    // VM does not know gets nothing.
    JNIEnv* env = mEnv;
    if (JavaVM* vm = AndroidRuntime::getInstance().getJavaVM(); vm != nullptr) {
        JNIEnv* current = nullptr;
        if (vm->GetEnv(reinterpret_cast<void**>(&current), JNI_VERSION_1_4) != JNI_OK) {
            return;
        }
        env = current;
    }
    MainActivity::openURL(env, url);
}

}  // extern "C"
