package com.tarnix.zelzelhop;

import huarong.testjvm.CallLog;

// The host activity's leaderboard methods, recording each call.
public final class AppActivity {
    private AppActivity() {}

    public static void openLeaderboardUI(int board) {
        CallLog.record("AppActivity", "openLeaderboardUI", board);
    }

    public static void submitScoreToLeaderboard(int board, int score) {
        CallLog.record("AppActivity", "submitScoreToLeaderboard", board, score);
    }
}
