// Calls into the host's Java side: static methods looked up by class path,
// name and JNI signature through the JavaVM the host registers. Without a
// registered VM every lookup fails, so bridge calls become silent no-ops.
#pragma once

#include <jni.h>

#include <string>

namespace engine {

// A static method found by JavaHelper::findStaticMethod, ready to call with
// env->CallStatic<Type>Method(classRef, id, ...).
struct JavaMethod {
    JNIEnv* env = nullptr;      // the calling thread's environment
    jclass classRef = nullptr;  // a local reference: the caller deletes it
    jmethodID id = nullptr;
};

class JavaHelper {
public:
    // Registers the host's virtual machine (null unregisters). The host calls
    // this once, e.g. from JNI_OnLoad, before any bridge call.
    static void setJavaVM(JavaVM* vm);
    // The registered virtual machine, or null.
    static JavaVM* getJavaVM();

    // The calling thread's JNIEnv, attaching the thread to the VM when it is not
    // attached yet (it is detached again when the thread ends). Null without a
    // registered VM or when attaching fails.
    static JNIEnv* getEnv();

    // Finds the static method `name` with JNI `signature` of the class at the
    // slash-separated `classPath` ("com/example/App"). Returns false, with no
    // Java exception left pending, when there is no VM, class or method.
    static bool findStaticMethod(JavaMethod& out, const char* classPath, const char* name, const char* signature);

    // A new Java string (local reference) from UTF-8 text; invalid bytes become
    // U+FFFD. Null when out of memory. The caller deletes the reference.
    static jstring newString(JNIEnv* env, const std::string& utf8);
};

}  // namespace engine
