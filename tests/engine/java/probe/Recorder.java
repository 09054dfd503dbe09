package probe;

// Stands in for the host activity: static methods that native code calls,
// plus getters through which the tests read back what arrived.
public final class Recorder {
    private static int calls;
    private static int lastBoard = -1;
    private static int lastScore = -1;
    private static String lastText = "";
    private static String lastThread = "";

    private Recorder() {}

    public static void openLeaderboardUI(int board) {
        calls++;
        lastBoard = board;
    }

    public static void submitScoreToLeaderboard(int board, int score) {
        calls++;
        lastBoard = board;
        lastScore = score;
        lastThread = Thread.currentThread().getName();
    }

    public static void showText(String text) {
        calls++;
        lastText = text;
    }

    public static int calls() { return calls; }
    public static int lastBoard() { return lastBoard; }
    public static int lastScore() { return lastScore; }
    public static boolean lastThreadIsMain() { return lastThread.equals("main"); }

    // The last text's code points in hex, so native code can check the
    // decoding with plain ASCII.
    public static String lastTextCodePoints() {
        StringBuilder out = new StringBuilder();
        lastText.codePoints().forEach(cp -> {
            if (out.length() > 0) out.append(' ');
            out.append(Integer.toHexString(cp));
        });
        return out.toString();
    }
}
