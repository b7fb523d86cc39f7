#include "JavaVm.h"
#include "JniText.h"
#include "LoopbackHttpServer.h"
#include "MainActivity.h"
#include "NodeTree.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>

namespace {

namespace fs = std::filesystem;

// Java calls from the test, each failing the test when the VM reports an exception.
jclass findClass(const char* name) {
    jclass c = JavaVm::env()->FindClass(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void expectNoException() {
    JNIEnv* env = JavaVm::env();
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        ADD_FAILURE() << "a Java exception is pending";
    }
}

std::u16string javaText(jstring s) {
    if (s == nullptr) {
        return u"<null>";
    }
    JNIEnv* env = JavaVm::env();
    const jsize n = env->GetStringLength(s);
    std::u16string out(static_cast<std::size_t>(n), u'\0');
    env->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(out.data()));
    return out;
}

jstring newString(const char* s) {
    return JavaVm::env()->NewStringUTF(s);
}

// The platform's renderer, driven exactly as the phone's GL thread drives it.
class Renderer {
  public:
    Renderer() {
        JNIEnv* env = JavaVm::env();
        cls_ = findClass("org/quelvaro/QuelvaroRenderer");
        object_ = env->NewObject(cls_, env->GetMethodID(cls_, "<init>", "()V"));
    }
    ~Renderer() {
        JavaVm::env()->DeleteLocalRef(object_);
        JavaVm::env()->DeleteLocalRef(cls_);
    }
    void setPaths(const std::string& resources, const std::string& writable) {
        JNIEnv* env = JavaVm::env();
        jstring r = newString(resources.c_str());
        jstring w = newString(writable.c_str());
        env->CallStaticVoidMethod(
            cls_, env->GetStaticMethodID(cls_, "setPaths", "(Ljava/lang/String;Ljava/lang/String;)V"), r, w);
        expectNoException();
        env->DeleteLocalRef(r);
        env->DeleteLocalRef(w);
    }
    void onSurfaceCreated(int width, int height) { callVoid("onSurfaceCreated", "(II)V", width, height); }
    bool onDrawFrame() {
        JNIEnv* env = JavaVm::env();
        const jboolean more = env->CallBooleanMethod(object_, env->GetMethodID(cls_, "onDrawFrame", "()Z"));
        expectNoException();
        return more == JNI_TRUE;
    }
    void onTouch(int phase, int id, float x, float y) {
        callVoid("onTouch", "(IIFF)V", phase, id, static_cast<double>(x), static_cast<double>(y));
    }
    void onBackPressed() { callVoid("onBackPressed", "()V"); }
    void onPause() { callVoid("onPause", "()V"); }
    void onResume() { callVoid("onResume", "()V"); }
    void onDestroy() { callVoid("onDestroy", "()V"); }

