#pragma once

#include <jni.h>

// The environment of the renderer's thread, stored by every call of the native initialisation.
extern JNIEnv* mEnv;

// The names the platform side binds to: the library-load hook and the natives of
// org.quelvaro.QuelvaroRenderer.
extern "C" {
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
JNIEXPORT void JNICALL Java_org_quelvaro_QuelvaroRenderer_nativeSetPaths(JNIEnv* env, jclass,
                                                                         jstring resourceDir,
                                                                         jstring writableDir);
JNIEXPORT void JNICALL Java_org_quelvaro_QuelvaroRenderer_nativeInit(JNIEnv* env, jclass, jint width,
                                                                     jint height);
JNIEXPORT jboolean JNICALL Java_org_quelvaro_QuelvaroRenderer_nativeRender(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_org_quelvaro_QuelvaroRenderer_nativeOnPause(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_org_quelvaro_QuelvaroRenderer_nativeOnResume(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_org_quelvaro_QuelvaroRenderer_nativeTouch(JNIEnv* env, jclass, jint phase,
                                                                      jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_org_quelvaro_QuelvaroRenderer_nativeKeyBack(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_org_quelvaro_QuelvaroRenderer_nativeShutdown(JNIEnv* env, jclass);
}
