#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/YieldBase.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptCoroutineStarter.h"
#include "Runtime/Mono/Tests/MonoBehaviourTestSupport.h"
#include "Runtime/Mono/Tests/RecordingScripts.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using MonoFixture::EnumeratorStep;
using MonoFixture::MakeStepEnumerator;

// An iterator method's locals live in its frame, which the collector reclaims without running
// their destructors: a frame left suspended holds whatever native memory they own.
int gFrameLocalsDestroyed = 0;

struct FrameLocal
{
    std::vector<int> buffer = std::vector<int>(64);
    ~FrameLocal() { ++gFrameLocalsDestroyed; }
};

XELCOR_ITERATOR xelcor::Iterator YieldHoldingALocal(System::Object* first)
{
    FrameLocal local;
    co_yield reinterpret_cast<XelcorObject*>(first);
    co_yield nullptr;
}

// The steps as an iterator method, whose Current the runtime reads with each step.
XELCOR_ITERATOR xelcor::Iterator RunSteps(std::vector<EnumeratorStep> steps)
{
    for (EnumeratorStep& step : steps)
        co_yield reinterpret_cast<XelcorObject*>(step());
}

class CoroutineTest : public MonoBehaviourTest
{
protected:
    void SetUp() override
    {
        MonoBehaviourTest::SetUp();
        m_LiveBefore = GetLiveCoroutineCount();
        m_Host = AddScript(MakeGameObject("Host"), "CoroutineHost");
        ASSERT_NE(m_Host, nullptr);
        TakeSteps();
    }
    void TearDown() override
    {
        MonoBehaviourTest::TearDown();
        CollectManagedHandles();
    }
    static void TearDownTestSuite()
    {
        CollectManagedHandles();
        MonoBehaviourTest::TearDownTestSuite();
    }
    // Records that managed handles point at are freed when the handles are.
    static void CollectManagedHandles()
    {
        ScriptingGCCollect();
        xelcor::RunPendingFinalizers();
    }

    // A step that records `name` and yields `value`.
    static EnumeratorStep Yield(const char* name, System::Object* value = nullptr)
    {
        return [name, value]() -> System::Object* {
            MonoFixture::Recordings().entries.push_back(name);
            return value;
        };
    }
    Coroutine* Start(std::vector<EnumeratorStep> steps)
    {
        return CreateScriptCoroutineRecord(*m_Host, reinterpret_cast<ScriptingObjectPtr>(MakeStepEnumerator(std::move(steps))),
                                           ScriptingMethodHandle());
    }
    ScriptingObjectPtr StartWithHandle(std::vector<EnumeratorStep> steps)
    {
        ScriptingObjectPtr handle =
            StartCoroutineWithEnumerator(*m_Host, reinterpret_cast<ScriptingObjectPtr>(MakeStepEnumerator(std::move(steps))));
        return handle;
    }
    static System::Object* WaitSeconds(float seconds)
    {
        auto* wait = reinterpret_cast<OrvexEngine::WaitForSeconds*>(ScriptingObjectNew(GetCoreScriptingClasses().waitForSeconds));
        wait->seconds = seconds;
        return wait;
    }

    // The steps recorded, without the host's own update messages.
    static Log TakeSteps()
    {
        Log steps;
        for (const std::string& entry : TakeLog())
            if (entry.rfind("Host.", 0) != 0 || entry == "Host.Walk" || entry == "Host.OnDisable")
                steps.push_back(entry);
        return steps;
    }

    // The steps alone, without any host's messages (theirs name their object).
    static Log TakeStepNames()
    {
        Log names;
        for (const std::string& entry : TakeLog())
            if (entry.find('.') == std::string::npos)
                names.push_back(entry);
        return names;
    }

    MonoBehaviour* m_Host = nullptr;
    int m_LiveBefore = 0;
};

