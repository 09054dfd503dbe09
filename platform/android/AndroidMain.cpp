// The game's Android entry: the host activity loads the library
// (System.loadLibrary), and the JVM calls JNI_OnLoad once. It routes the
// engine's log to logcat, registers the VM for the game's calls into the Java
// side, writes one debug line under the tag "main" and creates the game's
// application object, which lives until the process ends.
//
// Built only with the Android NDK (README.md here); the desktop build does not
// include this folder.

#include <jni.h>

#include "AndroidLog.h"
#include "GameApplication.h"
#include "engine/app/Application.h"
#include "engine/java/JavaHelper.h"

namespace {

// The process's one application object; never deleted.
engine::Application* application = nullptr;

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    android_entry::routeEngineLogToLogcat();
    engine::JavaHelper::setJavaVM(vm);
    android_entry::logcatDebug("main", "game library loaded");
    if (application == nullptr) {
        application = createGameApplication();
    }
    return JNI_VERSION_1_6;
}
