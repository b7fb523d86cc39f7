package org.quelvaro;

/**
 * The desktop stand-in for the phone's main activity. It loads the game library (which runs its
 * load hook) and receives the game's requests to open the store page; here it only records the text
 * it was given, where a phone would start the store with it.
 */
public final class QuelvaroActivity {
    private static volatile String lastOpenedURL;
    private static volatile int openURLCalls;

    private QuelvaroActivity() {}

    public static void loadLibrary(String absolutePath) {
        System.load(absolutePath);
    }

    public static void openURL(String text) {
        lastOpenedURL = text;
        openURLCalls++;
    }

    public static String lastOpenedURL() {
        return lastOpenedURL;
    }

    public static int openURLCalls() {
        return openURLCalls;
    }
}
