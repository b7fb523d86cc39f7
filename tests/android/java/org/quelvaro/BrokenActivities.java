package org.quelvaro;

/** An activity whose openURL throws, after noting that it was reached. */
final class ThrowingActivity {
    static volatile int calls;

    private ThrowingActivity() {}

    public static void openURL(String text) {
        calls++;
        throw new IllegalStateException("no store for " + text);
    }
}

/** An activity that has an openURL, but not the one taking a string. */
final class ActivityWithoutOpenURL {
    static volatile int calls;

    private ActivityWithoutOpenURL() {}

    public static void openURL(int text) {
        calls += text;
    }
}
