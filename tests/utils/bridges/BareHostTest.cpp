// The bridges on a host whose JVM has none of the game's Java classes: every
// call does nothing, says nothing and leaves no exception pending, and the
// game's own Java-side callbacks have no class to come from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BridgeCalls.h"
#include "LogCapture.h"
#include "TestJvm.h"

using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

TEST(BridgeBareHost, EveryCallIsASilentNoOp) {
    ASSERT_NE(testjvm::startJvm(testjvm::JavaHost::Bare), nullptr);
    const size_t mark = testjvm::jvmOutput().size();
    bridgetest::LogCapture log;
    for (const bridgetest::BridgeCall& c : bridgetest::allBridgeCalls()) {
        SCOPED_TRACE(c.label);
        EXPECT_THAT(testjvm::localReferenceOverflow(16,
                                                    [&] {
                                                        for (int i = 0; i < 1000; ++i) {
                                                            c.call();
                                                        }
                                                    }),
                    IsEmpty());
        EXPECT_FALSE(testjvm::exceptionPending());
    }
    EXPECT_THAT(testjvm::takeCalls(), IsEmpty());
    EXPECT_THAT(log.take(), IsEmpty());
    EXPECT_THAT(testjvm::jvmWarningsSince(mark), IsEmpty());
    // The host really lacks the classes (the JVM itself is usable).
    EXPECT_THAT(testjvm::fireCallback(bridgetest::kBannerClass, "onAdLoaded"), HasSubstr("NoClassDefFoundError"));
}

}  // namespace
