package org.quelvaro;

/** What the bridge test asks of the native side beyond the platform's own calls. */
public final class NativeProbe {
    private NativeProbe() {}

    /** The running scene as the launcher's node-tree JSON; "" while there is none. */
    public static native String runningSceneTree();

    /** An identity of the live application object; 0 while there is none. */
    public static native long applicationId();

    /** From now on, counts the posts of that notification. */
    public static native void countNotifications(String name);

    public static native int notificationCount(String name);

    /**
     * While on, every touch goes to a recorder ahead of the game; recordedTouches lists them, one
     * "phase id x,y" line each, in drawing coordinates (y up). Switching clears the list.
     */
    public static native void recordTouches(boolean on);

    public static native String recordedTouches();

    /** Where the menu scene's connection check goes from now on. */
    public static native void setConnectionUrl(String url);

    /** The menu scene's answer to its last connection check; false while there is no menu scene. */
    public static native boolean menuConnected();

    /** The game's way to the platform through the engine's open-URL hook. */
    public static native void openURLThroughEngine(String text);
}
