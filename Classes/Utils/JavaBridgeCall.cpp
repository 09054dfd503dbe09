#include "Utils/JavaBridgeCall.h"

#include "engine/core/Log.h"
#include "engine/java/JavaHelper.h"

namespace javabridge {

StaticVoidCall::StaticVoidCall(const char* classPath, const char* name, const char* signature)
    : _classPath(classPath), _name(name) {
    engine::JavaMethod m;
    if (!engine::JavaHelper::findStaticMethod(m, classPath, name, signature)) {
        return;
    }
    _env = m.env;
    _class = m.classRef;
    _method = m.id;
}

StaticVoidCall::~StaticVoidCall() {
    if (_env == nullptr) {
        return;
    }
    for (jobject local : _locals) {
        _env->DeleteLocalRef(local);
    }
    _env->DeleteLocalRef(_class);
}

jvalue StaticVoidCall::arg(int value) {
    jvalue v{};
    v.i = static_cast<jint>(value);
    return v;
}

jvalue StaticVoidCall::arg(const char* utf8) {
    jvalue v{};
    v.l = nullptr;
    if (_env == nullptr || utf8 == nullptr) {
        return v;
    }
    jstring text = engine::JavaHelper::newString(_env, utf8);
    if (text == nullptr) {
        _argFailed = true;  // out of memory: the call is not made
        return v;
    }
    _locals.push_back(text);
    v.l = text;
    return v;
}

bool StaticVoidCall::invoke(const jvalue* args) {
    if (_env == nullptr || _argFailed) {
        return false;
    }
    _env->CallStaticVoidMethodA(_class, _method, args);
    if (_env->ExceptionCheck()) {
        // Left pending, the exception would break the next JNI call of this
        // thread or surface in the host's frame loop; the game does not
        // depend on the call's effect, so it goes on without it.
        _env->ExceptionClear();
        engine::log("java %s.%s threw; exception cleared", _classPath, _name);
        return false;
    }
    return true;
}

}  // namespace javabridge
