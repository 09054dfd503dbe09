#pragma once
// The pool that holds auto-released references until the end of the frame.
// One pool per process, used from the main thread only.

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    // The process-wide pool, created on first use.
    static AutoreleasePool* getInstance();

    // Takes over one reference of object; drain() drops it.
    void addObject(Ref* object);
    // Drops every pending reference, in the order they were added. Objects
    // auto-released while draining are kept for the next drain.
    void drain();
    // Whether object has a pending reference in the pool.
    bool contains(const Ref* object) const;
    // Number of pending references.
    size_t size() const { return _objects.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> _objects;
};

}  // namespace engine
