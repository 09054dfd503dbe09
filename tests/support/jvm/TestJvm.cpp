#include "TestJvm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/java/JavaHelper.h"

// Under LeakSanitizer: the JVM keeps its own allocations until the process
// ends; only leaks outside it are ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\n";
}

// Makes the test program a "built-in" native library for the JVM: with this
// symbol exported (the program links with -rdynamic), System.loadLibrary of
// this name binds the Java classes' native methods to the program's own
// exported Java_... functions, looked up by name as on the device.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_huarongtestnatives(JavaVM*, void*) {
    return JNI_VERSION_1_8;
}

namespace testjvm {

namespace {

const char* const kCallLog = "huarong/testjvm/CallLog";

std::mutex stateMutex;
JavaVM* vm = nullptr;
JavaHost startedHost = JavaHost::Full;

std::mutex outputMutex;
std::string output;

// Everything the JVM prints comes here instead of stdout (its vfprintf hook);
// it is echoed to stderr so a failing test's log shows it too. Marked as a
// printf-style function so the compilers accept handing its format on.
__attribute__((format(printf, 2, 0))) jint JNICALL captureOutput(FILE*, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) {
        return 0;
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    std::fputs(text.c_str(), stderr);
    std::lock_guard<std::mutex> lock(outputMutex);
    output += text;
    return length;
}

struct AttachedThread {
    JavaVM* attachedTo = nullptr;
    ~AttachedThread() {
        if (attachedTo != nullptr) {
            attachedTo->DetachCurrentThread();
        }
    }
};
thread_local AttachedThread attachedThread;

// UTF-16 of a Java string as UTF-8 (JNI's own UTF-8 is modified UTF-8).
std::string toUtf8(JNIEnv* jni, jstring text) {
    std::string out;
    if (text == nullptr) {
        return out;
    }
    const jsize length = jni->GetStringLength(text);
    const jchar* chars = jni->GetStringChars(text, nullptr);
    for (jsize i = 0; i < length; ++i) {
        char32_t cp = chars[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    jni->ReleaseStringChars(text, chars);
    return out;
}

// Takes the pending exception (if any) and returns its toString(), or "".
std::string takeException(JNIEnv* jni) {
    jthrowable thrown = jni->ExceptionOccurred();
    if (thrown == nullptr) {
        return "";
    }
    jni->ExceptionClear();
    jclass cls = jni->GetObjectClass(thrown);
    jmethodID toString = jni->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(jni->CallObjectMethod(thrown, toString));
    std::string result = jni->ExceptionCheck() ? "(exception)" : toUtf8(jni, text);
    jni->ExceptionClear();
    jni->DeleteLocalRef(text);
    jni->DeleteLocalRef(cls);
    jni->DeleteLocalRef(thrown);
    return result;
}

// The environment for one helper call, inside a local frame of its own so the
// helper leaves the caller's local references as they were. A test's own
// pending exception is reported and cleared first (JNI forbids calls with an
// exception pending).
class HelperFrame {
public:
    HelperFrame() : _env(testjvm::env()) {
        if (_env == nullptr) {
            ADD_FAILURE() << "no JVM: call testjvm::startJvm() first";
            return;
        }
        if (_env->ExceptionCheck()) {
            ADD_FAILURE() << "a Java exception was left pending: " << takeException(_env);
        }
        if (_env->PushLocalFrame(16) != JNI_OK) {
            _env->ExceptionClear();
            _env = nullptr;
        }
    }
    ~HelperFrame() {
        if (_env != nullptr) {
            _env->PopLocalFrame(nullptr);
        }
    }
    HelperFrame(const HelperFrame&) = delete;
    HelperFrame& operator=(const HelperFrame&) = delete;
    JNIEnv* get() const { return _env; }

private:
    JNIEnv* _env;
};

// Calls a static method of the call log; returns its result (an object for
// "take", else null). Failures are test failures.
jobject callLog(JNIEnv* jni, const char* name, const char* signature, jstring arg = nullptr) {
    jclass cls = jni->FindClass(kCallLog);
    if (cls == nullptr) {
        ADD_FAILURE() << "the JVM has no " << kCallLog << ": " << takeException(jni);
        return nullptr;
    }
    jmethodID id = jni->GetStaticMethodID(cls, name, signature);
    if (id == nullptr) {
        ADD_FAILURE() << kCallLog << "." << name << signature << ": " << takeException(jni);
        return nullptr;
    }
    jobject result = nullptr;
    if (signature[1] == ')' && signature[2] == 'V') {
        jni->CallStaticVoidMethod(cls, id);
    } else if (arg != nullptr) {
        result = jni->CallStaticObjectMethod(cls, id, arg);
    } else {
        result = jni->CallStaticObjectMethod(cls, id);
    }
    if (jni->ExceptionCheck()) {
        ADD_FAILURE() << kCallLog << "." << name << " threw " << takeException(jni);
        return nullptr;
    }
    return result;
}

const char* hostFolder(JavaHost host) {
    switch (host) {
        case JavaHost::Full:
            return "full";
        case JavaHost::Partial:
            return "partial";
        case JavaHost::Bare:
            break;
    }
    return nullptr;
}

}  // namespace

JavaVM* startJvm(JavaHost host) {
    std::lock_guard<std::mutex> lock(stateMutex);
    if (vm != nullptr) {
        if (host != startedHost) {
            ADD_FAILURE() << "this process's JVM was started for another host; one JVM per test program";
            return nullptr;
        }
        engine::JavaHelper::setJavaVM(vm);
        return vm;
    }
    std::string classPath = std::string("-Djava.class.path=") + TESTJVM_CLASSES + "/common";
    if (const char* folder = hostFolder(host)) {
        classPath += std::string(":") + TESTJVM_CLASSES + "/" + folder;
    }
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},  // leave the signals to the test program
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xmx128m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},  // no hsperfdata files in /tmp
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(sizeof(options) / sizeof(options[0]));
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* created = nullptr;
    JNIEnv* jni = nullptr;
    if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&jni), &args) != JNI_OK) {
        ADD_FAILURE() << "JNI_CreateJavaVM failed";
        return nullptr;
    }
    vm = created;
    startedHost = host;

    // Bind the native methods of the recording classes to this program.
    jni->PushLocalFrame(8);
    jstring name = jni->NewStringUTF("huarongtestnatives");
    auto error = static_cast<jstring>(callLog(jni, "loadNatives", "(Ljava/lang/String;)Ljava/lang/String;", name));
    std::string errorText = toUtf8(jni, error);
    jni->PopLocalFrame(nullptr);
    EXPECT_EQ(errorText, "") << "the program's native methods cannot be bound (is it linked with -rdynamic?)";

    engine::JavaHelper::setJavaVM(vm);
    return vm;
}