TEST_F(CoroutineTest, YieldNullResumesNextFrameAndTheEndFreesTheRecord)
{
    Coroutine* record = Start({Yield("a"), Yield("b")});
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(TakeSteps(), (Log{"a"}));
    // Queued during this frame's pass: not run again before the next frame.
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
    EXPECT_TRUE(TakeSteps().empty());
    RunFrame(0);
    EXPECT_EQ(TakeSteps(), (Log{"b"}));
    RunFrame(0);
    EXPECT_EQ(GetLiveCoroutineCount(), m_LiveBefore);
    EXPECT_TRUE(m_Host->GetCoroutineList().IsEmptyList());
}

// The order coroutines resume in within a frame: by the time each is due, then by when it was
// queued, whether it waits a frame or a time; one started inside another's step runs its first
// step there and comes before it from then on; one stopped, or whose object went, by an earlier
// step of the same frame does not resume.
TEST_F(CoroutineTest, CoroutinesResumeInDueTimeThenQueueingOrder)
{
    MonoBehaviour* other = AddScript(MakeGameObject("Other"), "CoroutineHost");
    ASSERT_NE(other, nullptr);
    ScriptingObjectPtr stopped = nullptr;
    Start({Yield("A1"),
           [this]() -> System::Object* {
               MonoFixture::Recordings().entries.push_back("A2");
               Start({Yield("D1"), Yield("D2"), Yield("D3")});
               return nullptr;
           },
           Yield("A3"), Yield("A4")});
    Start({Yield("S1"),
           [&]() -> System::Object* {
               MonoFixture::Recordings().entries.push_back("S2");
               StopCoroutineRecord(*m_Host, CoroutineRecordOf(stopped));
               DestroyObjectImmediate(other->GetGameObject(), true);
               // Due before the calls this frame queued to wait for the next one.
               return WaitSeconds(-0.05f);
           },
           Yield("S3")});
    // Stopped through its handle, which keeps the record for the stop to read.
    stopped = StartWithHandle({Yield("C1"), Yield("C2")});
    CreateScriptCoroutineRecord(*other, reinterpret_cast<ScriptingObjectPtr>(MakeStepEnumerator({Yield("E1"), Yield("E2")})),
                                ScriptingMethodHandle());
    Start({Yield("B1", WaitSeconds(0.15f)), Yield("B2"), Yield("B3")});
    EXPECT_EQ(TakeStepNames(), (Log{"A1", "S1", "C1", "E1", "B1"}));

    const Log frames[] = {
        {"A2", "D1", "S2"},
        // B's wait ends 0.15 s after it began: later than the steps queued one 0.1 s frame in.
        {"S3", "D2", "A3", "B2"},
        {"D3", "A4", "B3"},
        {},
    };
    for (const Log& expected : frames)
    {
        RunFrame(0);
        EXPECT_EQ(TakeStepNames(), expected);
    }
    RunFrame(0);
    reinterpret_cast<OrvexEngine::Coroutine*>(stopped)->Finalize();
    EXPECT_EQ(GetLiveCoroutineCount(), m_LiveBefore);
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u);
}

