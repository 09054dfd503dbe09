#pragma once
// A real Java virtual machine inside a test program, standing in for the
// Android host: started once per process from the JDK, with small recording
// classes on its class path under the host's class paths
// ("com/tarnix/zelzelhop/AppActivity", "org/vantor/AdMobBridge/...",
// "org/vantor/AdstirBridge/AdstirBannerModule"), and registered with
// engine::JavaHelper so the game's bridge calls reach it.
//
//     #include "TestJvm.h"          // link huarong_test_jvm
//     TEST(Title, RankingButtonOpensTheLeaderboard) {
//         ASSERT_NE(testjvm::startJvm(), nullptr);
//         testjvm::takeCalls();     // forget earlier calls
//         ... tap "btnRanking" ...
//         EXPECT_EQ(testjvm::takeCalls(), (std::vector<std::string>{"AppActivity.openLeaderboardUI(0)"}));
//     }
//
// Each call the recording classes receive becomes one line
// "Class.method(arg,arg)", the class without its package: ints as decimal
// numbers, strings in double quotes (\" and \\ escaped), a null string as
// null, e.g. AdstirBannerModule.createAdView("MEDIA-00000000",1,0,60).
//
// The JVM runs with -Xcheck:jni: misuse of JNI (a call with an exception
// pending, a local-reference table that outgrows what was reserved) is
// reported as a "WARNING" in jvmOutput() instead of on stdout.
//
// One process has one JVM for its whole life (a second cannot be created):
// pick the host once per test program. inFreshProcess children may each start
// their own when the parent has not started one (the JVM's threads do not
// survive fork). The helpers use the VM directly, so they work whether or not
// it is registered with engine::JavaHelper at the moment.

#include <jni.h>

#include <functional>
#include <string>
#include <vector>

namespace testjvm {

enum class JavaHost {
    // Every class and method the game calls, each recording its calls; the
    // AdMob classes also declare the library's native callbacks (fireCallback).
    Full,
    // A different Java side: the activity lacks "submitScoreToLeaderboard"; the
    // AdMob banner spells "resumeAdView" with a capital V and takes longs in
    // "createAdView"; the interstitial's methods are "createInterstitialAd",
    // "loadInterstitialAd" and an instance "showInterstitialAd"; there is no
    // Adstir class. What is found still records.
    Partial,
    // None of the game's classes: a host without the Java side.
    Bare,
};

// Starts the process's JVM with host's classes the first time and registers it
// with engine::JavaHelper::setJavaVM (again on every call, so a test that
// unregistered it gets it back). Null, with a test failure, when it cannot
// start or when an earlier call started it for another host.
JavaVM* startJvm(JavaHost host = JavaHost::Full);

// The VM started by startJvm, or null.
JavaVM* startedJvm();

// The calling thread's environment (attaching the thread when needed, detached
// again when the thread ends). Null before startJvm.
JNIEnv* env();

// The lines recorded since the last call, in call order; forgets them.
std::vector<std::string> takeCalls();

// Makes the next call a recording class receives throw an
// IllegalStateException after it has been recorded.
void throwOnNextCall();

// Whether a Java exception is pending on the calling thread (false before
// startJvm).
bool exceptionPending();

// Everything the JVM has printed (its warnings) since it started.
std::string jvmOutput();
// The JVM's output lines that contain "WARNING", from offset on (a length of
// jvmOutput() taken earlier).
std::vector<std::string> jvmWarningsSince(size_t offset);

// Runs body on this thread inside a JNI local frame of `capacity` references
// and returns the JVM's warnings that the live local references outgrew what
// was reserved (capacity plus checked JNI's slack of 32): empty when body
// left no local references behind beyond that, however often it calls JNI.
std::vector<std::string> localReferenceOverflow(int capacity, const std::function<void()>& body);

// Has the Java class at classPath (one of the AdMob classes of JavaHost::Full)
// call its native method `callback` ("onAdOpened", "onAdFailedToLoad", ...;
// errorCode for the failure callback) on this thread, as the ad network's
// listener would. Returns "" when it ran, else the Java exception's text
// (e.g. an UnsatisfiedLinkError when the library's function is not found).
std::string fireCallback(const char* classPath, const char* callback, int errorCode = 0);

}  // namespace testjvm
