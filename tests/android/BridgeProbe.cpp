// Looks into the running game for the bridge's tests (org.quelvaro.NativeProbe), the engine-side way
// to the activity, and the one setting a test must change: where the connection check goes.

#include "JniText.h"
#include "NodeTreeDump.h"
#include "base/Global.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/TargetedTouchDelegate.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "menus/MainMenuPirate.h"

#include <jni.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Allocated on first use and never deleted, so the address handed out as the observer's target
// stays valid until the process ends, even for a notification sent during shutdown.
std::map<std::string, int>& counts() {
    static auto* table = new std::map<std::string, int>;
    return *table;
}

// Takes every touch ahead of the game while it is installed and notes where it landed, in drawing
// coordinates.
class TouchRecorder : public engine::TargetedTouchDelegate {
  public:
    bool onTouchBegan(engine::Touch* touch) override { return note("began", touch); }
    void onTouchMoved(engine::Touch* touch) override { note("moved", touch); }
    void onTouchEnded(engine::Touch* touch) override { note("ended", touch); }
    void onTouchCancelled(engine::Touch* touch) override { note("cancelled", touch); }
    std::string log;

  private:
    // The result matters to onTouchBegan alone, which passes it on to claim the touch; the other
    // three handlers drop it.
    bool note(const char* phase, engine::Touch* touch) {
        char line[96];
        const engine::Vec2 p = touch->getLocation();
        // %g leaves out needless decimals: finger 3 moved to (110.5, 260) is logged as "moved 3
        // 110.5,260", the form the bridge test compares.
        std::snprintf(line, sizeof line, "%s %d %g,%g\n", phase, touch->getID(), static_cast<double>(p.x),
                      static_cast<double>(p.y));
        log += line;
        return true;
    }
};

TouchRecorder& touchRecorder() {
    static auto* recorder = new TouchRecorder;
    return *recorder;
}

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_org_quelvaro_NativeProbe_runningSceneTree(JNIEnv* env, jclass) {
    // Without a running scene the answer is an empty string, which the bridge test expects before
    // the first surface and after onDestroy.
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    const std::string json = scene != nullptr ? NodeTreeDump::toJson(scene) : std::string();
    return env->NewStringUTF(json.c_str());
}

JNIEXPORT jlong JNICALL Java_org_quelvaro_NativeProbe_applicationId(JNIEnv*, jclass) {
    // The object's address as a number: 0 for a null instance, and an unchanged value shows that
    // the same application is still there.
    return static_cast<jlong>(reinterpret_cast<std::uintptr_t>(engine::Application::getInstance()));
}

JNIEXPORT void JNICALL Java_org_quelvaro_NativeProbe_countNotifications(JNIEnv* env, jclass, jstring name) {
    const std::string key = JniText::toUtf8(env, name);
    // Creates the entry at zero, but leaves a count that is already there as it is.
    counts()[key];
    // The key is captured by copy because the local string is gone by the time a notification
    // arrives.
    engine::NotificationCenter::getInstance().addObserver(&counts(), key, [key] { ++counts()[key]; });
}

JNIEXPORT jint JNICALL Java_org_quelvaro_NativeProbe_notificationCount(JNIEnv* env, jclass, jstring name) {
    // A lookup with find adds no entry, so asking for a name that was never counted gives 0 and
    // leaves the table alone.
    const auto it = counts().find(JniText::toUtf8(env, name));
    return it != counts().end() ? it->second : 0;
}

JNIEXPORT void JNICALL Java_org_quelvaro_NativeProbe_openURLThroughEngine(JNIEnv* env, jclass, jstring text) {
    engine::Application::openURL(JniText::toUtf8(env, text));
}

JNIEXPORT void JNICALL Java_org_quelvaro_NativeProbe_recordTouches(JNIEnv*, jclass, jboolean on) {
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    // Removed in both cases, so switching on twice does not add the recorder a second time. The
    // log is emptied in both cases too: read recordedTouches before switching off.
    touches.removeDelegate(&touchRecorder());
    touchRecorder().log.clear();
    if (on == JNI_TRUE) {
        // INT_MIN is the smallest int, so no other delegate can have a priority number below the
        // recorder's.
        touches.addTargetedDelegate(&touchRecorder(), INT_MIN, true);
    }
}

JNIEXPORT jstring JNICALL Java_org_quelvaro_NativeProbe_recordedTouches(JNIEnv* env, jclass) {
    return env->NewStringUTF(touchRecorder().log.c_str());
}

JNIEXPORT void JNICALL Java_org_quelvaro_NativeProbe_setConnectionUrl(JNIEnv* env, jclass, jstring url) {
    Global::_connectionUrl = JniText::toUtf8(env, url);
}

JNIEXPORT jboolean JNICALL Java_org_quelvaro_NativeProbe_menuConnected(JNIEnv*, jclass) {
    // A missing menu and a menu that is not connected both give false, so a caller can simply
    // poll.
    MainMenuPirate* menu = MainMenuPirate::_mainMenuPirate.get();
    return menu != nullptr && menu->isConnected() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
