package huarong.testjvm;

import java.util.ArrayList;
import java.util.List;

// What the recording host classes received, in call order, as text lines that
// native code reads back: "AppActivity.submitScoreToLeaderboard(0,7)". Ints
// appear as decimal numbers, strings in double quotes (with \" and \\
// escaped), a null string as null, so a line shows each argument's type.
public final class CallLog {
    private static final List<String> lines = new ArrayList<>();
    private static boolean throwNext;

    private CallLog() {}

    // Records one call of method on cls; when the test asked for it, the call
    // then fails with an exception, as a broken host would.
    public static synchronized void record(String cls, String method, Object... args) {
        StringBuilder line = new StringBuilder(cls).append('.').append(method).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) {
                line.append(',');
            }
            Object arg = args[i];
            if (arg instanceof String) {
                line.append('"').append(((String) arg).replace("\\", "\\\\").replace("\"", "\\\"")).append('"');
            } else {
                line.append(arg);
            }
        }
        lines.add(line.append(')').toString());
        if (throwNext) {
            throwNext = false;
            throw new IllegalStateException("host failure asked for by the test");
        }
    }

    // The lines recorded since the last take, joined by newlines; clears them.
    public static synchronized String take() {
        String all = String.join("\n", lines);
        lines.clear();
        return all;
    }

    public static synchronized void throwOnNextCall() {
        throwNext = true;
    }

    // Loads the test program's own native methods (a library linked into the
    // program, found through its JNI_OnLoad_<name> symbol). Loaded from this
    // class, so the classes of the same class loader find them. Returns the
    // error, or "" on success.
    public static String loadNatives(String name) {
        try {
            System.loadLibrary(name);
            return "";
        } catch (Throwable e) {
            return e.toString();
        }
    }
}
