#pragma once
// Reference counting for engine objects. An object starts with one reference,
// owned by whoever created it; autorelease() hands that reference to the
// auto-release pool, which drops it at the end of the current frame. A parent
// node retains its children, caches retain what they hold.

#include <utility>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Adds one reference.
    void retain();
    // Drops one reference; deletes the object when none is left.
    void release();
    // Puts one reference into the auto-release pool (dropped when the pool
    // drains, once per frame after drawing). Returns this, for chaining.
    Ref* autorelease();
    // The current number of references (the pool's pending ones included).
    unsigned int getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned int _referenceCount = 1;
};

// Retains an object if it is not null.
inline void safeRetain(Ref* ref) {
    if (ref) {
        ref->retain();
    }
}
// Releases an object if it is not null.
inline void safeRelease(Ref* ref) {
    if (ref) {
        ref->release();
    }
}
// Releases *slot if it is not null and sets it to null.
template <typename T>
inline void releaseAndClear(T*& slot) {
    if (slot) {
        slot->release();
        slot = nullptr;
    }
}
// Stores value in slot, retaining the new one before releasing the old one.
template <typename T>
inline void assignRetained(T*& slot, T* value) {
    if (value) {
        value->retain();
    }
    if (slot) {
        slot->release();
    }
    slot = value;
}

// Two-phase creation helper: runs init on a freshly allocated object and
// returns it auto-released, or deletes it and returns null when init fails.
//     static Foo* create(int x) { return createAndInit(new Foo(), [x](Foo* f) { return f->init(x); }); }
template <typename T, typename Init>
T* createAndInit(T* object, Init&& init) {
    if (!init(object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The usual factory in one call: a new T (its default constructor must be
// reachable from here: public, or friend of this function) initialised with
// init(args...); auto-released, or null when init returns false.
//     static Foo* create(int x) { return engine::create<Foo>(x); }
template <typename T, typename... Args>
T* create(Args&&... args) {
    return createAndInit(new T(), [&](T* object) { return object->init(std::forward<Args>(args)...); });
}

}  // namespace engine
