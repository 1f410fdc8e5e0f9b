/*
 * Sends state and state machine messages to scripted behaviours and compares, in order, the lines
 * their methods append to AnimationFixture::Calls(). The fixture's Attach fills the sender's
 * behaviour list together with the range and index tables that lead from a (state, layer) key to
 * it, and Enter dispatches one message through them. Call lines, log entries and the hook run by
 * the breaking behaviour are globals, so each fixture clears the lines and entries when it starts
 * and drops the hook when it ends. Two further tests work on the cached scripting classes and
 * exercise filling, clearing and refilling them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/AnimationStateMachines/Behaviours/AnimationScriptingClasses.h"
#include "Runtime/AnimationStateMachines/Behaviours/StateMachineBehaviourMessages.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationScriptFixtures.h"
#include "Runtime/AnimationStateMachines/Tests/StateMachineRig.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Tests/Support/LogCapture.h"

using namespace kinetra::animation;

namespace
{
// The text is copied into a string, so an entry does not depend on the hook's pointer staying
// valid after the call.
struct LoggedEntry
{
    std::string text;
    int instanceID;
};
// Global because RecordFinal is a plain function with no object to write into. The fixture's
// constructor empties it.
std::vector<LoggedEntry> gLogged;

void RecordFinal(const char* text, int, const char*, int, LogMode, int instanceID, int, int64_t)
{
    gLogged.push_back({text, instanceID});
}

// Holds a sender, the context that points at it and the behaviours attached to it. A test attaches
// behaviours first and then sends, since the tables are only filled by Attach.
class BehaviourMessageTest : public testing::Test
{
protected:
    BehaviourMessageTest()
    {
        // Calls() outlives a single test, so lines from an earlier one would otherwise show up in
        // the exact comparisons.
        AnimationFixture::Calls().clear();
        gLogged.clear();
        context.m_Sender = &sender;
        // EnterFour reports whether it was handed a playable, so the context needs a real object
        // here for "EnterFour with playable" to appear.
        context.m_ControllerPlayableObject = ScriptingObjectNew(GetAnimationScriptingClasses().animatorControllerPlayable);
    }
    ~BehaviourMessageTest() override
    {
        // The hook may refer to this test's sender or behaviours, so it must not survive them.
        AnimationFixture::gOnSenderBreak = nullptr;
        // Every pointer still in m_Behaviours is deleted here. A test that destroys a behaviour
        // itself has to take it out of the list first, or it would be deleted twice.
        for (MonoBehaviour* behaviour : m_Behaviours)
            DeleteObject(behaviour);
    }
    // A behaviour of the fixture class, attached to (key) after the ones attached before.
    MonoBehaviour* Attach(const char* className, StateKey key)
    {
        auto* behaviour = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        behaviour->SetScriptClass(FindScriptingClass("AnimationFixture.dll", "AnimationFixture", className), nullptr);
        m_Behaviours.push_back(behaviour);
        // Taken before the push, so it is the slot the new behaviour is about to occupy.
        const uint32_t index = uint32_t(sender.behaviours.size());
        sender.behaviours.push_back(PPtr<MonoBehaviour>(behaviour));
        auto& ranges = sender.description.m_StateMachineBehaviourRanges;
        auto& indices = sender.description.m_StateMachineBehaviourIndices;
        bool found = false;
        // A known key only has its count raised, while its index goes to the end of the index
        // table. The behaviours of one key must therefore be attached one after another: attaching
        // 7, 7, 777 gives the ranges (0, 2) and (2, 1), but 7, 777, 7 would make the range of 7
        // cover the index of 777.
        for (auto& entry : ranges)
        {
            if (entry.first.m_StateID == key.m_StateID && entry.first.m_LayerIndex == key.m_LayerIndex)
            {
                found = true;
                ++entry.second.m_Count;
            }
        }
        if (!found)
        {
            // The start is the table's size before the push below, so the new range begins exactly
            // at the index about to be added.
            ranges.push_back({key, StateRange{uint32_t(indices.size()), 1}});
            // Keeps the ranges ordered by state ID and then by layer. Each start index moves with
            // its key, so sorting leaves the index table valid.
            std::sort(ranges.begin(), ranges.end(), [](const StateRangeEntry& a, const StateRangeEntry& b) {
                return a.first.m_StateID != b.first.m_StateID ? a.first.m_StateID < b.first.m_StateID
                                                              : a.first.m_LayerIndex < b.first.m_LayerIndex;
            });
        }
        indices.push_back(index);
        return behaviour;
    }
    // Sends a state message and hands back the dispatcher's result. The tests expect false when
    // the key has no behaviours, the behaviour is disabled or the message ID is unknown, and true
    // otherwise, even if a behaviour throws or the sender goes inactive midway.
    bool Enter(uint32_t fullPath, int32_t layer, uint32_t message = kOnStateEnter)
    {
        OrvexEngine::AnimatorStateInfo info{};
        // The state info carries the same path as the lookup key; only the signedness differs.
        info.m_FullPath = int32_t(fullPath);
        return SendStateMessage(context, &info, fullPath, layer, message);
    }

    // Declared before the context, which keeps a pointer to it, so the sender is destroyed after
    // the context.
    TestBehaviourSender sender;
    StateMachineBehaviourContext context;
    std::vector<MonoBehaviour*> m_Behaviours;
};
}  // namespace

TEST_F(BehaviourMessageTest, AStateWithoutBehavioursCallsNothing)
{
    // Attached to another state, so the tables are not empty and the miss comes from the key
    // alone.
    Attach("EnterThree", StateKey{7, 0});
    EXPECT_FALSE(Enter(8, 0));
    EXPECT_TRUE(AnimationFixture::Calls().empty());
}

TEST_F(BehaviourMessageTest, AThrowingBehaviourIsLoggedWithItsIDAndTheNextOneIsStillCalled)
{
    MonoBehaviour* thrower = Attach("EnterThrows", StateKey{7, 0});
    Attach("EnterThree", StateKey{7, 0});
    // Installed just around the dispatch and removed before the first check, so a failing check
    // cannot leave the hook in place for later tests.
    SetLogFinalHook(&RecordFinal);
    LogCapture quiet;
    const bool completed = Enter(7, 0);
    SetLogFinalHook(nullptr);
    EXPECT_TRUE(completed);
    EXPECT_EQ(AnimationFixture::Calls(), (std::vector<std::string>{"EnterThrows", "EnterThree 7 0"}));
    // Stops the test here if nothing was logged, because the next lines read element 0.
    ASSERT_EQ(gLogged.size(), 1u);
    EXPECT_NE(gLogged[0].text.find("state entry failed"), std::string::npos);
    EXPECT_EQ(gLogged[0].instanceID, thrower->GetInstanceID());
}

TEST_F(BehaviourMessageTest, EachBehaviourGetsTheArgumentsItsMethodTakes)
{
    // The two signatures alternate, so an argument list carried over from the previous behaviour
    // would show in the recorded lines.
    Attach("EnterFour", StateKey{7, 0});
    Attach("EnterThree", StateKey{7, 0});
    Attach("EnterFour", StateKey{7, 0});
    EXPECT_TRUE(Enter(7, 0));
    EXPECT_EQ(AnimationFixture::Calls(),
              (std::vector<std::string>{"EnterFour with playable", "EnterThree 7 0", "EnterFour with playable"}));
}

TEST_F(BehaviourMessageTest, TheLayerIsPartOfTheKey)
{
    Attach("EnterThree", StateKey{7, 0});
    Attach("EnterThree", StateKey{7, 1});
    const StateRange first = FindBehaviourRange(sender.description, StateKey{7, 0});
    const StateRange second = FindBehaviourRange(sender.description, StateKey{7, 1});
    EXPECT_EQ(first.m_Count, 1u);
    EXPECT_EQ(second.m_Count, 1u);
    // The index table holds one entry per key here, so the ranges start at 0 and 1.
    EXPECT_NE(first.m_StartIndex, second.m_StartIndex);
    // A key that was never attached yields an empty range.
    EXPECT_EQ(FindBehaviourRange(sender.description, StateKey{7, 2}).m_Count, 0u);
    EXPECT_TRUE(Enter(7, 1));
    EXPECT_EQ(AnimationFixture::Calls(), (std::vector<std::string>{"EnterThree 7 1"}));
}

TEST_F(BehaviourMessageTest, AnUnknownMessageIDWarnsOncePerBehaviourAndCallsNothing)
{
    Attach("EnterThree", StateKey{7, 0});
    Attach("EnterFour", StateKey{7, 0});
    LogCapture log;
    EXPECT_FALSE(Enter(7, 0, 5));
    // One warning for each of the two behaviours. The text is matched as the dispatcher spells it,
    // so changing that message means changing this string too.
    EXPECT_EQ(log.CountOf("Unknow Message ID: 5"), 2u);
    EXPECT_TRUE(AnimationFixture::Calls().empty());
}

TEST_F(BehaviourMessageTest, ASenderThatBecomesInactiveEndsTheDispatchBeforeTheNextCall)
{
    Attach("EnterBreaks", StateKey{7, 0});
    Attach("EnterThree", StateKey{7, 0});
    // Static so that the lambda below can reach the sender without a capture. It is assigned in a
    // separate statement because a static's initialiser runs only once, while each run of the test
    // has a new sender.
    static TestBehaviourSender* breaking = nullptr;
    breaking = &sender;
    AnimationFixture::gOnSenderBreak = [] { breaking->active = false; };
    // True although the dispatch ended early, because the first behaviour had already been called.
    EXPECT_TRUE(Enter(7, 0));
    EXPECT_EQ(AnimationFixture::Calls(), (std::vector<std::string>{"EnterBreaks"}));
}

TEST_F(BehaviourMessageTest, ADisabledBehaviourIsSkipped)
{
    MonoBehaviour* disabled = Attach("EnterThree", StateKey{7, 0});
    disabled->SetEnabled(false);
    EXPECT_FALSE(Enter(7, 0));
    EXPECT_TRUE(AnimationFixture::Calls().empty());
}

TEST_F(BehaviourMessageTest, SelectorsSendExitThenEnterOnTheirWayToTheFinalState)
{
    StateMachineRig rig;
    StateConstant* idle = rig.AddState(10, 0);
    rig.AddState(20, 1);
    rig.AddState(30, 2);
    // Destinations from kSelectorStateEncoding upwards name selectors by offset. The path is idle
    // to selector 0 (777), on to selector 1 (888), and from there to state index 2.
    rig.AddSelector(777, false, kSelectorStateEncoding + 1);
    rig.AddSelector(888, true, 2);
    ConditionConstant condition;
    condition.m_ConditionMode = kConditionGreater;
    condition.m_EventID = StateMachineRig::kFloat;
    condition.m_EventThreshold = 0.5f;
    rig.AddTransition(idle, kSelectorStateEncoding, {condition})->m_TransitionDuration = 0.5f;
    rig.Start();
    rig.context.m_Sender = &sender;
    // Attached after Start, so whatever Start does cannot add call lines and only the step below
    // is recorded.
    Attach("MachineEnter", StateKey{777, 0});
    Attach("MachineEnter", StateKey{888, 0});
    // Lifts the parameter over the 0.5 threshold, which makes the transition's only condition
    // true.
    rig.values->m_FloatValues[0] = 1.0f;
    rig.Step(0.1f);
    EXPECT_EQ(rig.memory->m_TransitionType, 7);
    EXPECT_EQ(rig.memory->m_NextStateIndex, 2);
    EXPECT_EQ(AnimationFixture::Calls(), (std::vector<std::string>{"OnStateMachineExit 777", "OnStateMachineEnter 888"}));
}

TEST_F(BehaviourMessageTest, ABehaviourThatOverridesNothingReceivesEveryMessageQuietly)
{
    Attach("OverridesNothing", StateKey{7, 0});
    Attach("EnterThree", StateKey{7, 0});
    Attach("OverridesNothing", StateKey{777, 0});
    LogCapture log;
    // Only kOnStateEnter finds an override, the one in EnterThree, so five messages to two
    // behaviours leave a single call line. A message without an override still counts as
    // delivered.
    for (uint32_t message : {kOnStateEnter, kOnStateUpdate, kOnStateExit, kOnStateMove, kOnStateIK})
        EXPECT_TRUE(Enter(7, 0, message)) << message;
    for (uint32_t message : {kOnStateMachineEnter, kOnStateMachineExit})
        EXPECT_TRUE(SendStateMachineMessage(context, 777, 0, message)) << message;
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(AnimationFixture::Calls(), (std::vector<std::string>{"EnterThree 7 0"}));
}

TEST(AnimationScriptingClassesTest, EveryClassDeclaredFillsTheNineRowsWithoutALogLine)
{
    LogCapture log;
    FillAnimationScriptingClasses();
    const AnimationScriptingClasses& classes = GetAnimationScriptingClasses();
    const ScriptingClassPtr rows[] = {classes.animationEvent,         classes.animationState,
                                      classes.animator,               classes.animatorClipInfo,
                                      classes.animatorStateInfo,      classes.animatorTransitionInfo,
                                      classes.animatorControllerPlayable, classes.humanBone,
                                      classes.skeletonBone};
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_NE(rows[i], nullptr) << "row " << i + 1;
    // A non-null row could still hold the wrong class, so one row is also compared with a direct
    // lookup.
    EXPECT_EQ(classes.animatorStateInfo, FindScriptingClass("OrvexEngine.dll", "OrvexEngine", "AnimatorStateInfo"));
    EXPECT_EQ(log.Count(), 0u);
}

TEST(AnimationScriptingClassesTest, MissingRequiredClassesAreLoggedOncePerFillAndOptionalOnesAreSilent)
{
    // The first use fills the cache and registers it with the class tables; an earlier test may
    // have filled it directly, so the use starts from an empty cache.
    ClearAnimationScriptingClasses();
    GetAnimationScriptingClasses();
    MonoManager* manager = FindMonoManager();
    // Checked before the manager is taken out of the context, so that there is something to put
    // back.
    ASSERT_NE(manager, nullptr);
    // Without a manager in the context the class lookups find nothing, which stands for every
    // class being absent at once.
    SetManagerInContext(kMonoManager, nullptr);
    LogCapture log;
    FillAnimationScriptingClasses();
    // Put back before the checks, so that the later refill can find the classes again.
    SetManagerInContext(kMonoManager, manager);
    EXPECT_EQ(log.CountOf("Unable to find type [OrvexEngine.dll]OrvexEngine.HumanBone"), 1u);
    EXPECT_EQ(log.CountOf("Unable to find type [OrvexEngine.dll]OrvexEngine.AnimationEvent"), 1u);
    // Five of the nine rows log when they are missing; the other four stay silent.
    EXPECT_EQ(log.Count(), 5u);
    // Still null with the manager back: a fill that found nothing counts as done, and reading the
    // cache does not repeat it.
    EXPECT_EQ(GetAnimationScriptingClasses().humanBone, nullptr);
    // The class tables' rebuild fills the cache again.
    LogCapture again;
    RunScriptingClassCacheFillCallbacks();
    EXPECT_NE(GetAnimationScriptingClasses().humanBone, nullptr);
    ClearAnimationScriptingClasses();
    // After a clear, the next use fills the cache again by itself.
    EXPECT_NE(GetAnimationScriptingClasses().animatorStateInfo, nullptr);
}

namespace
{
// What the breaking behaviour does to the others during its call.
std::vector<MonoBehaviour*> gToDelete;
// Set by the test before the dispatch, since the hook function below takes no arguments.
TestBehaviourSender* gSwappingSender = nullptr;
uint32_t gSwappedSlot = 0;
MonoBehaviour* gSwappedIn = nullptr;

// The list keeps its pointers after the deletion, so a test has to assign a fresh one before
// installing this hook.
void DeleteTheMarkedBehaviours()
{
    for (MonoBehaviour* behaviour : gToDelete)
        DeleteObject(behaviour);
}

// Changes only the sender's reference. The behaviour that was in the slot stays alive and is still
// deleted by the fixture.
void SwapTheMarkedReference() { gSwappingSender->behaviours[gSwappedSlot] = PPtr<MonoBehaviour>(gSwappedIn); }

size_t CountCalls(const std::string& text)
{
    return size_t(std::count(AnimationFixture::Calls().begin(), AnimationFixture::Calls().end(), text));
}
}  // namespace

// The behaviours of a state are looked up ahead of their calls; one destroyed by an earlier call,
// in the same stretch of look-ups or a later one, must not be called.
TEST_F(BehaviourMessageTest, BehavioursDestroyedByAnEarlierCallAreNotCalled)
{
    Attach("EnterBreaks", StateKey{7, 0});
    std::vector<MonoBehaviour*> others;
    for (int i = 0; i < 130; ++i)
        others.push_back(Attach("EnterThree", StateKey{7, 0}));
    // With the breaker at position 0 these two sit at positions 11 and 101 of 131, one soon after
    // the breaking call and one far behind it.
    gToDelete = {others[10], others[100]};
    // The hook deletes these two, so the fixture must no longer own them.
    for (MonoBehaviour* doomed : gToDelete)
        m_Behaviours.erase(std::find(m_Behaviours.begin(), m_Behaviours.end(), doomed));
    AnimationFixture::gOnSenderBreak = DeleteTheMarkedBehaviours;
    EXPECT_TRUE(Enter(7, 0));
    EXPECT_EQ(CountCalls("EnterBreaks"), 1u);
    // 130 attached minus the 2 destroyed.
    EXPECT_EQ(CountCalls("EnterThree 7 0"), 128u);
}

TEST_F(BehaviourMessageTest, AReferenceChangedByAnEarlierCallReachesItsNewBehaviour)
{
    Attach("EnterBreaks", StateKey{7, 0});
    Attach("EnterThree", StateKey{7, 0});
    // Created without Attach, so it has no index of its own and can be reached only through the
    // slot it is swapped into.
    gSwappedIn = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gSwappedIn->SetScriptClass(FindScriptingClass("AnimationFixture.dll", "AnimationFixture", "EnterFour"), nullptr);
    m_Behaviours.push_back(gSwappedIn);
    gSwappingSender = &sender;
    // Slot 1 is the EnterThree attached second, which must then be absent from the calls.
    gSwappedSlot = 1;
    AnimationFixture::gOnSenderBreak = SwapTheMarkedReference;
    EXPECT_TRUE(Enter(7, 0));
    EXPECT_EQ(AnimationFixture::Calls(), (std::vector<std::string>{"EnterBreaks", "EnterFour with playable"}));
}
