#include <atomic>
#include <thread>

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"
#include "Tests/Support/ManagedThreadThatEnds.h"

using XelcorGarbageCollectionTest = XelcorTest;

namespace
{
// Made in a frame of its own so that no reference stays in the test's registers or stack.
[[gnu::noinline]] uint32_t PinnedAssetWithId(int32_t id)
{
    auto* asset = xelcor::New<XelcorFixture::Asset>();
    asset->id = id;
    return xelcor_api_gchandle_new(asset, true);
}

// On a thread that has ended before the collection: no stack slot or register still names them.
void MakeUnreachableFinalizables(int count)
{
    RunOnAManagedThreadThatEnds([count] {
        for (int i = 0; i < count; ++i)
            xelcor::New<XelcorFixture::Finalizable>();
    });
}

[[gnu::noinline]] uint32_t PinnedFinalizable()
{
    return xelcor_api_gchandle_new(xelcor::New<XelcorFixture::Finalizable>(), true);
}

[[gnu::noinline]] void ClobberStack()
{
    volatile char scratch[16384];
    for (size_t i = 0; i < sizeof(scratch); ++i)
        scratch[i] = 0;
}
}

TEST_F(XelcorGarbageCollectionTest, PinnedHandleKeepsItsObjectThroughCollections)
{
    uint32_t handle = PinnedAssetWithId(4711);
    ASSERT_NE(handle, 0u);
    for (int i = 0; i < 3; ++i)
    {
        ClobberStack();
        xelcor_api_gc_collect(-1);
        // Fresh allocations would land in a reclaimed block.
        for (int k = 0; k < 1000; ++k)
            xelcor::New<XelcorFixture::Asset>()->id = -1;
    }
    auto* asset = reinterpret_cast<XelcorFixture::Asset*>(xelcor_api_gchandle_get_target(handle));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->id, 4711);
    EXPECT_EQ(xelcor_api_object_get_class(asset), FixtureClass("Asset"));
    xelcor_api_gchandle_free(handle);
    EXPECT_EQ(xelcor_api_gchandle_get_target(handle), nullptr);
}

TEST_F(XelcorGarbageCollectionTest, FreedAndInvalidHandlesHaveNoTarget)
{
    EXPECT_EQ(xelcor_api_gchandle_get_target(0), nullptr);
    EXPECT_EQ(xelcor_api_gchandle_get_target(0x00FFFFFEu), nullptr);
    EXPECT_EQ(xelcor_api_gchandle_new(nullptr, true), 0u);
    uint32_t first = PinnedAssetWithId(1);
    xelcor_api_gchandle_free(first);
    uint32_t second = PinnedAssetWithId(2);  // may reuse the slot
    EXPECT_NE(first, second);
    EXPECT_EQ(xelcor_api_gchandle_get_target(first), nullptr);
    EXPECT_NE(xelcor_api_gchandle_get_target(second), nullptr);
    xelcor_api_gchandle_free(second);
    xelcor_api_gchandle_free(second);  // a second free is ignored
}

TEST_F(XelcorGarbageCollectionTest, FinalizersRunOnTheMainThreadForUnreachableObjectsOnly)
{
    XelcorFixture::Finalizable::s_Finalized = 0;
    uint32_t pinned = PinnedFinalizable();
    MakeUnreachableFinalizables(200);
    ClobberStack();
    xelcor_api_gc_collect(-1);
    xelcor_api_gc_collect(-1);
    // The collector is conservative: most, not necessarily all, of them are reclaimed.
    EXPECT_GT(XelcorFixture::Finalizable::s_Finalized, 100);
    EXPECT_LE(XelcorFixture::Finalizable::s_Finalized, 200);
    EXPECT_NE(xelcor_api_gchandle_get_target(pinned), nullptr);

    // Off the main thread nothing runs finalizers.
    int32_t ranElsewhere = -1;
    std::thread([&] { ranElsewhere = xelcor_api_gc_run_finalizers(); }).join();
    EXPECT_EQ(ranElsewhere, 0);
    xelcor_api_gchandle_free(pinned);
}

