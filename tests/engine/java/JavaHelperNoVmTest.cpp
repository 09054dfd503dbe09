#include "engine/java/JavaHelper.h"

#include <gtest/gtest.h>

using engine::JavaHelper;
using engine::JavaMethod;

// Without a registered VM (a desktop run) every bridge call must fall through
// quietly: lookups fail and there is no environment.
TEST(JavaHelperNoVmTest, EveryLookupFailsWithoutARegisteredVm) {
    ASSERT_EQ(JavaHelper::getJavaVM(), nullptr);
    EXPECT_EQ(JavaHelper::getEnv(), nullptr);

    JavaMethod method;
    method.id = reinterpret_cast<jmethodID>(&method);  // stale contents are cleared
    EXPECT_FALSE(JavaHelper::findStaticMethod(method, "probe/Recorder", "openLeaderboardUI", "(I)V"));
    EXPECT_EQ(method.env, nullptr);
    EXPECT_EQ(method.classRef, nullptr);
    EXPECT_EQ(method.id, nullptr);
    EXPECT_EQ(JavaHelper::newString(nullptr, "text"), nullptr);
}
