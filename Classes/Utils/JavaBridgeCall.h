#pragma once
// One call into the host's Java side, shared by the bridge classes
// (LeaderBoardHelper, AdMobBannerModule, AdMobInterstitialModule,
// AdstirBannerModule): a static void method looked up by class path, name and
// JNI signature through the engine's Java helper, called with its arguments
// in order, and every local reference it made deleted again.
//
//     javabridge::callStaticVoid("com/x/App", "submitScore", "(II)V", board, score);
//
// Arguments are ints (passed as jint) and UTF-8 texts (const char*, turned
// into Java strings; a null pointer is passed as a null string).
// Without a registered VM (the desktop game), or when the class or method is
// missing, the call does nothing and says nothing. An exception thrown by the
// Java method is cleared (one log line), so no exception is ever left pending
// on the calling thread. Main thread only, like every bridge call.

#include <jni.h>

#include <vector>

namespace javabridge {

// The looked-up method and the local references made for one call; deletes
// them when it goes out of scope.
class StaticVoidCall {
public:
    StaticVoidCall(const char* classPath, const char* name, const char* signature);
    ~StaticVoidCall();
    StaticVoidCall(const StaticVoidCall&) = delete;
    StaticVoidCall& operator=(const StaticVoidCall&) = delete;

    // Whether the method was found (false: every step below does nothing).
    bool found() const { return _env != nullptr; }

    jvalue arg(int value);
    // A Java string made from utf8 (deleted with this call); null stays null.
    jvalue arg(const char* utf8);

    // Calls the method with args; true when it was found, every text could be
    // converted and the method returned without throwing.
    bool invoke(const jvalue* args);

private:
    const char* _classPath;
    const char* _name;
    JNIEnv* _env = nullptr;
    jclass _class = nullptr;
    jmethodID _method = nullptr;
    std::vector<jobject> _locals;
    bool _argFailed = false;
};

template <typename... Args>
bool callStaticVoid(const char* classPath, const char* name, const char* signature, Args... args) {
    StaticVoidCall call(classPath, name, signature);
    if (!call.found()) {
        return false;
    }
    // Braced lists are evaluated left to right: the texts are made in order.
    const jvalue values[sizeof...(Args) + 1] = {call.arg(args)..., jvalue{}};
    return call.invoke(values);
}

}  // namespace javabridge
