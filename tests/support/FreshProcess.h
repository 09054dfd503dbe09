#pragma once
// Runs part of a test in a child process of its own, so that it starts with
// the process-wide singletons (settings, store, caches, audio) not yet made,
// as a new launch of the game does. Consecutive calls are consecutive
// launches: what one child writes to disk the next one reads.
//
//     TEST(Settings, SwitchesSurviveARestart) {
//         inFreshProcess([&] { ... first launch, EXPECT_... });
//         inFreshProcess([&] { ... second launch, EXPECT_... });
//     }
//
// The child's failed expectations are printed as usual and make the call
// fail in the parent. The parent must not itself create the singletons the
// children rely on being fresh (a forked child starts as its parent's copy),
// nor have threads running that the body needs.

#include <functional>

namespace testsupport {

// Runs body in a forked child; the child exits with 0 when body returned
// without a failed expectation or assertion. Adds a failure to the calling
// test when the child failed, crashed or did not finish within timeoutSeconds.
void inFreshProcess(const std::function<void()>& body, double timeoutSeconds = 120);

}  // namespace testsupport