  private:
    template <typename... Args>
    void callVoid(const char* name, const char* signature, Args... args) {
        JNIEnv* env = JavaVm::env();
        env->CallVoidMethod(object_, env->GetMethodID(cls_, name, signature), args...);
        expectNoException();
    }
    jclass cls_;
    jobject object_;
};

// A static Java method of the named class, called with the exception check the VM asks for.
template <typename R, typename... Args>
R callStatic(const char* className, const char* name, const char* signature, Args... args) {
    JNIEnv* env = JavaVm::env();
    jclass c = findClass(className);
    jmethodID m = env->GetStaticMethodID(c, name, signature);
    R result{};
    if constexpr (std::is_same_v<R, jint>) {
        result = env->CallStaticIntMethod(c, m, args...);
    } else if constexpr (std::is_same_v<R, jboolean>) {
        result = env->CallStaticBooleanMethod(c, m, args...);
    } else if constexpr (std::is_same_v<R, jlong>) {
        result = env->CallStaticLongMethod(c, m, args...);
    } else {
        result = static_cast<R>(env->CallStaticObjectMethod(c, m, args...));
    }
    expectNoException();
    env->DeleteLocalRef(c);
    return result;
}

void callStaticVoid(const char* className, const char* name, const char* signature, auto... args) {
    JNIEnv* env = JavaVm::env();
    jclass c = findClass(className);
    env->CallStaticVoidMethod(c, env->GetStaticMethodID(c, name, signature), args...);
    expectNoException();
    env->DeleteLocalRef(c);
}

// A Java string result, taken and released.
std::string utf8(jstring s) {
    std::string out = JniText::toUtf8(JavaVm::env(), s);
    JavaVm::env()->DeleteLocalRef(s);
    return out;
}

std::u16string utf16(jstring s) {
    std::u16string out = javaText(s);
    JavaVm::env()->DeleteLocalRef(s);
    return out;
}

// Passes a Java string made from text, then drops it.
void withString(const char* text, auto call) {
    jstring s = newString(text);
    call(s);
    JavaVm::env()->DeleteLocalRef(s);
}

// The test's looks into the game (org.quelvaro.NativeProbe).
struct Probe {
    static constexpr const char* kClass = "org/quelvaro/NativeProbe";
    static std::string sceneTree() {
        return utf8(callStatic<jstring>(kClass, "runningSceneTree", "()Ljava/lang/String;"));
    }
    // The class of the tree's root, as the node-tree dump names it (the whole answer when it is no
    // tree, so that a failure shows it).
    static std::string sceneClass() {
        const std::string tree = sceneTree();
        const testsupport::NodeTree parsed = testsupport::NodeTree::parse(tree);
        return parsed.valid() ? parsed.rootClass() : tree;
    }
    static jlong applicationId() { return callStatic<jlong>(kClass, "applicationId", "()J"); }
    static void recordTouches(bool on) {
        callStaticVoid(kClass, "recordTouches", "(Z)V", on ? JNI_TRUE : JNI_FALSE);
    }
    static std::string recordedTouches() {
        return utf8(callStatic<jstring>(kClass, "recordedTouches", "()Ljava/lang/String;"));
    }
    static void setConnectionUrl(const std::string& url) {
        withString(url.c_str(),
                   [](jstring u) { callStaticVoid(kClass, "setConnectionUrl", "(Ljava/lang/String;)V", u); });
    }
    static bool menuConnected() { return callStatic<jboolean>(kClass, "menuConnected", "()Z") == JNI_TRUE; }
    static void countNotifications(const char* name) {
        withString(name, [](jstring n) {
            callStaticVoid(kClass, "countNotifications", "(Ljava/lang/String;)V", n);
        });
    }
    static int notificationCount(const char* name) {
        jint count = -1;
        withString(name, [&](jstring n) {
            count = callStatic<jint>(kClass, "notificationCount", "(Ljava/lang/String;)I", n);
        });
        return count;
    }
    static void openURLThroughEngine(const char* text) {
        withString(text, [](jstring t) {
            callStaticVoid(kClass, "openURLThroughEngine", "(Ljava/lang/String;)V", t);
        });
    }
};

// What the stand-in activity was last asked to open, and how often it was asked.
struct Activity {
    static constexpr const char* kClass = "org/quelvaro/QuelvaroActivity";
    static std::u16string lastOpened() {
        return utf16(callStatic<jstring>(kClass, "lastOpenedURL", "()Ljava/lang/String;"));
    }
    static int calls() { return callStatic<jint>(kClass, "openURLCalls", "()I"); }
    // The static int field "calls" of one of the broken activities.
    static int staticCalls(const char* className) {
        JNIEnv* env = JavaVm::env();
        jclass c = findClass(className);
        const jint n = env->GetStaticIntField(c, env->GetStaticFieldID(c, "calls", "I"));
        expectNoException();
        env->DeleteLocalRef(c);
        return n;
    }
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A tap (press and release, one finger) on the middle of the first node that shows the picture, as
// the running scene's tree places it in surface pixels.
void tapPicture(Renderer& renderer, const std::string& picture) {
    const testsupport::NodeTree tree = testsupport::NodeTree::parse(Probe::sceneTree());
    const testsupport::NodeTree::Json* node = tree.find("picture", picture);
    ASSERT_NE(node, nullptr) << picture << " is not on screen";
    const auto box = testsupport::NodeTree::bbox(node);
    ASSERT_TRUE(box.has_value()) << *node;
    const float x = static_cast<float>((*box)[0] + (*box)[2] / 2);
    const float y = static_cast<float>((*box)[1] + (*box)[3] / 2);
    renderer.onTouch(0, 0, x, y);
    renderer.onTouch(2, 0, x, y);
}

// The library's exported C entry points, reached the way other native code in the process would.
template <typename F>
F bridgeSymbol(const char* name) {
    void* library = dlopen(QUELVARO_BRIDGE_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(library, nullptr) << "the activity has not loaded the bridge";
    void* symbol = library != nullptr ? dlsym(library, name) : nullptr;
    EXPECT_NE(symbol, nullptr) << name;
    if (library != nullptr) {
        dlclose(library);  // only drops the reference taken above; the VM keeps the library loaded
    }
    return reinterpret_cast<F>(symbol);
}

TEST(BridgeTest, TheFirstSurfaceLaunchesTheGameLaterOnesBringItBackAndTheYesButtonReachesTheActivity) {
    const fs::path writable = fs::temp_directory_path() / ("quelvaro-bridge-" + std::to_string(getpid()));
    fs::remove_all(writable);
    Renderer renderer;
    ASSERT_EQ(Probe::applicationId(), 0);
    ASSERT_EQ(Probe::sceneTree(), "");

    renderer.setPaths(QUELVARO_ASSETS, writable.string());
    renderer.onSurfaceCreated(480, 320);
    const jlong app = Probe::applicationId();
    ASSERT_NE(app, 0) << "no application after the first surface";

    // The loading picture stays for 20 frames; the 21st loads the resources and starts the hand-over
    // (a cross-fade at this size), which the menu scene has taken by the next frame. Frames asked for
    // while the app is in the background do not count.
    for (int frame = 1; frame <= 20; ++frame) {
        if (frame == 11) {
            renderer.onPause();
            for (int i = 0; i < 30; ++i) {
                ASSERT_TRUE(renderer.onDrawFrame());
            }
            renderer.onResume();
        }
        ASSERT_TRUE(renderer.onDrawFrame());
        ASSERT_EQ(Probe::sceneClass(), "LoadScene") << "after frame " << frame;
    }
    ASSERT_TRUE(renderer.onDrawFrame());
    EXPECT_NE(Probe::sceneClass(), "LoadScene") << "after frame 21";
    ASSERT_TRUE(renderer.onDrawFrame());
    EXPECT_EQ(Probe::sceneClass(), "MainMenuPirate") << "after frame 22";
    // The paths given by the platform are the game's: its data went to the writable directory.
    EXPECT_TRUE(fs::is_regular_file(writable / "Quelvaro/Levels/LevelsOptions.xml"));

    Probe::countNotifications("event_come_to_foreground");
    renderer.onSurfaceCreated(480, 320);
    EXPECT_EQ(Probe::notificationCount("event_come_to_foreground"), 1);
    renderer.onSurfaceCreated(800, 480);
    EXPECT_EQ(Probe::notificationCount("event_come_to_foreground"), 2);
    EXPECT_EQ(Probe::applicationId(), app) << "a recreated surface must not start a second game";
    EXPECT_TRUE(renderer.onDrawFrame());
    EXPECT_EQ(Probe::sceneClass(), "MainMenuPirate")
        << "a recreated surface must not run the loading scene again";

    // Touches arrive in the game's drawing coordinates (y up), by pointer id; an unknown phase is dropped.
    Probe::recordTouches(true);
    renderer.onTouch(0, 3, 100, 50);
    renderer.onTouch(1, 3, 110.5f, 60);
    renderer.onTouch(2, 3, 110.5f, 60);
    renderer.onTouch(0, 4, 0, 320);
    renderer.onTouch(7, 4, 1, 1);
    renderer.onTouch(3, 4, 0, 320);
    EXPECT_EQ(Probe::recordedTouches(),
              "began 3 100,270\nmoved 3 110.5,260\nended 3 110.5,260\nbegan 4 0,0\ncancelled 4 0,0\n");
    Probe::recordTouches(false);

    // The way out through the rating prompt's yes button, as a player takes it: the treasure screen
    // and back to the main menu, which checks the connection (here against a server on this
    // machine); then Back on the main menu brings the prompt, and a tap on its yes button asks the
    // activity to open the store page.
    LoopbackHttpServer server;
    Probe::setConnectionUrl(server.url("/ok"));
    tapPicture(renderer, "button_trea");
    ASSERT_TRUE(renderer.onDrawFrame());
    renderer.onBackPressed();
    for (int i = 0; i < 500 && !Probe::menuConnected(); ++i) {
        ASSERT_TRUE(renderer.onDrawFrame());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(Probe::menuConnected()) << "the connection check never answered";
    renderer.onBackPressed();
    ASSERT_TRUE(renderer.onDrawFrame());
    const int before = Activity::calls();
    tapPicture(renderer, "Rate_Yes");
    EXPECT_EQ(Activity::calls(), before + 1);
    EXPECT_EQ(Activity::lastOpened(), u"fhj");
    EXPECT_FALSE(renderer.onDrawFrame()) << "the yes button ends the game";
    const std::string progress = fs::path(writable / "Quelvaro/Levels/LevelsOptions.xml").string();
    EXPECT_NE(readFile(progress).find("<Rate open=\"1\""), std::string::npos) << "the rating is not recorded";

    renderer.onDestroy();
    EXPECT_EQ(Probe::applicationId(), 0);
    EXPECT_EQ(Probe::sceneTree(), "");
    fs::remove_all(writable);
}

TEST(BridgeTest, TheLoadHookAnswersVersionOneFourAndOpenURLReachesTheActivity) {
    using OnLoad = jint (*)(JavaVM*, void*);
    auto onLoad = bridgeSymbol<OnLoad>("JNI_OnLoad");
    ASSERT_NE(onLoad, nullptr);
    EXPECT_EQ(onLoad(JavaVm::vm(), nullptr), JNI_VERSION_1_4);

    using OpenURL = void (*)(const char*);
    auto openURL = bridgeSymbol<OpenURL>("jni_openURL");
    ASSERT_NE(openURL, nullptr);
    const int before = Activity::calls();
    openURL("fhj");
    expectNoException();
    EXPECT_EQ(Activity::lastOpened(), u"fhj");
    EXPECT_EQ(Activity::calls(), before + 1);

    // Game code that asks the engine reaches the same activity.
    Probe::openURLThroughEngine("fhj from the engine");
    EXPECT_EQ(Activity::lastOpened(), u"fhj from the engine");

    // Text beyond ASCII arrives as the same characters; broken bytes as replacement characters.
    openURL("K\xC3\xA4pt\xE2\x80\x99n \xF0\x9F\x8F\xB4 \xFF!");
    EXPECT_EQ(Activity::lastOpened(), u"K\u00e4pt\u2019n \U0001F3F4 \uFFFD!");

    // No text, or a thread the VM does not know (whose environment would not be the renderer's):
    // nothing is called, and nothing breaks.
    openURL(nullptr);
    std::thread([openURL] { openURL("from a stranger"); }).join();
    EXPECT_EQ(Activity::calls(), before + 3);
    EXPECT_EQ(Activity::lastOpened(), u"K\u00e4pt\u2019n \U0001F3F4 \uFFFD!");
}

TEST(BridgeTest, TheActivityCallSurvivesBrokenActivities) {
    JNIEnv* env = JavaVm::env();
    MainActivity::openURL(env, "x", "org/quelvaro/NoSuchActivity");
    EXPECT_FALSE(env->ExceptionCheck());

    MainActivity::openURL(env, "x", "org/quelvaro/ActivityWithoutOpenURL");
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(Activity::staticCalls("org/quelvaro/ActivityWithoutOpenURL"), 0);

    MainActivity::openURL(env, "x", "org/quelvaro/ThrowingActivity");
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(Activity::staticCalls("org/quelvaro/ThrowingActivity"), 1) << "the activity was not reached";

    // Someone else's pending exception is left alone, and nothing is called while it is pending.
    jclass error = findClass("java/lang/IllegalStateException");
    env->ThrowNew(error, "pending");
    MainActivity::openURL(env, "x", "org/quelvaro/ThrowingActivity");
    EXPECT_TRUE(env->ExceptionCheck());
    env->ExceptionClear();
    env->DeleteLocalRef(error);
    EXPECT_EQ(Activity::staticCalls("org/quelvaro/ThrowingActivity"), 1);
}

TEST(BridgeTest, TextIsDecodedFromUtf8WithReplacementForBrokenSequences) {
    const struct {
        const char* in;
        std::u16string out;
    } cases[] = {
        {"fhj", u"fhj"},
        {"", u""},
        {"\xC3\xA9", u"\u00e9"},
        {"\xE2\x82\xAC", u"\u20ac"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},  // outside the basic plane: a surrogate pair
        {"a\x80z", u"a\uFFFDz"},              // a lone continuation byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},        // an overlong form is refused at its lead
        {"\xE0\x80\xAF", u"\uFFFD"},          // overlong three-byte form
        {"\xED\xA0\x80", u"\uFFFD"},          // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"},      // beyond U+10FFFF
        {"\xE2\x82", u"\uFFFD"},              // cut short at the end
        {"\xE2\x82z", u"\uFFFDz"},            // cut short before an ASCII byte, which survives
        {"\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JniText::toUtf16(c.in), c.out) << '"' << c.in << '"';
    }
}

}  // namespace