// The shutdown's collection leaves what a static field or a handle reaches; the process ends
// with the runtime all the same, so those objects' finalizers run too, once each.
TEST_F(XelcorGarbageCollectionTest, ShutdownFinalizesWhatStaticsAndHandlesStillReach)
{
    auto* kept = xelcor::New<XelcorFixture::Finalizable>();
    XelcorFixture::Finalizable::s_Kept = kept;
    uint32_t pinned = PinnedFinalizable();
    auto* held = reinterpret_cast<XelcorFixture::Finalizable*>(xelcor_api_gchandle_get_target(pinned));
    xelcor_api_gc_collect(-1);
    ASSERT_EQ(kept->timesFinalized, 0);
    ASSERT_EQ(held->timesFinalized, 0);

    xelcor_api_shutdown();
    EXPECT_EQ(kept->timesFinalized, 1) << "reached from a static field";
    EXPECT_EQ(held->timesFinalized, 1) << "reached from a handle";
    EXPECT_EQ(xelcor_api_gchandle_get_target(pinned), held) << "finalized, not freed";

    // The runtime goes on serving (the data builder starts it again), and a later collection or
    // shutdown finalizes neither again.
    xelcor_api_gc_collect(-1);
    xelcor_api_shutdown();
    EXPECT_EQ(kept->timesFinalized, 1);
    EXPECT_EQ(held->timesFinalized, 1);
    EXPECT_EQ(xelcor::New<XelcorFixture::Finalizable>()->klass, XelcorFixture::Finalizable::Class());
    XelcorFixture::Finalizable::s_Kept = nullptr;
    xelcor_api_gchandle_free(pinned);
}

TEST_F(XelcorGarbageCollectionTest, AttachedThreadAllocatesAndIsScannedWhileTheMainThreadCollects)
{
    std::atomic<int> stage{0};
    bool survived = false;
    XelcorObject* currentBefore = reinterpret_cast<XelcorObject*>(uintptr_t{1});
    XelcorObject* currentAfter = reinterpret_cast<XelcorObject*>(uintptr_t{1});
    bool sameThreadObject = false;
    std::thread worker([&] {
        currentBefore = xelcor_api_thread_current();
        XelcorObject* thread = xelcor_api_thread_attach(xelcor_api_domain_get());
        sameThreadObject = xelcor_api_thread_attach(xelcor_api_domain_get()) == thread && xelcor_api_thread_current() == thread;
        auto* asset = xelcor::New<XelcorFixture::Asset>();  // only this thread's stack holds it
        asset->id = 99;
        stage = 1;
        while (stage.load() != 2)
            std::this_thread::yield();
        survived = asset->id == 99 && asset->klass == XelcorFixture::Asset::Class();
        xelcor_api_thread_detach(thread);
        currentAfter = xelcor_api_thread_current();
    });
    while (stage.load() != 1)
        std::this_thread::yield();
    xelcor_api_gc_collect(-1);
    for (int k = 0; k < 2000; ++k)
        xelcor::New<XelcorFixture::Asset>()->id = -1;
    stage = 2;
    worker.join();
    EXPECT_EQ(currentBefore, nullptr);
    EXPECT_TRUE(sameThreadObject);
    EXPECT_TRUE(survived);
    EXPECT_EQ(currentAfter, nullptr);
    EXPECT_NE(xelcor_api_thread_current(), nullptr);  // the main thread is attached at start-up
}

TEST_F(XelcorGarbageCollectionTest, FiveThreadsAttachAtOnce)
{
    constexpr int kThreads = 5;
    std::atomic<int> attached{0};
    std::atomic<bool> release{false};
    std::atomic<int> nonNull{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&] {
            XelcorObject* thread = xelcor_api_thread_attach(xelcor_api_domain_get());
            nonNull += thread != nullptr ? 1 : 0;
            ++attached;
            while (!release.load())
                std::this_thread::yield();
            xelcor_api_thread_detach(thread);
        });
    while (attached.load() != kThreads)
        std::this_thread::yield();
    xelcor_api_gc_collect(-1);
    release = true;
    for (std::thread& thread : threads)
        thread.join();
    // The runtime itself has no limit; the engine's table of four entries sits above it.
    EXPECT_EQ(nonNull.load(), kThreads);
}