// An iterator hands over what it yielded with its step, where an enumerator of its own is asked
// for its Current after the step: both resume in the same order, wait as they were told, and a
// step that took its coroutine's behaviour away leaves its yielded wait unused.
TEST_F(CoroutineTest, AnIteratorsYieldsAreActedOnAsAnEnumeratorsCurrent)
{
    for (bool iterator : {false, true})
    {
        SCOPED_TRACE(iterator ? "iterator" : "enumerator");
        auto start = [iterator](MonoBehaviour& host, std::vector<EnumeratorStep> steps) {
            System::Object* enumerator = iterator ? reinterpret_cast<System::Object*>(
                                                        System::Collections::IteratorEnumerator::Create(RunSteps(std::move(steps))))
                                                  : MakeStepEnumerator(std::move(steps));
            CreateScriptCoroutineRecord(host, reinterpret_cast<ScriptingObjectPtr>(enumerator), ScriptingMethodHandle());
        };
        MonoBehaviour* gone = AddScript(MakeGameObject("Gone"), "CoroutineHost");
        ASSERT_NE(gone, nullptr);
        TakeStepNames();
        start(*m_Host, {Yield("X1", WaitSeconds(0.15f)), Yield("X2")});
        start(*gone, {Yield("Y1"),
                      [gone]() -> System::Object* {
                          MonoFixture::Recordings().entries.push_back("Y2");
                          DestroyObjectImmediate(gone->GetGameObject(), true);
                          return WaitSeconds(-1.0f);
                      },
                      Yield("Y3")});
        start(*m_Host, {Yield("Z1"), Yield("Z2", WaitSeconds(-1.0f)), Yield("Z3")});
        EXPECT_EQ(TakeStepNames(), (Log{"X1", "Y1", "Z1"}));
        RunFrame(0);
        EXPECT_EQ(TakeStepNames(), (Log{"Y2", "Z2"}));
        EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 2u) << "X's wait and Z's; none for the coroutine whose behaviour went";
        // Z's wait was due at once, before X's, but not in the pass that queued it.
        const Log frames[] = {{"Z3", "X2"}, {}};
        for (const Log& expected : frames)
        {
            RunFrame(0);
            EXPECT_EQ(TakeStepNames(), expected);
        }
        EXPECT_EQ(GetLiveCoroutineCount(), m_LiveBefore);
        EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u);
    }
}

// A behaviour destroyed by an earlier step of the frame, after its coroutine has resumed for
// frames, and a new behaviour of the same script made there (which may take the destroyed one's
// memory): the old coroutine never resumes again, the new one runs on its own.
TEST_F(CoroutineTest, ACoroutineOfADestroyedBehaviourStaysStoppedWhenANewBehaviourTakesItsPlace)
{
    MonoBehaviour* keeper = AddScript(MakeGameObject("Keeper"), "CoroutineHost");
    ASSERT_NE(keeper, nullptr);
    GameObject& host = *m_Host->GetGameObject();
    const int destroyedID = m_Host->GetInstanceID();
    MonoBehaviour* replacement = nullptr;
    // The keeper's coroutine is queued first each frame: its third step comes before the host's.
    const EnumeratorStep replace = [&]() -> System::Object* {
        MonoFixture::Recordings().entries.push_back("K3");
        DestroyObjectImmediate(std::exchange(m_Host, nullptr), true);
        replacement = AddScript(host, "CoroutineHost");
        CreateScriptCoroutineRecord(*replacement, reinterpret_cast<ScriptingObjectPtr>(MakeStepEnumerator({Yield("N1"), Yield("N2")})),
                                    ScriptingMethodHandle());
        return nullptr;
    };
    CreateScriptCoroutineRecord(*keeper, reinterpret_cast<ScriptingObjectPtr>(MakeStepEnumerator({Yield("K1"), Yield("K2"), replace, Yield("K4")})),
                                ScriptingMethodHandle());
    Start({Yield("O1"), Yield("O2"), Yield("O3"), Yield("O4")});
    EXPECT_EQ(TakeStepNames(), (Log{"K1", "O1"}));
    // N started inside K's step, so it comes before K from then on.
    const Log frames[] = {{"K2", "O2"}, {"K3", "N1"}, {"N2", "K4"}, {}};
    for (const Log& expected : frames)
    {
        RunFrame(0);
        EXPECT_EQ(TakeStepNames(), expected);
    }
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement->GetInstanceID(), destroyedID);
    EXPECT_EQ(Object::IDToPointer(destroyedID), nullptr);
    EXPECT_EQ(GetLiveCoroutineCount(), m_LiveBefore);
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u);
    m_Host = replacement;
}

TEST_F(CoroutineTest, EnumeratorEndingAtOnceStartsNothing)
{
    EXPECT_EQ(Start({}), nullptr);
    EXPECT_EQ(StartWithHandle({}), nullptr);
    EXPECT_EQ(GetLiveCoroutineCount(), m_LiveBefore);
}

TEST_F(CoroutineTest, WaitForSecondsWaitsGameTime)
{
    Start({Yield("wait", WaitSeconds(0.25f)), Yield("after")});
    TakeSteps();
    RunFrame(0);
    RunFrame(0);
    EXPECT_TRUE(TakeSteps().empty());
    RunFrame(0);
    EXPECT_EQ(TakeSteps(), (Log{"after"}));
}

