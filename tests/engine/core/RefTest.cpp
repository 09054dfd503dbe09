/*
 * Checks the reference counting rules that engine objects live by. An object starts with one
 * reference owned by its creator, autorelease hands that reference to the shared pool, and drain
 * gives it up. Probe and Failing count destructions and living objects, so the tests see the exact
 * moment of deletion.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"

namespace {

// Counts destructions so tests can see exactly when an object dies.
class Probe : public engine::Ref {
public:
    // The counter is not owned and is written in the destructor, so it must outlive the probe.
    explicit Probe(int* deaths) : _deaths(deaths) {}
    ~Probe() override { ++*_deaths; }

private:
    int* _deaths;
};

// Counts living instances, which shows whether a failed init leaks the object.
class Failing : public engine::Ref {
public:
    Failing() { ++alive; }
    ~Failing() override { --alive; }
    bool init(bool ok) { return ok; }
    static int alive;
};
int Failing::alive = 0;

TEST(Ref, RetainReleaseCountsAndDeletesAtZero) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    EXPECT_EQ(p->getReferenceCount(), 1u);
    p->retain();
    EXPECT_EQ(p->getReferenceCount(), 2u);
    p->release();
    EXPECT_EQ(deaths, 0);
    p->release();
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains) {
    auto* pool = engine::AutoreleasePool::getInstance();
    // The pool is shared by all tests in the process, so leftovers are dropped before anything is
    // counted.
    pool->drain();
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    auto* dropped = new Probe(&deaths);
    kept->autorelease();
    dropped->autorelease();
    // Autorelease passes on the creator's reference without adding one, so this object now holds
    // two and the other one. The drain takes one from each.
    kept->retain();  // an owner takes its own reference, as a parent node would
    EXPECT_TRUE(pool->contains(kept));
    EXPECT_EQ(deaths, 0);
    pool->drain();
    EXPECT_EQ(deaths, 1) << "only the object nobody retained dies";
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_FALSE(pool->contains(kept));
    pool->drain();
    EXPECT_EQ(deaths, 1) << "a drained reference is dropped once only";
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, ObjectAutoreleasedDuringDrainWaitsForTheNextDrain) {
    auto* pool = engine::AutoreleasePool::getInstance();
    pool->drain();
    int deaths = 0;
    struct Chain : Probe {
        Chain(int* d, Probe* next) : Probe(d), _next(next) {}
        // Runs while the pool is draining, so the next object enters the pool in the middle of its
        // own loop.
        ~Chain() override { _next->autorelease(); }
        Probe* _next;
    };
    auto* second = new Probe(&deaths);
    (new Chain(&deaths, second))->autorelease();
    pool->drain();
    // The one death is the chain object itself, counted by its Probe base.
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(pool->contains(second));
    pool->drain();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, CreateAndInitDeletesTheObjectWhenInitFails) {
    auto* pool = engine::AutoreleasePool::getInstance();
    pool->drain();
    // On failure the helper deletes the object itself and returns null, so the caller has nothing
    // to release. On success the object comes back already autoreleased.
    EXPECT_EQ(engine::createAndInit(new Failing(), [](Failing* f) { return f->init(false); }), nullptr);
    EXPECT_EQ(Failing::alive, 0);
    Failing* ok = engine::createAndInit(new Failing(), [](Failing* f) { return f->init(true); });
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(pool->contains(ok));
    pool->drain();
    EXPECT_EQ(Failing::alive, 0);
}

TEST(Ref, AssignRetainedKeepsTheNewValueAliveWhenItIsTheOldOne) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    Probe* slot = nullptr;
    engine::assignRetained(slot, p);
    // Gives up the creator's reference, leaving only the slot's. With a count of one, releasing
    // the old value before retaining the new one would delete the object in the next line.
    p->release();
    engine::assignRetained(slot, slot);  // self-assignment must not free it
    EXPECT_EQ(deaths, 0);
    engine::releaseAndClear(slot);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(slot, nullptr);
}

}  // namespace
