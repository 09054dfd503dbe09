#pragma once
// Assertions for conditions the game treats as always true. A failed one ends
// the program with a message naming the source file (as a project path without
// extension, e.g. "Classes/MainScene"), the function and the condition text.
// Header-only so that every library of the game can use it without a link
// dependency.

#include <cstdio>
#include <cstdlib>

namespace game {

// Prints "Assertion failed: <source>, <function>: <condition>" to stderr and aborts.
[[noreturn]] inline void assertionFailed(const char* source, const char* function, const char* condition) {
    std::fprintf(stderr, "Assertion failed: %s, %s: %s\n", source, function, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace game

// GAME_ASSERT("Classes/MainScene", dbRows == 1) — the condition is evaluated
// once, in every build type.
#define GAME_ASSERT(source, condition)                                          \
    do {                                                                        \
        if (!(condition)) {                                                     \
            ::game::assertionFailed((source), __PRETTY_FUNCTION__, #condition); \
        }                                                                       \
    } while (false)