TEST_F(CoroutineTest, NestedEnumeratorRunsAtOnceAndResumesItsWaiterWhenItEnds)
{
    System::Object* inner = MakeStepEnumerator({Yield("inner 1"), Yield("inner 2")});
    Start({Yield("outer 1", inner), Yield("outer 2")});
    EXPECT_EQ(TakeSteps(), (Log{"outer 1", "inner 1"}));
    RunFrame(0);
    EXPECT_EQ(TakeSteps(), (Log{"inner 2"}));
    // The inner one ends in this step and its waiter continues within it.
    RunFrame(0);
    EXPECT_EQ(TakeSteps(), (Log{"outer 2"}));
}

TEST_F(CoroutineTest, YieldingAFinishedCoroutineContinuesInTheSameStep)
{
    ScriptingObjectPtr finished = StartWithHandle({Yield("short")});
    ASSERT_NE(finished, nullptr);
    RunFrame(0);
    TakeSteps();
    Start({Yield("wait", reinterpret_cast<System::Object*>(finished)), Yield("went on")});
    EXPECT_EQ(TakeSteps(), (Log{"wait", "went on"}));
}

TEST_F(CoroutineTest, OnlyOneCoroutineMayWaitForAnother)
{
    ScriptingObjectPtr target = StartWithHandle({Yield("target 1"), Yield("target 2")});
    ASSERT_NE(target, nullptr);
    Start({Yield("first waiter", reinterpret_cast<System::Object*>(target)), Yield("first resumed")});
    LogCapture log;
    Start({Yield("second waiter", reinterpret_cast<System::Object*>(target)), Yield("second resumed")});
    EXPECT_TRUE(log.Contains("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can "
                             "wait for another coroutine!",
                             kLogTypeLog));
    TakeSteps();
    RunFrame(0);
    RunFrame(0);
    EXPECT_EQ(TakeSteps(), (Log{"target 2", "first resumed"}));
}

TEST_F(CoroutineTest, StopByNameStopsTheOldestAndDropsEveryPendingStep)
{
    MonoFixture::Recordings().nextWalk = MakeStepEnumerator({Yield("old 1"), Yield("old 2")});
    EXPECT_NE(StartCoroutineByName(*m_Host, "Walk", nullptr), nullptr);
    MonoFixture::Recordings().nextWalk = MakeStepEnumerator({Yield("new 1"), Yield("new 2")});
    EXPECT_NE(StartCoroutineByName(*m_Host, "Walk", nullptr), nullptr);
    EXPECT_EQ(TakeSteps(), (Log{"Host.Walk", "old 1", "Host.Walk", "new 1"}));

    // The newer one was held only by its pending step: dropping that ends it too.
    StopCoroutineByName(*m_Host, "Walk");
    EXPECT_TRUE(m_Host->GetCoroutineList().IsEmptyList());
    RunFrame(0);
    EXPECT_TRUE(TakeSteps().empty());
}

TEST_F(CoroutineTest, StartByNameRefusals)
{
    LogCapture log;
    EXPECT_EQ(StartCoroutineByName(*m_Host, "Missing", nullptr), nullptr);
    EXPECT_TRUE(log.Contains("Coroutine 'Missing' couldn't be started!", kLogTypeError));
    m_Host->GetGameObject()->SetActive(false);
    EXPECT_EQ(StartCoroutineByName(*m_Host, "Walk", nullptr), nullptr);
    EXPECT_TRUE(log.Contains("Coroutine 'Walk' couldn't be started because the the game object 'Host' is inactive!", kLogTypeError));
}

