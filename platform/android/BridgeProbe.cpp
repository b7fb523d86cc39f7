// Read-only looks into the running game for the bridge's tests (org.quelvaro.NativeProbe), plus the
// engine-side way to the activity. They change nothing the game relies on.

#include "JniText.h"
#include "NodeTreeDump.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"

#include <jni.h>

#include <cstdint>
#include <map>
#include <string>

namespace {

std::map<std::string, int>& counts() {
    // Allocated once and never freed, so observers that fire late in the process still find the
    // table.
    static auto* table = new std::map<std::string, int>;
    return *table;
}

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_org_quelvaro_NativeProbe_runningSceneTree(JNIEnv* env, jclass) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    // Without a running scene the caller gets an empty string, not a null one.
    const std::string json = scene != nullptr ? NodeTreeDump::toJson(scene) : std::string();
    return env->NewStringUTF(json.c_str());
}

JNIEXPORT jlong JNICALL Java_org_quelvaro_NativeProbe_applicationId(JNIEnv*, jclass) {
    // The object's address serves as its identity: equal values from two calls mean the same
    // address, and 0 means there is no application.
    return static_cast<jlong>(reinterpret_cast<std::uintptr_t>(engine::Application::getInstance()));
}

JNIEXPORT void JNICALL Java_org_quelvaro_NativeProbe_countNotifications(JNIEnv* env, jclass, jstring name) {
    const std::string key = JniText::toUtf8(env, name);
    // Creates the entry at 0 if it is new; an existing count is kept.
    counts()[key];
    // The key is captured by value because the observer outlives this call. The table's address is
    // the observer's identity.
    engine::NotificationCenter::getInstance().addObserver(&counts(), key, [key] { ++counts()[key]; });
}

JNIEXPORT jint JNICALL Java_org_quelvaro_NativeProbe_notificationCount(JNIEnv* env, jclass, jstring name) {
    const auto it = counts().find(JniText::toUtf8(env, name));
    // Uses find, so asking about a name that was never counted gives 0 without adding an entry.
    return it != counts().end() ? it->second : 0;
}

JNIEXPORT void JNICALL Java_org_quelvaro_NativeProbe_openURLThroughEngine(JNIEnv* env, jclass, jstring text) {
    engine::Application::openURL(JniText::toUtf8(env, text));
}

}  // extern "C"
