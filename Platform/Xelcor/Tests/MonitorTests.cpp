#include <atomic>
#include <thread>

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Threading/Monitor.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

using System::Threading::Monitor;

using XelcorMonitorTest = XelcorTest;

namespace
{
// Runs body on a thread attached to the runtime, as every thread touching managed objects is.
template <typename Body>
void OnAttachedThread(Body body)
{
    std::thread thread([&] {
        XelcorObject* attached = xelcor_api_thread_attach(xelcor_api_domain_get());
        body();
        xelcor_api_thread_detach(attached);
    });
    thread.join();
}
}

TEST_F(XelcorMonitorTest, LockIsReentrantAndLeavesTheHeaderEmptyAfterTheLastExit)
{
    auto* object = xelcor::New<System::Object>();
    bool lockTaken = false;
    Monitor::Enter(object, lockTaken);
    EXPECT_TRUE(lockTaken);
    Monitor::Enter(object);
    EXPECT_TRUE(Monitor::IsEntered(object));
    Monitor::Exit(object);
    EXPECT_TRUE(Monitor::IsEntered(object));
    Monitor::Exit(object);
    EXPECT_FALSE(Monitor::IsEntered(object));
    EXPECT_EQ(object->monitor, nullptr);
}

TEST_F(XelcorMonitorTest, MisuseRaisesTheCoreLibraryExceptions)
{
    auto* object = xelcor::New<System::Object>();
    EXPECT_EQ(RaisedClassOf([&] { Monitor::Exit(object); }), "SynchronizationLockException");
    EXPECT_EQ(RaisedClassOf([] { Monitor::Enter(nullptr); }), "ArgumentNullException");
    EXPECT_EQ(RaisedClassOf([] { Monitor::Exit(nullptr); }), "ArgumentNullException");
    bool alreadyTaken = true;
    EXPECT_EQ(RaisedClassOf([&] { Monitor::Enter(object, alreadyTaken); }), "ArgumentException");
    EXPECT_FALSE(Monitor::IsEntered(object));

    // Another thread may neither release nor take a lock this thread holds.
    Monitor::Enter(object);
    std::string otherExit;
    bool otherTry = true;
    OnAttachedThread([&] {
        otherExit = RaisedClassOf([&] { Monitor::Exit(object); });
        otherTry = Monitor::TryEnter(object);
    });
    EXPECT_EQ(otherExit, "SynchronizationLockException");
    EXPECT_FALSE(otherTry);
    Monitor::Exit(object);
    EXPECT_EQ(object->monitor, nullptr);
}

TEST_F(XelcorMonitorTest, ContendingThreadsTakeTurns)
{
    auto* object = xelcor::New<System::Object>();
    int64_t counter = 0;  // guarded by the lock, deliberately not atomic
    std::atomic<int> attachedThreads{0};
    auto work = [&] {
        XelcorObject* attached = xelcor_api_thread_attach(xelcor_api_domain_get());
        ++attachedThreads;
        for (int i = 0; i < 2000; ++i)
        {
            bool lockTaken = false;
            Monitor::Enter(object, lockTaken);
            int64_t seen = counter;
            std::this_thread::yield();
            counter = seen + 1;
            Monitor::Exit(object);
        }
        xelcor_api_thread_detach(attached);
    };
    std::thread a(work), b(work), c(work);
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(attachedThreads.load(), 3);
    EXPECT_EQ(counter, 6000);
    EXPECT_EQ(object->monitor, nullptr);
}