TEST_F(CoroutineTest, DeactivationStopsCoroutinesDisablingDoesNot)
{
    Start({Yield("a"), Yield("b"), Yield("c")});
    m_Host->SetEnabled(false);
    RunFrame(0);
    EXPECT_EQ(TakeSteps(), (Log{"a", "Host.OnDisable", "b"}));
    m_Host->GetGameObject()->SetActive(false);
    RunFrame(0);
    EXPECT_TRUE(TakeSteps().empty());
    EXPECT_TRUE(m_Host->GetCoroutineList().IsEmptyList());
}

// A coroutine that ends before its iterator does (stopped, or its behaviour gone) gives the
// iterator's frame back with its locals; one that runs to its end does so once.
TEST_F(CoroutineTest, ACoroutineEndingEarlyDisposesItsIterator)
{
    enum class Ending
    {
        kRunsToItsEnd,
        kStopped,
        kBehaviourDestroyed,
        kGameObjectDestroyed,
    };
    struct Case
    {
        const char* label;
        Ending ending;
    };
    const Case cases[] = {
        {"runs to its end", Ending::kRunsToItsEnd},
        {"stopped", Ending::kStopped},
        {"behaviour destroyed", Ending::kBehaviourDestroyed},
        {"game object destroyed", Ending::kGameObjectDestroyed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const int hostID = m_Host->GetInstanceID();
        gFrameLocalsDestroyed = 0;
        auto* iterator = System::Collections::IteratorEnumerator::Create(YieldHoldingALocal(nullptr));
        ASSERT_NE(CreateScriptCoroutineRecord(*m_Host, reinterpret_cast<ScriptingObjectPtr>(iterator), ScriptingMethodHandle()), nullptr);
        EXPECT_EQ(gFrameLocalsDestroyed, 0);
        switch (c.ending)
        {
            case Ending::kRunsToItsEnd:
                for (int frame = 0; frame < 3; ++frame)
                    RunFrame(0);
                break;
            case Ending::kStopped: StopAllScriptCoroutines(*m_Host); break;
            case Ending::kBehaviourDestroyed: DestroyObjectImmediate(m_Host, true); break;
            case Ending::kGameObjectDestroyed: DestroyObjectImmediate(m_Host->GetGameObject(), true); break;
        }
        EXPECT_EQ(gFrameLocalsDestroyed, 1);
        EXPECT_EQ(GetLiveCoroutineCount(), m_LiveBefore);
        RunFrame(0);
        EXPECT_EQ(gFrameLocalsDestroyed, 1);
        TakeSteps();
        if (Object::IDToPointer(hostID) == nullptr)
        {
            m_Host = AddScript(MakeGameObject("Host"), "CoroutineHost");
            ASSERT_NE(m_Host, nullptr);
            TakeSteps();
        }
    }
}
}  // namespace

TEST_F(CoroutineTest, AHandleReleasesItsRecordOnceWhateverFinishesFirst)
{
    // Released while its coroutine still runs: only the managed reference goes.
    ScriptingObjectPtr running = StartWithHandle({Yield("a"), Yield("b")});
    ASSERT_NE(running, nullptr);
    auto* handle = reinterpret_cast<OrvexEngine::Coroutine*>(running);
    handle->Finalize();
    EXPECT_EQ(GetLiveCoroutineCount(), m_LiveBefore + 1) << "the coroutine still runs";
    handle->Finalize();  // a second release reaches nothing
    RunFrame(0);
    RunFrame(0);
    EXPECT_EQ(GetLiveCoroutineCount(), m_LiveBefore) << "the end of the coroutine frees it";

    // Released after its coroutine finished: the record goes then, once.
    ScriptingObjectPtr finished = StartWithHandle({Yield("c")});
    ASSERT_NE(finished, nullptr);
    RunFrame(0);
    EXPECT_EQ(GetLiveCoroutineCount(), m_LiveBefore + 1) << "kept for its handle";
    reinterpret_cast<OrvexEngine::Coroutine*>(finished)->Finalize();
    EXPECT_EQ(GetLiveCoroutineCount(), m_LiveBefore);
    reinterpret_cast<OrvexEngine::Coroutine*>(finished)->Finalize();
    EXPECT_EQ(GetLiveCoroutineCount(), m_LiveBefore);
    TakeSteps();
}
