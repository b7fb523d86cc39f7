#include "JavaVm.h"
#include "JniText.h"
#include "MainActivity.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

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

// The test's looks into the game (org.quelvaro.NativeProbe).
struct Probe {
    static jclass cls() { return findClass("org/quelvaro/NativeProbe"); }
    static std::string sceneTree() {
        JNIEnv* env = JavaVm::env();
        jclass c = cls();
        auto tree = static_cast<jstring>(env->CallStaticObjectMethod(
            c, env->GetStaticMethodID(c, "runningSceneTree", "()Ljava/lang/String;")));
        expectNoException();
        std::string out = JniText::toUtf8(env, tree);
        env->DeleteLocalRef(tree);
        env->DeleteLocalRef(c);
        return out;
    }
    // The class of the tree's root, as the node-tree dump names it.
    static std::string sceneClass() {
        const std::string tree = sceneTree();
        const std::string key = "{\"class\":\"";
        if (tree.rfind(key, 0) != 0) {
            return tree;
        }
        return tree.substr(key.size(), tree.find('"', key.size()) - key.size());
    }
    static jlong applicationId() {
        JNIEnv* env = JavaVm::env();
        jclass c = cls();
        const jlong id = env->CallStaticLongMethod(c, env->GetStaticMethodID(c, "applicationId", "()J"));
        expectNoException();
        env->DeleteLocalRef(c);
        return id;
    }
    static void countNotifications(const char* name) {
        callWithName("countNotifications", "(Ljava/lang/String;)V", name);
    }
    static int notificationCount(const char* name) {
        JNIEnv* env = JavaVm::env();
        jclass c = cls();
        jstring n = newString(name);
        const jint count = env->CallStaticIntMethod(
            c, env->GetStaticMethodID(c, "notificationCount", "(Ljava/lang/String;)I"), n);
        expectNoException();
        env->DeleteLocalRef(n);
        env->DeleteLocalRef(c);
        return count;
    }
    static void openURLThroughEngine(const char* text) {
        callWithName("openURLThroughEngine", "(Ljava/lang/String;)V", text);
    }
    static void callWithName(const char* method, const char* signature, const char* text) {
        JNIEnv* env = JavaVm::env();
        jclass c = cls();
        jstring n = newString(text);
        env->CallStaticVoidMethod(c, env->GetStaticMethodID(c, method, signature), n);
        expectNoException();
        env->DeleteLocalRef(n);
        env->DeleteLocalRef(c);
    }
};

// What the stand-in activity was last asked to open, and how often it was asked.
struct Activity {
    static std::u16string lastOpened(const char* cls = "org/quelvaro/QuelvaroActivity") {
        JNIEnv* env = JavaVm::env();
        jclass c = findClass(cls);
        auto s = static_cast<jstring>(env->CallStaticObjectMethod(
            c, env->GetStaticMethodID(c, "lastOpenedURL", "()Ljava/lang/String;")));
        expectNoException();
        std::u16string out = javaText(s);
        env->DeleteLocalRef(s);
        env->DeleteLocalRef(c);
        return out;
    }
    static int calls() {
        JNIEnv* env = JavaVm::env();
        jclass c = findClass("org/quelvaro/QuelvaroActivity");
        const jint n = env->CallStaticIntMethod(c, env->GetStaticMethodID(c, "openURLCalls", "()I"));
        expectNoException();
        env->DeleteLocalRef(c);
        return n;
    }
    // The static int field "calls" of one of the broken activities.
    static int staticCalls(const char* cls) {
        JNIEnv* env = JavaVm::env();
        jclass c = findClass(cls);
        const jint n = env->GetStaticIntField(c, env->GetStaticFieldID(c, "calls", "I"));
        expectNoException();
        env->DeleteLocalRef(c);
        return n;
    }
};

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

TEST(BridgeTest, TheFirstSurfaceLaunchesTheGameAndLaterOnesBringItBackToTheFront) {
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
