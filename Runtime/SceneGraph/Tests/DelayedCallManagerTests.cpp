#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Tests/SceneGraphTestSupport.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
std::vector<std::string>& DelayedCallLog()
{
    static std::vector<std::string> log;
    return log;
}

// User data of the recorded calls: a name, and optionally work done inside the callback.
struct RecordedCall
{
    std::string name;
    void (*during)(RecordedCall& self) = nullptr;
    void* context = nullptr;
};

void RecordDelayedCall(Object*, void* userData)
{
    auto* call = static_cast<RecordedCall*>(userData);
    DelayedCallLog().push_back(call->name);
    if (call->during != nullptr)
        call->during(*call);
}

void RecordDelayedCallOther(Object* object, void* userData)
{
    RecordDelayedCall(object, userData);
}

void RecordDelayedCallCleanup(void* userData)
{
    DelayedCallLog().push_back("cleanup " + static_cast<RecordedCall*>(userData)->name);
}

class DelayedCallManagerTest : public testing::Test
{
public:
    void SetUp() override
    {
        DelayedCallLog().clear();
        time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        time->Reset();
        time->SetMaximumTimestep(100.0f);
        time->ResetTime(true);
        SetManagerInContext(kTimeManager, time);
        calls = static_cast<DelayedCallManager*>(
            Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kDelayedCallManager, calls);
        owner = NewSceneGraphObject<GameObject>();
        NextFrame(0.1);   // the frame after a reset does not advance time
        NextFrame(0.1);   // the nominal step: time 0.02
    }
    void TearDown() override
    {
        DeleteObject(calls);
        DeleteObject(time);
        DeleteObject(owner);
    }

    void NextFrame(double seconds)
    {
        clock.Advance(uint64_t(seconds * 1e9));
        time->Update();
    }
    void Queue(RecordedCall& call, int32_t mode, float delay = 0.0f, float repeatRate = 0.0f,
               DelayedCallFunction callback = &RecordDelayedCall)
    {
        calls->CallDelayed(callback, owner->GetInstanceID(), &call, &RecordDelayedCallCleanup, mode, delay, repeatRate);
    }
    std::vector<std::string> Pass(int32_t mask)
    {
        DelayedCallLog().clear();
        calls->Update(mask);
        return DelayedCallLog();
    }

