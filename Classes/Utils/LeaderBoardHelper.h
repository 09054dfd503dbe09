#pragma once
// The host activity's leaderboard: open its screen, submit a score. Calls into
// the Java side; without it (the desktop game) each call does nothing.

class LeaderBoardHelper {
public:
    // Slash-separated path of the host activity's Java class.
    static const char* const _JavaClassName;

    // Asks the host to show leaderboard `board` ("openLeaderboardUI", "(I)V").
    static void showLeaderboard(int board);
    // Submits `score` to leaderboard `board` ("submitScoreToLeaderboard", "(II)V").
    // The name is spelled so on purpose: the game's interface names it so.
    static void updateLeaderborad(int board, int score);
};
