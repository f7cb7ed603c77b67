package com.zururiva.game;

import java.util.ArrayList;
import java.util.List;

// Every call the native library made into the host classes, one text per call:
// the method name and its arguments joined by "|". A test can make one method throw.
public final class HostRecorder {
    private static final List<String> calls = new ArrayList<>();
    private static String throwing = "";

    private HostRecorder() {}

    public static synchronized void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method);
        for (Object a : args) line.append('|').append(a == null ? "<null>" : a.toString());
        calls.add(line.toString());
        if (method.equals(throwing)) throw new IllegalStateException("test host: " + method + " fails");
    }

    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    public static synchronized void throwIn(String method) { throwing = method == null ? "" : method; }
}
