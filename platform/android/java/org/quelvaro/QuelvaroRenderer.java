package org.quelvaro;

/**
 * The desktop stand-in for the phone's GL renderer. The platform calls onSurfaceCreated with the size
 * of every new drawing surface and onDrawFrame once per frame, all on its one rendering thread; the
 * native side runs the game there.
 */
public final class QuelvaroRenderer {
    /** Where the game's read-only resources are and where it may write; call before the first surface. */
    public static void setPaths(String resourceDir, String writableDir) {
        nativeSetPaths(resourceDir, writableDir);
    }

    public void onSurfaceCreated(int width, int height) {
        nativeInit(width, height);
    }

    /** Runs one frame; false once the game has asked to end, when the activity should finish. */
    public boolean onDrawFrame() {
        return nativeRender();
    }

    public void onPause() {
        nativeOnPause();
    }

    public void onResume() {
        nativeOnResume();
    }

    /** Touch phases of onTouch; positions are surface pixels, origin top-left. */
    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;

    public void onTouch(int phase, int pointerId, float x, float y) {
        nativeTouch(phase, pointerId, x, y);
    }

    public void onBackPressed() {
        nativeKeyBack();
    }

    /** The activity is going away for good: the game, its view and its services are released. */
    public void onDestroy() {
        nativeShutdown();
    }

    private static native void nativeSetPaths(String resourceDir, String writableDir);

    private static native void nativeInit(int width, int height);

    private static native boolean nativeRender();

    private static native void nativeOnPause();

    private static native void nativeOnResume();

    private static native void nativeTouch(int phase, int pointerId, float x, float y);

    private static native void nativeKeyBack();

    private static native void nativeShutdown();
}
