package com.tarnix.zelzelhop;

import huarong.testjvm.CallLog;

// An activity that can show the leaderboard but has no way to submit a score.
public final class AppActivity {
    private AppActivity() {}

    public static void openLeaderboardUI(int board) {
        CallLog.record("AppActivity", "openLeaderboardUI", board);
    }
}
