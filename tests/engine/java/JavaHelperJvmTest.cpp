/*
 * Runs JavaHelper against a real JVM, which a global test environment starts inside the test
 * process before the tests. The fixture registers that VM for each test and unregisters it
 * afterwards. Tests look up static methods of a probe class, call them through the environment the
 * lookup returned, and read the probe's getters to see what arrived. The probe's state lasts
 * across tests, so call counts are compared with a value taken beforehand. A successful lookup
 * leaves the caller a local class reference to delete.
 */
#include "engine/java/JavaHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using engine::JavaHelper;
using engine::JavaMethod;

// Under LeakSanitizer: the JVM keeps its own allocations until the process
// ends; only leaks outside it are ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\n";
}

namespace {

JavaVM* startedVm = nullptr;

// Starts one JVM for the whole test program with the probe class on its
// class path, as an Android host would have one running before it loads us.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + PROBE_CLASS_PATH;
        JavaVMOption options[2];
        options[0].optionString = const_cast<char*>(classPath.c_str());
        options[1].optionString = const_cast<char*>("-Xrs");  // leave signals to the test
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        // With JNI_FALSE an option the VM does not know makes creation fail instead of being
        // skipped.
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        // The creating thread becomes attached to the VM, so tests on it need no attach of their
        // own.
        ASSERT_EQ(JNI_CreateJavaVM(&startedVm, reinterpret_cast<void**>(&env), &args), JNI_OK);
    }
};

// Registered during static initialisation, hence before the tests are run; googletest takes
// ownership of the object.
const ::testing::Environment* const jvm = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// Reads an int getter of the probe class.
int probeInt(const char* getter) {
    JavaMethod m;
    // The -1000 for a failed lookup matches none of the expectations: even if both reads of
    // "calls" failed, -1000 would not equal -1000 + 1.
    if (!JavaHelper::findStaticMethod(m, "probe/Recorder", getter, "()I")) {
        return -1000;
    }
    int value = m.env->CallStaticIntMethod(m.classRef, m.id);
    m.env->DeleteLocalRef(m.classRef);
    return value;
}

class JavaHelperJvmTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(startedVm, nullptr);
        JavaHelper::setJavaVM(startedVm);
    }
    void TearDown() override { JavaHelper::setJavaVM(nullptr); }
};

TEST_F(JavaHelperJvmTest, CallsAStaticVoidMethodWithIntArguments) {
    int before = probeInt("calls");
    JavaMethod m;
    ASSERT_TRUE(JavaHelper::findStaticMethod(m, "probe/Recorder", "submitScoreToLeaderboard", "(II)V"));
    ASSERT_NE(m.env, nullptr);
    m.env->CallStaticVoidMethod(m.classRef, m.id, 0, 37);
    m.env->DeleteLocalRef(m.classRef);

    EXPECT_EQ(probeInt("calls"), before + 1);
    EXPECT_EQ(probeInt("lastBoard"), 0);
    EXPECT_EQ(probeInt("lastScore"), 37);
}

TEST_F(JavaHelperJvmTest, MissingClassMethodOrSignatureFailsWithNoPendingException) {
    struct Case {
        const char* cls;
        const char* name;
        const char* sig;
    };
    // In turn: an unknown class, an unknown method, a known method with one int too many, and a
    // class name with dots where JNI expects slashes.
    for (Case c :
         {Case{"probe/Missing", "openLeaderboardUI", "(I)V"}, Case{"probe/Recorder", "noSuchMethod", "(II)V"},
          Case{"probe/Recorder", "openLeaderboardUI", "(II)V"}, Case{"probe.Recorder", "openLeaderboardUI", "(I)V"}}) {
        SCOPED_TRACE(std::string(c.cls) + "." + c.name + c.sig);
        JavaMethod m;
        EXPECT_FALSE(JavaHelper::findStaticMethod(m, c.cls, c.name, c.sig));
        EXPECT_EQ(m.classRef, nullptr);
        JNIEnv* env = JavaHelper::getEnv();
        ASSERT_NE(env, nullptr);
        // A failed JNI lookup raises a Java exception, and most JNI calls are not allowed while
        // one is pending, so the helper has to clear it.
        EXPECT_FALSE(env->ExceptionCheck());
    }
    // The environment is still usable afterwards.
    EXPECT_GE(probeInt("calls"), 0);
}