    ScopedManualClock clock{1};
    ScopedTimebase timebase{1, 1};
    TimeManager* time = nullptr;
    DelayedCallManager* calls = nullptr;
    GameObject* owner = nullptr;
    RecordedCall* innerCall = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(DelayedCallManagerTest, CallsWithEqualFireTimesRunInQueueOrder)
{
    RecordedCall a{"a"}, b{"b"}, c{"c"}, early{"early"};
    Queue(a, kRunDynamicFrameRate);
    Queue(b, kRunDynamicFrameRate);
    Queue(early, kRunDynamicFrameRate, -1.0f);
    Queue(c, kRunDynamicFrameRate);
    EXPECT_EQ(Pass(kRunDynamicFrameRate),
              (Log{"early", "cleanup early", "a", "cleanup a", "b", "cleanup b", "c", "cleanup c"}));
    EXPECT_EQ(calls->GetCallCount(), 0u);
}

// Calls due at once, calls with a delay, repeating calls and calls on the other clock share one
// order: fire time first, then queueing order, in a pass as in a clearing.
TEST_F(DelayedCallManagerTest, EveryKindOfCallRunsInFireTimeThenQueueOrder)
{
    NextFrame(0.5);   // dynamic 0.52; the fixed clock has not stepped
    RecordedCall a{"a"}, early{"early"}, repeating{"repeating"}, b{"b"}, fixed{"fixed"};
    Queue(a, kRunDynamicFrameRate);
    Queue(early, kRunDynamicFrameRate, -1.0f);
    Queue(repeating, kRunDynamicFrameRate, 0.0f, 10.0f);
    Queue(b, kRunDynamicFrameRate);
    Queue(fixed, kRunFixedFrameRate);   // due at 0, queued after calls due at 0.52
    EXPECT_EQ(Pass(0x03), (Log{"early", "cleanup early", "fixed", "cleanup fixed", "a", "cleanup a", "repeating", "b",
                               "cleanup b"}));

    RecordedCall now{"now"}, before{"before"}, cancelled{"cancelled"};
    Queue(now, kRunOnClearAll);
    Queue(cancelled, kRunOnClearAll, 0.0f, 0.0f, &RecordDelayedCallOther);
    Queue(before, kRunOnClearAll, -0.1f);
    calls->CancelCallDelayed(owner->GetInstanceID(), &RecordDelayedCallOther);
    EXPECT_EQ(calls->GetCallCount(), 3u);
    DelayedCallLog().clear();
    calls->ClearAll();
    EXPECT_EQ(DelayedCallLog(), (Log{"before", "cleanup before", "now", "cleanup now", "cleanup repeating"}));
    EXPECT_EQ(calls->GetCallCount(), 0u);
}

// A call due at once that waits for a pass of its own mask keeps its place while the calls
// queued behind it run and go, pass after pass.
TEST_F(DelayedCallManagerTest, ACallWaitingForItsPassOutlastsTheCallsQueuedBehindIt)
{
    RecordedCall loaded{"loaded"};
    Queue(loaded, kAfterLoadingCompleted);
    for (int frame = 0; frame < 4; ++frame)
    {
        RecordedCall step{"step"};
        Queue(step, kRunDynamicFrameRate | kWaitForNextFrame);
        NextFrame(0.1);
        EXPECT_EQ(Pass(kRunDynamicFrameRate), (Log{"step", "cleanup step"})) << frame;
        EXPECT_EQ(calls->GetCallCount(), 1u) << frame;
    }
    EXPECT_TRUE(calls->HasDelayedCall(owner->GetInstanceID(), &RecordDelayedCall));
    EXPECT_EQ(Pass(kAfterLoadingCompleted), (Log{"loaded", "cleanup loaded"}));
    EXPECT_EQ(calls->GetCallCount(), 0u);
}

// Rounds of more calls each than the last keep their queueing order while the queue wraps
// around and grows.
TEST_F(DelayedCallManagerTest, ManyCallsDueAtOnceRunInQueueOrderRoundAfterRound)
{
    for (int count : {100, 150, 300})
    {
        std::vector<RecordedCall> queued(static_cast<size_t>(count));
        Log expected;
        for (int i = 0; i < count; ++i)
        {
            queued[size_t(i)].name = std::to_string(count) + "." + std::to_string(i);
            Queue(queued[size_t(i)], kRunDynamicFrameRate | kWaitForNextFrame);
            expected.push_back(queued[size_t(i)].name);
            expected.push_back("cleanup " + queued[size_t(i)].name);
        }
        EXPECT_EQ(Pass(kRunDynamicFrameRate), Log{});
        NextFrame(0.1);
        EXPECT_EQ(Pass(kRunDynamicFrameRate), expected) << count;
        EXPECT_EQ(calls->GetCallCount(), 0u);
    }
}

// Whether the call is kept in time order (a negative delay) or appended in queueing order (no
// delay), and whatever bits its mode has, including bits past the defined ones.
TEST_F(DelayedCallManagerTest, APassRunsOnlyCallsSharingABitWithItsMask)
{
    struct Case { int32_t mode; int32_t mask; bool runs; };
    const Case kCases[] = {
        {0x07, 0x04, true},  {0x03, 0x04, false}, {0x03, 0x01, true}, {0x03, 0x02, true},
        {0x20, 0x02, false}, {0x20, 0x20, true},  {0x10, 0x10, true}, {0x43, 0x20, false},
        {0x102, 0x100, true}, {0x102, 0x02, true}, {0x100, 0x02, false}, {0x102, 0x201, false},
        {INT32_MIN | 0x02, INT32_MIN, true}, {INT32_MIN, 0x7f, false}, {0x00, -1, false},
    };
    for (float delay : {-1.0f, 0.0f})
    {
        for (const Case& c : kCases)
        {
            RecordedCall call{"x"};
            Queue(call, c.mode, delay);
            EXPECT_EQ(Pass(c.mask), c.runs ? (Log{"x", "cleanup x"}) : Log{}) << c.mode << " / " << c.mask << " delay " << delay;
            calls->ClearAll();
        }
    }
}

// A pass asks only the modes still counted: once the last call of a mode has run, a pass of its
// bits finds the calls of other modes that remain, and a call of that mode queued again runs.
// All three count on the same clock, so they are appended in queueing order.
TEST_F(DelayedCallManagerTest, APassFollowsTheModesOfTheCallsStillQueued)
{
    RecordedCall startup{"startup"};
    RecordedCall wide{"wide"};
    RecordedCall late{"late"};
    Queue(startup, kRunDynamicFrameRate | kRunStartupFrame);
    Queue(wide, kRunDynamicFrameRate | 0x300);
    Queue(late, kRunDynamicFrameRate | kEndOfFrame);
    EXPECT_EQ(Pass(kRunStartupFrame), (Log{"startup", "cleanup startup"}));
    EXPECT_EQ(Pass(kRunStartupFrame | 0x200), (Log{"wide", "cleanup wide"}));
    EXPECT_TRUE(Pass(kRunStartupFrame | 0x300).empty());
    Queue(startup, kRunDynamicFrameRate | kRunStartupFrame);
    EXPECT_EQ(Pass(kRunStartupFrame), (Log{"startup", "cleanup startup"}));
    EXPECT_EQ(Pass(kEndOfFrame), (Log{"late", "cleanup late"}));
    EXPECT_EQ(calls->GetCallCount(), 0u);
}

TEST_F(DelayedCallManagerTest, ACallQueuedDuringAPassWaitsForTheNextPass)
{
    RecordedCall inner{"inner"};
    RecordedCall outer{"outer", [](RecordedCall& self) {
                           auto* test = static_cast<DelayedCallManagerTest*>(self.context);
                           test->Queue(*test->innerCall, kRunDynamicFrameRate);
                       }};
    outer.context = this;
    innerCall = &inner;
    Queue(outer, kRunDynamicFrameRate);
    EXPECT_EQ(Pass(kRunDynamicFrameRate), (Log{"outer", "cleanup outer"}));
    EXPECT_EQ(Pass(kRunDynamicFrameRate), (Log{"inner", "cleanup inner"}));
}

// A pass that leaves calls for the next frame (resumed coroutines) makes later passes of the
// frame stop short of them; a call queued among them that does not wait, or that waits for
// another pass, still runs in the frame, and the waiting ones run in the next frame in queue order.
TEST_F(DelayedCallManagerTest, CallsQueuedAmongCallsWaitingForTheNextFrameRunInTheirOwnPass)
{
    struct Queued
    {
        DelayedCallManagerTest* test;
        RecordedCall w1{"w1"}, now{"now"}, w2{"w2"}, end{"end"};
    } queued{this};
    RecordedCall queueing{"queueing", [](RecordedCall& self) {
                              auto& q = *static_cast<Queued*>(self.context);
                              q.test->Queue(q.w1, kRunDynamicFrameRate | kWaitForNextFrame);
                              q.test->Queue(q.now, kRunDynamicFrameRate);
                              q.test->Queue(q.w2, kRunDynamicFrameRate | kWaitForNextFrame);
                              q.test->Queue(q.end, kEndOfFrame);
                          }};
    queueing.context = &queued;
    RecordedCall early{"early"};
    Queue(queueing, kRunDynamicFrameRate);
    Queue(early, kRunDynamicFrameRate | kWaitForNextFrame);
    EXPECT_EQ(Pass(kRunDynamicFrameRate), (Log{"queueing", "cleanup queueing"}));
    EXPECT_EQ(Pass(kRunStartupFrame), Log{});
    EXPECT_EQ(Pass(kRunDynamicFrameRate), (Log{"now", "cleanup now"}));
    EXPECT_EQ(Pass(kRunDynamicFrameRate), Log{});
    EXPECT_EQ(Pass(kEndOfFrame), (Log{"end", "cleanup end"}));
    EXPECT_EQ(calls->GetCallCount(), 3u);
    NextFrame(0.0);
    EXPECT_EQ(Pass(kRunDynamicFrameRate), (Log{"early", "cleanup early", "w1", "cleanup w1", "w2", "cleanup w2"}));
    EXPECT_EQ(calls->GetCallCount(), 0u);
}

TEST_F(DelayedCallManagerTest, NextFrameCallsWaitForTheNextFrameCount)
{
    RecordedCall call{"resume"};
    Queue(call, kRunDynamicFrameRate | kWaitForNextFrame);
    EXPECT_EQ(Pass(kRunDynamicFrameRate), Log{});
    EXPECT_EQ(Pass(kRunDynamicFrameRate), Log{});
    NextFrame(0.0);   // zero real time still advances the clock by the smallest step
    EXPECT_EQ(Pass(kRunDynamicFrameRate), (Log{"resume", "cleanup resume"}));
}

TEST_F(DelayedCallManagerTest, ACallOfADestroyedObjectRunsOnlyItsCleanup)
{
    GameObject* doomed = NewSceneGraphObject<GameObject>();
    RecordedCall call{"orphan"};
    calls->CallDelayed(&RecordDelayedCall, doomed->GetInstanceID(), &call, &RecordDelayedCallCleanup, 0x03, 0.5f, 0.0f);
    DeleteObject(doomed);
    EXPECT_EQ(Pass(0x02), Log{});   // not due yet: nothing happens to it
    NextFrame(1.0);
    EXPECT_EQ(Pass(0x02), (Log{"cleanup orphan"}));
    EXPECT_EQ(calls->GetCallCount(), 0u);
}

TEST_F(DelayedCallManagerTest, ClearAllRunsOnlyTheClearAllCallbacksOfLiveObjects)
{
    GameObject* doomed = NewSceneGraphObject<GameObject>();
    RecordedCall destroy{"destroy"}, invoke{"invoke"}, orphan{"orphan"};
    Queue(destroy, 0x43, 5.0f);
    Queue(invoke, 0x03, 6.0f);
    calls->CallDelayed(&RecordDelayedCall, doomed->GetInstanceID(), &orphan, &RecordDelayedCallCleanup, 0x43, 7.0f, 0.0f);
    DeleteObject(doomed);
    DelayedCallLog().clear();
    calls->ClearAll();
    EXPECT_EQ(DelayedCallLog(), (Log{"destroy", "cleanup destroy", "cleanup invoke", "cleanup orphan"}));
    EXPECT_EQ(calls->GetCallCount(), 0u);
}

// The user data of the calls still queued, and what a prefetch was handed that was not.
std::vector<RecordedCall*>& QueuedRecordedCalls()
{
    static std::vector<RecordedCall*> queued;
    return queued;
}
std::vector<std::string>& PrefetchedWhileNotQueued()
{
    static std::vector<std::string> names;
    return names;
}
std::vector<std::string>& Prefetched()
{
    static std::vector<std::string> names;
    return names;
}

void RecordPrefetch(void* userData)
{
    auto* call = static_cast<RecordedCall*>(userData);
    Prefetched().push_back(call->name);
    const std::vector<RecordedCall*>& queued = QueuedRecordedCalls();
    if (std::find(queued.begin(), queued.end(), call) == queued.end())
        PrefetchedWhileNotQueued().push_back(call->name);
}

void ForgetQueuedCall(void* userData)
{
    auto& queued = QueuedRecordedCalls();
    queued.erase(std::remove(queued.begin(), queued.end(), static_cast<RecordedCall*>(userData)), queued.end());
    RecordDelayedCallCleanup(userData);
}

// A prefetch reads a call's user data ahead of its callback, so it must only ever be handed the
// user data of a call still queued: a cancelled call's clean-up may have freed it.
TEST_F(DelayedCallManagerTest, APrefetchSeesOnlyTheUserDataOfCallsStillQueued)
{
    SetDelayedCallPrefetch(&RecordDelayedCall, &RecordPrefetch);
    QueuedRecordedCalls().clear();
    PrefetchedWhileNotQueued().clear();
    Prefetched().clear();
    RecordedCall gone{"gone"}, second{"second"}, fourth{"fourth"}, last{"last"};
    RecordedCall first{"first", [](RecordedCall& self) {
                           auto* test = static_cast<DelayedCallManagerTest*>(self.context);
                           test->calls->CancelCallDelayed(test->owner->GetInstanceID(), &RecordDelayedCallOther);
                       }};
    first.context = this;
    auto queue = [&](RecordedCall& call, DelayedCallFunction callback) {
        QueuedRecordedCalls().push_back(&call);
        calls->CallDelayed(callback, owner->GetInstanceID(), &call, &ForgetQueuedCall, kRunDynamicFrameRate, 0.0f, 0.0f);
    };
    queue(first, &RecordDelayedCall);
    queue(gone, &RecordDelayedCall);          // cancelled before the pass: next after the first
    queue(second, &RecordDelayedCallOther);   // cancelled by the first
    queue(fourth, &RecordDelayedCall);
    queue(last, &RecordDelayedCall);
    calls->CancelCallDelayed(owner->GetInstanceID(), &RecordDelayedCall, [](void* userData, void*) {
        return static_cast<RecordedCall*>(userData)->name == "gone" ? 1 : 0;
    });
    EXPECT_EQ(Pass(kRunDynamicFrameRate),
              (Log{"first", "cleanup second", "cleanup first", "fourth", "cleanup fourth", "last", "cleanup last"}));
    EXPECT_EQ(Prefetched(), (Log{"last"}));   // the one queued after the fourth
    EXPECT_EQ(PrefetchedWhileNotQueued(), Log{});
    SetDelayedCallPrefetch(&RecordDelayedCall, nullptr);
}

TEST_F(DelayedCallManagerTest, CancellingFromInsideACallbackIsSafe)
{
    RecordedCall second{"second"}, third{"third"};
    RecordedCall first{"first", [](RecordedCall& self) {
                           auto* test = static_cast<DelayedCallManagerTest*>(self.context);
                           // The next call in the pass, and this call's own queued repeat.
                           test->calls->CancelCallDelayed(test->owner->GetInstanceID(), &RecordDelayedCallOther);
                       }};
    first.context = this;
    Queue(first, kRunDynamicFrameRate, 0.0f, 0.5f);
    Queue(second, kRunDynamicFrameRate, 0.0f, 0.0f, &RecordDelayedCallOther);
    Queue(third, kRunDynamicFrameRate);
    EXPECT_EQ(Pass(kRunDynamicFrameRate), (Log{"first", "cleanup second", "third", "cleanup third"}));
    EXPECT_TRUE(calls->HasDelayedCall(owner->GetInstanceID(), &RecordDelayedCall));
    EXPECT_FALSE(calls->HasDelayedCall(owner->GetInstanceID(), &RecordDelayedCallOther));
    calls->ClearAll();   // the user data lives on this stack
}

TEST_F(DelayedCallManagerTest, ALoneRepeatingCallRunsOncePerPassUntilItPassesTheClock)
{
    RecordedCall call{"tick"};
    Queue(call, kRunDynamicFrameRate, -0.02f, 1.0f);   // fire time 0
    NextFrame(3.48);                                      // time 3.5
    ASSERT_NEAR(time->GetCurTime(), 3.5, 1e-6);
    std::vector<size_t> runsPerPass;
    for (int pass = 0; pass < 5; ++pass)
        runsPerPass.push_back(Pass(kRunDynamicFrameRate).size());
    EXPECT_EQ(runsPerPass, (std::vector<size_t>{1, 1, 1, 1, 0}));   // fire times 0, 1, 2, 3, then 4
    EXPECT_EQ(calls->GetCallCount(), 1u);
    calls->ClearAll();
}

TEST_F(DelayedCallManagerTest, PredicatesSelectWhichCallsAreCancelledOrFound)
{
    RecordedCall keep{"keep"}, drop{"drop"};
    Queue(keep, 0x03, 1.0f);
    Queue(drop, 0x03, 1.0f);
    auto isNamedDrop = [](void* userData, void*) { return static_cast<RecordedCall*>(userData)->name == "drop" ? 1 : 0; };
    auto evenOnly = [](void*, void*) { return 2; };   // nonzero, but bit 0 clear
    EXPECT_TRUE(calls->HasDelayedCall(owner->GetInstanceID(), &RecordDelayedCall, isNamedDrop, nullptr));
    EXPECT_FALSE(calls->HasDelayedCall(owner->GetInstanceID(), &RecordDelayedCall, evenOnly, nullptr));
    DelayedCallLog().clear();
    calls->CancelCallDelayed(owner->GetInstanceID(), &RecordDelayedCall, isNamedDrop, nullptr);
    EXPECT_EQ(DelayedCallLog(), (Log{"cleanup drop"}));
    calls->CancelCallDelayedPair(owner->GetInstanceID(), &RecordDelayedCallOther, &RecordDelayedCall);
    EXPECT_EQ(calls->GetCallCount(), 0u);
}

TEST_F(DelayedCallManagerTest, TheTimeBaseFollowsTheModesClock)
{
    NextFrame(0.5);   // dynamic 0.52; the fixed clock has not stepped
    RecordedCall fixed{"fixed"}, dynamic{"dynamic"}, both{"both"};
    Queue(fixed, kRunFixedFrameRate, 0.1f);
    Queue(dynamic, kRunDynamicFrameRate, 0.1f);
    Queue(both, kRunFixedFrameRate | kRunDynamicFrameRate, 0.1f);
    EXPECT_EQ(Pass(0x03), (Log{"fixed", "cleanup fixed", "both", "cleanup both"}));   // due at 0.1
    EXPECT_EQ(Pass(0x03), Log{});                                                     // 0.62 > 0.52
    calls->ClearAll();
}

// A call that queues itself again for its object each time it runs, as a resumed coroutine does;
// it may delete that object once it has queued again.
struct Resumer
{
    DelayedCallManager* calls = nullptr;
    int32_t objectID = 0;
    bool deleteItsObject = false;
    std::vector<Object*> ranOn;
    int cleanups = 0;
};

void CountResumerCleanup(void* userData)
{
    ++static_cast<Resumer*>(userData)->cleanups;
}

void ResumeAgain(Object* object, void* userData)
{
    auto* resumer = static_cast<Resumer*>(userData);
    resumer->ranOn.push_back(object);
    resumer->calls->CallDelayed(&ResumeAgain, resumer->objectID, resumer, &CountResumerCleanup, kRunDynamicFrameRate, 0.0f, 0.0f);
    if (resumer->deleteItsObject)
        DeleteObject(object);
}

// The object a call queued again keeps must never outlive the object: after any removal from the
// registry the call looks its object up again, so a destroyed one stays destroyed even when a new
// object takes its memory.
TEST_F(DelayedCallManagerTest, ACallQueuedAgainFromItsCallbackFollowsItsObjectsDestruction)
{
    enum class Between
    {
        Nothing,
        AnotherObjectDeleted,
        ItsObjectDeletedAndAnotherMade,
        ItsObjectDeletedByItsCallback,
    };
    struct Case
    {
        Between between;
        size_t runsAfterFirstPass;
    };
    const Case kCases[] = {
        {Between::Nothing, 3},
        {Between::AnotherObjectDeleted, 3},
        {Between::ItsObjectDeletedAndAnotherMade, 1},
        {Between::ItsObjectDeletedByItsCallback, 1},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(int(c.between));
        GameObject* resumed = NewSceneGraphObject<GameObject>();
        GameObject* other = NewSceneGraphObject<GameObject>();
        Resumer resumer;
        resumer.calls = calls;
        resumer.objectID = resumed->GetInstanceID();
        resumer.deleteItsObject = c.between == Between::ItsObjectDeletedByItsCallback;
        calls->CallDelayed(&ResumeAgain, resumer.objectID, &resumer, &CountResumerCleanup, kRunDynamicFrameRate, 0.0f, 0.0f);
        calls->Update(kRunDynamicFrameRate);   // looked up; the call it queues keeps the object
        GameObject* made = nullptr;
        if (c.between == Between::AnotherObjectDeleted)
            DeleteObject(std::exchange(other, nullptr));
        if (c.between == Between::ItsObjectDeletedAndAnotherMade)
        {
            DeleteObject(resumed);
            made = NewSceneGraphObject<GameObject>();
        }
        calls->Update(kRunDynamicFrameRate);
        calls->Update(kRunDynamicFrameRate);

        const bool alive = c.between == Between::Nothing || c.between == Between::AnotherObjectDeleted;
        EXPECT_EQ(resumer.ranOn.size(), c.runsAfterFirstPass);
        EXPECT_EQ(resumer.cleanups, int(c.runsAfterFirstPass) + (alive ? 0 : 1));
        // The new object may sit where the destroyed one was: only the count of runs tells.
        for (Object* object : resumer.ranOn)
            EXPECT_TRUE(!alive || object == resumed);
        EXPECT_EQ(calls->GetCallCount(), alive ? 1u : 0u);
        calls->ClearAll();
        if (alive)
            DeleteObject(resumed);
        DeleteObject(other);
        DeleteObject(made);
    }
}

TEST_F(DelayedCallManagerTest, QueuedCallsAreNeverStored)
{
    RecordedCall call{"pending"};
    Queue(call, 0x03, 1.0f);
    std::vector<uint8_t> bytes = WriteTransferBytes(*calls);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*calls, bytes), 0u);
    EXPECT_EQ(calls->GetCallCount(), 1u);
    calls->ClearAll();
}
}

