/*
 * Finds static Java methods and makes Java strings through one process-wide virtual machine
 * pointer. A lookup gets the calling thread's environment, attaching the thread if needed, then
 * the class, then the method id. Exceptions raised by the class, method and string calls are
 * cleared before returning to the caller.
 */
#include "engine/java/JavaHelper.h"

#include <atomic>
#include <vector>

namespace engine {

namespace {

std::atomic<JavaVM*> registeredVm{nullptr};

// Detaches, when the thread ends, a thread that getEnv() attached.
struct AttachedThread {
    // Stays null on threads that were attached elsewhere, so the destructor does not detach them.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};
thread_local AttachedThread attachedThread;

// Clears a pending Java exception so the next JNI call on this thread is legal.
bool clearException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return true;
    }
    return false;
}

// Reads one UTF-8 sequence at s[i..n); false for a malformed, overlong or
// surrogate sequence or one beyond U+10FFFF.
bool decodeOne(const unsigned char* s, size_t n, size_t& i, char32_t& cp) {
    const unsigned char lead = s[i];
    size_t extra = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return false;
    }
    // The sequence needs extra + 1 bytes: with 2 bytes left and extra = 2 it is cut short.
    if (n - i <= extra) {
        return false;
    }
    for (size_t k = 1; k <= extra; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) {
            return false;
        }
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return false;
    }
    i += extra + 1;
    return true;
}

// Decodes UTF-8 into UTF-16. NewStringUTF would expect the JVM's modified
// UTF-8, which writes characters beyond the BMP differently.
std::vector<jchar> toUtf16(const std::string& utf8) {
    std::vector<jchar> out;
    // Enough for the worst case, since no UTF-8 byte yields more than one UTF-16 unit.
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        if (!decodeOne(s, utf8.size(), i, cp)) {
            out.push_back(0xFFFD);
            // Skips one byte only, so decoding resumes at the next one; a lone E2 82 gives two
            // replacement characters.
            ++i;
        } else if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into the surrogates D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<jchar>(cp));
        }
    }
    return out;
}

}  // namespace

void JavaHelper::setJavaVM(JavaVM* vm) {
    registeredVm.store(vm);
}

JavaVM* JavaHelper::getJavaVM() {
    return registeredVm.load();
}

JNIEnv* JavaHelper::getEnv() {
    JavaVM* vm = registeredVm.load();
    if (vm == nullptr) {
        return nullptr;
    }
    void* found = nullptr;
    jint state = vm->GetEnv(&found, JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return static_cast<JNIEnv*>(found);
    }
    // Attaching helps only a detached thread; other states give up.
    if (state != JNI_EDETACHED) {
        return nullptr;
    }
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) {
        return nullptr;
    }
    // Set only after this code attached the thread, which arms the detach at thread exit.
    attachedThread.vm = vm;
    return attached;
}

bool JavaHelper::findStaticMethod(JavaMethod& out, const char* classPath, const char* name, const char* signature) {
    // Reset first, so a failed lookup leaves no values from an earlier one.
    out = JavaMethod{};
    if (classPath == nullptr || name == nullptr || signature == nullptr) {
        return false;
    }
    JNIEnv* jni = getEnv();
    if (jni == nullptr) {
        return false;
    }
    jclass cls = jni->FindClass(classPath);
    // clearException comes first so that it runs even when the class is null.
    if (clearException(jni) || cls == nullptr) {
        return false;
    }
    jmethodID id = jni->GetStaticMethodID(cls, name, signature);
    if (clearException(jni) || id == nullptr) {
        // On success this reference passes to the caller; here it must be deleted, because out
        // never receives it.
        jni->DeleteLocalRef(cls);
        return false;
    }
    out.env = jni;
    out.classRef = cls;
    out.id = id;
    return true;
}

jstring JavaHelper::newString(JNIEnv* env, const std::string& utf8) {
    if (env == nullptr) {
        return nullptr;
    }
    std::vector<jchar> utf16 = toUtf16(utf8);
    jstring text = env->NewString(utf16.data(), static_cast<jsize>(utf16.size()));
    clearException(env);
    return text;
}

}  // namespace engine
