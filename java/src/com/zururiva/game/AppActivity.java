package com.zururiva.game;

// Test stand-in for the game's activity: the static methods the native library calls, each
// recorded with its arguments, and the two native entries, which tests call back from the
// calling thread or from a thread of its own, with a text or with null.
public class AppActivity {
    private static String textField = "";
    private static boolean textFieldNull = false;

    public static void showLocalNotification(String text, int delaySeconds, int tag) {
        HostRecorder.record("showLocalNotification", text, delaySeconds, tag);
    }
    public static void cancelLocalNotification(int tag) { HostRecorder.record("cancelLocalNotification", tag); }
    public static void onShowIndicator(String message) { HostRecorder.record("onShowIndicator", message); }
    public static void onRemoveIndicator() { HostRecorder.record("onRemoveIndicator"); }
    public static void showMessageBox(String title, String message) { HostRecorder.record("showMessageBox", title, message); }
    public static void onSaveImageToPhotos(String path) { HostRecorder.record("onSaveImageToPhotos", path); }
    public static void sendScreen(String name) { HostRecorder.record("sendScreen", name); }
    public static void onLaunchBrowser(String address) { HostRecorder.record("onLaunchBrowser", address); }
    public static void initTextField(float x, float y, float width, float height, String text) {
        HostRecorder.record("initTextField", x, y, width, height, text);
        textField = text;
    }
    public static void setTextFieldString(String text) {
        HostRecorder.record("setTextFieldString", text);
        textField = text;
    }
    public static void setTextFieldVisible(boolean visible) { HostRecorder.record("setTextFieldVisible", visible); }
    public static String getTextFieldString() {
        HostRecorder.record("getTextFieldString");
        return textFieldNull ? null : textField;
    }
    public static void deleteKeyboard() { HostRecorder.record("deleteKeyboard"); }
    public static void sendTweet(String text, String imagePath) { HostRecorder.record("sendTweet", text, imagePath); }
    public static void onShareFacebook(String text, String imagePath) {
        HostRecorder.record("onShareFacebook", text, imagePath);
    }

    // --- native entries of the library ---
    public static native void cbShare();
    public static native void savedImage(String result);

    // --- what the tests steer ---
    public static void typeIntoTextField(String text) { textField = text; textFieldNull = false; }
    public static void makeTextFieldNull() { textFieldNull = true; }

    public static void cbShareFromThread() throws InterruptedException {
        Thread t = new Thread(AppActivity::cbShare, "share-callback");
        t.start();
        t.join();
    }

    public static void savedImageFromThread(String result) throws InterruptedException {
        Thread t = new Thread(() -> savedImage(result), "gallery-callback");
        t.start();
        t.join();
    }
}