TEST_F(JavaHelperJvmTest, TextArgumentsArriveAsTheSameCodePoints) {
    JavaMethod m;
    ASSERT_TRUE(JavaHelper::findStaticMethod(m, "probe/Recorder", "showText", "(Ljava/lang/String;)V"));
    // Latin, Japanese, a character beyond the BMP, and a stray byte.
    jstring text = JavaHelper::newString(m.env, "A\xE6\x97\xA5\xF0\x9F\x98\x80\xFFz");
    ASSERT_NE(text, nullptr);
    m.env->CallStaticVoidMethod(m.classRef, m.id, text);
    m.env->DeleteLocalRef(text);
    m.env->DeleteLocalRef(m.classRef);

    JavaMethod getter;
    ASSERT_TRUE(JavaHelper::findStaticMethod(getter, "probe/Recorder", "lastTextCodePoints", "()Ljava/lang/String;"));
    auto hex = static_cast<jstring>(getter.env->CallStaticObjectMethod(getter.classRef, getter.id));
    const char* chars = getter.env->GetStringUTFChars(hex, nullptr);
    // The bytes E6 97 A5 decode to 65e5 and F0 9F 98 80 to 1f600, while the stray FF becomes the
    // replacement character fffd. JNI's own UTF-8 variant writes 1f600 as a surrogate pair, so the
    // four-byte form needs converting.
    EXPECT_STREQ(chars, "41 65e5 1f600 fffd 7a");
    getter.env->ReleaseStringUTFChars(hex, chars);
    getter.env->DeleteLocalRef(hex);
    getter.env->DeleteLocalRef(getter.classRef);
}

TEST_F(JavaHelperJvmTest, AnotherThreadIsAttachedWithItsOwnEnvironment) {
    JNIEnv* mainEnv = JavaHelper::getEnv();
    ASSERT_NE(mainEnv, nullptr);
    bool wasDetached = false;
    bool found = false;
    bool ownEnv = false;
    std::thread worker([&] {
        void* env = nullptr;
        // Asked before the lookup, since the lookup is what attaches the thread.
        wasDetached = startedVm->GetEnv(&env, JNI_VERSION_1_6) == JNI_EDETACHED;
        JavaMethod m;
        found = JavaHelper::findStaticMethod(m, "probe/Recorder", "submitScoreToLeaderboard", "(II)V");
        if (found) {
            // A JNIEnv is valid only on its own thread, so the worker must get a different one and
            // keep getting that same one.
            ownEnv = m.env != mainEnv && JavaHelper::getEnv() == m.env;
            m.env->CallStaticVoidMethod(m.classRef, m.id, 3, 4);
            m.env->DeleteLocalRef(m.classRef);
        }
    });
    // The flags are plain bools written by the worker; joining first makes reading them here well
    // defined.
    worker.join();
    EXPECT_TRUE(wasDetached);
    EXPECT_TRUE(found);
    EXPECT_TRUE(ownEnv);
    EXPECT_EQ(probeInt("lastScore"), 4);
}

TEST_F(JavaHelperJvmTest, UnregisteringTheVmTurnsCallsIntoNoOps) {
    JavaHelper::setJavaVM(nullptr);
    JavaMethod m;
    EXPECT_FALSE(JavaHelper::findStaticMethod(m, "probe/Recorder", "openLeaderboardUI", "(I)V"));
    // This thread is still attached to the running VM, so the null comes from the registration
    // being gone.
    EXPECT_EQ(JavaHelper::getEnv(), nullptr);
}

}  // namespace