JavaVM* startedJvm() {
    std::lock_guard<std::mutex> lock(stateMutex);
    return vm;
}

JNIEnv* env() {
    JavaVM* started = startedJvm();
    if (started == nullptr) {
        return nullptr;
    }
    void* found = nullptr;
    jint state = started->GetEnv(&found, JNI_VERSION_1_8);
    if (state == JNI_OK) {
        return static_cast<JNIEnv*>(found);
    }
    JNIEnv* attached = nullptr;
    if (state != JNI_EDETACHED ||
        started->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) {
        return nullptr;
    }
    attachedThread.attachedTo = started;
    return attached;
}

std::vector<std::string> takeCalls() {
    std::vector<std::string> lines;
    HelperFrame frame;
    JNIEnv* jni = frame.get();
    if (jni == nullptr) {
        return lines;
    }
    std::string all = toUtf8(jni, static_cast<jstring>(callLog(jni, "take", "()Ljava/lang/String;")));
    size_t start = 0;
    while (!all.empty()) {
        size_t end = all.find('\n', start);
        lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

void throwOnNextCall() {
    HelperFrame frame;
    if (JNIEnv* jni = frame.get()) {
        callLog(jni, "throwOnNextCall", "()V");
    }
}

bool exceptionPending() {
    JNIEnv* jni = env();
    return jni != nullptr && jni->ExceptionCheck();
}

std::string jvmOutput() {
    std::lock_guard<std::mutex> lock(outputMutex);
    return output;
}

std::vector<std::string> jvmWarningsSince(size_t offset) {
    std::string text = jvmOutput();
    std::vector<std::string> warnings;
    size_t start = offset < text.size() ? offset : text.size();
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.find("WARNING") != std::string::npos) {
            warnings.push_back(line);
        }
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return warnings;
}

std::vector<std::string> localReferenceOverflow(int capacity, const std::function<void()>& body) {
    std::vector<std::string> overflow;
    JNIEnv* jni = env();
    if (jni == nullptr) {
        ADD_FAILURE() << "no JVM: call testjvm::startJvm() first";
        return overflow;
    }
    const size_t mark = jvmOutput().size();
    if (jni->PushLocalFrame(capacity) != JNI_OK) {
        ADD_FAILURE() << "PushLocalFrame(" << capacity << ") failed: " << takeException(jni);
        return overflow;
    }
    body();
    jni->PopLocalFrame(nullptr);
    for (const std::string& line : jvmWarningsSince(mark)) {
        if (line.find("JNI local refs") != std::string::npos) {
            overflow.push_back(line);
        }
    }
    return overflow;
}

std::string fireCallback(const char* classPath, const char* callback, int errorCode) {
    HelperFrame frame;
    JNIEnv* jni = frame.get();
    if (jni == nullptr) {
        return "no JVM";
    }
    jclass cls = jni->FindClass(classPath);
    if (cls == nullptr) {
        return takeException(jni);
    }
    jmethodID fire = jni->GetStaticMethodID(cls, "fire", "(Ljava/lang/String;I)V");
    if (fire == nullptr) {
        return takeException(jni);
    }
    jstring name = jni->NewStringUTF(callback);
    jni->CallStaticVoidMethod(cls, fire, name, static_cast<jint>(errorCode));
    return takeException(jni);
}

}  // namespace testjvm
