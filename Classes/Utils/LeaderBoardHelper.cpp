/*
 * Forwards both leaderboard requests to static methods of one Java class; each signature string
 * must match the int arguments passed after it.
 */
#include "Utils/LeaderBoardHelper.h"

#include "Utils/JavaBridgeCall.h"

const char* const LeaderBoardHelper::_JavaClassName = "com/tarnix/zelzelhop/AppActivity";

void LeaderBoardHelper::showLeaderboard(int board) {
    javabridge::callStaticVoid(_JavaClassName, "openLeaderboardUI", "(I)V", board);
}

void LeaderBoardHelper::updateLeaderborad(int board, int score) {
    javabridge::callStaticVoid(_JavaClassName, "submitScoreToLeaderboard", "(II)V", board, score);
}
