#pragma once
// The play screen's two uses of the stage and record store: loading a stage
// when it starts and recording a clear. Both end the program through an
// assertion when the store cannot do what the game relies on; the assertion
// names the caller's source and function (the caller passes them, as
// {"Classes/MainScene", __PRETTY_FUNCTION__}) and the condition that failed.

#include <string>

// The statement texts of the store, composed only of fixed fragments and
// decimal integers.
namespace storesql {
std::string selectStage(int stageId);
std::string selectRecord(int stageId);
std::string insertRecord(int stageId, long steps, long seconds);
// Raises clear_times of a stage's row; stage 0 is the counter row.
std::string raiseClearTimes(int stageId);
std::string updateTime(int stageId, long seconds);
std::string updateSteps(int stageId, long steps);
std::string selectClearedCount();
// The transaction around the statements of one clear.
std::string beginClear();
std::string commitClear();
}  // namespace storesql

// Where an assertion is reported: the calling source and function.
struct StoreCaller {
    const char* source;
    const char* function;
};

// Turns stage board text into 20 cells: a value starts at 0, each digit makes
// it value * 10 + digit, each comma stores it into the next cell and resets
// it, the value left at the end goes into cell 19. Any other character is
// taken as a digit of value (character - '0'), so it yields wrong cells, not
// an error. Values are stored as they are (their low 8 bits); commas beyond
// the 20th cell store nothing. Returns the number of commas seen, 19 for
// well-formed text. text must not be null.
int parseStageBoardText(const char* text, char* board);

// Reads stage stageId ("select * from tbl_stages where id=" stageId): the
// board text of column 3 into board (20 cells) and the goal cell of column 4
// (atoi: leading digits, anything else ignored) into *goalCell. Asserts that
// the query succeeds, yields exactly one row and the board text holds exactly
// 19 commas; a NULL or missing column counts as empty text.
void loadStage(int stageId, char* board, int* goalCell, const StoreCaller& caller);

// Records a clear of stage stageId in steps steps and seconds seconds: the
// first clear inserts the stage's row and raises the counter row's
// clear_times; a later one lowers time and steps where the clear is strictly
// better and raises the stage's clear_times. Returns the counter row's
// clear_times (the number of stages cleared), 0 when the counter row is
// missing. The statements run in one transaction ("begin immediate" ...
// "commit"), so a clear is written whole or not at all. Asserts that every
// statement succeeds (rolling back first) and that the stage has at most one
// record row.
int recordClear(int stageId, long steps, long seconds, const StoreCaller& caller);