TEST_F(DelayedCallManagerTest, DestroyWithADelayWaitsInTheManagerWhileItsClassIsInitialised)
{
    DelayedCallManager::InitializeClass();
    const int soonID = NewTransformObject("Soon")->GetGameObject()->GetInstanceID();
    const int laterID = NewTransformObject("Later")->GetGameObject()->GetInstanceID();
    DestroyObjectDelayed(Object::IDToPointer(soonID), 1.0f);
    DestroyObjectDelayed(Object::IDToPointer(laterID), 50.0f);
    EXPECT_EQ(calls->GetCallCount(), 2u);

    NextFrame(0.5);
    calls->Update(kRunDynamicFrameRate);
    EXPECT_NE(Object::IDToPointer(soonID), nullptr);
    NextFrame(0.7);
    calls->Update(kRunDynamicFrameRate);
    EXPECT_EQ(Object::IDToPointer(soonID), nullptr);
    EXPECT_NE(Object::IDToPointer(laterID), nullptr);
    // A manager that is cleared still destroys what waits in it.
    calls->ClearAll();
    EXPECT_EQ(Object::IDToPointer(laterID), nullptr);

    DelayedCallManager::CleanupClass();
    Transform* kept = NewTransformObject("Kept");
    DestroyObjectDelayed(kept->GetGameObject(), 0.0f);
    EXPECT_EQ(calls->GetCallCount(), 0u);
    DestroyTransformObject(kept);
}
