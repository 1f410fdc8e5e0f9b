// The playables' internal calls as scripts reach them, on a managed Playable class declared
// here as the engine assembly's, with script playables that override some callbacks.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Managed/EngineAPI/Platform/PlayableInternalCalls.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/AnimationClips/Director/DirectorManager.h"
#include "Runtime/AnimationClips/Playables/Playable.h"
#include "Runtime/AnimationClips/Playables/PlayableScriptCallbacks.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace PlayableBindingFixture
{
struct FrameDataValue
{
    int32_t updateId;
    double time;
    double previousTime;
    float timeScale;
    XELCOR_MANAGED_CLASS();
};

struct Playable : System::Object
{
    void* nativePlayable;
    int32_t uniqueId;
    XELCOR_MANAGED_CLASS();
};

// Overrides only the prepare callback; records the thread it ran on.
struct PreparingPlayable : Playable
{
    XELCOR_MANAGED_CLASS();
    void PrepareFrame(FrameDataValue data)
    {
        s_PrepareThreads.push_back(std::this_thread::get_id());
        s_LastUpdateId = data.updateId;
    }
    static inline std::vector<std::thread::id> s_PrepareThreads;
    static inline int32_t s_LastUpdateId = -1;
};

// Overrides only the time callback; records every time it is given.
struct TimedPlayable : Playable
{
    XELCOR_MANAGED_CLASS();
    void OnSetTime(float time) { s_Times.push_back(time); }
    static inline std::vector<float> s_Times;
};

// Overrides only the play-state callback; records every state it is given.
struct StatefulPlayable : Playable
{
    XELCOR_MANAGED_CLASS();
    void OnSetPlayState(int32_t state) { s_States.push_back(state); }
    static inline std::vector<int32_t> s_States;
};

struct PlainPlayable : Playable
{
    XELCOR_MANAGED_CLASS();
};
}  // namespace PlayableBindingFixture

XELCOR_DEFINE_CLASS(PlayableBindingFixture::FrameDataValue, "OrvexEngine.dll", "OrvexEngine.Experimental.Director",
                    "FrameData", System::ValueType)
{
    using PlayableBindingFixture::FrameDataValue;
    c.Field<&FrameDataValue::updateId>("m_UpdateId");
    c.Field<&FrameDataValue::time>("m_Time");
    c.Field<&FrameDataValue::previousTime>("m_LastTime");
    c.Field<&FrameDataValue::timeScale>("m_TimeScale");
}
XELCOR_DEFINE_CLASS(PlayableBindingFixture::Playable, "OrvexEngine.dll", "OrvexEngine.Experimental.Director",
                    "Playable", System::Object)
{
    c.Field<&PlayableBindingFixture::Playable::nativePlayable>("m_Ptr");
    c.Field<&PlayableBindingFixture::Playable::uniqueId>("m_UniqueId");
}
XELCOR_DEFINE_CLASS(PlayableBindingFixture::PreparingPlayable, "PlayableFixture.dll", "PlayableFixture",
                    "PreparingPlayable", PlayableBindingFixture::Playable)
{
    c.Method<&PlayableBindingFixture::PreparingPlayable::PrepareFrame>("PrepareFrame");
}
XELCOR_DEFINE_CLASS(PlayableBindingFixture::TimedPlayable, "PlayableFixture.dll", "PlayableFixture", "TimedPlayable",
                    PlayableBindingFixture::Playable)
{
    c.Method<&PlayableBindingFixture::TimedPlayable::OnSetTime>("OnSetTime");
}
XELCOR_DEFINE_CLASS(PlayableBindingFixture::StatefulPlayable, "PlayableFixture.dll", "PlayableFixture",
                    "StatefulPlayable", PlayableBindingFixture::Playable)
{
    c.Method<&PlayableBindingFixture::StatefulPlayable::OnSetPlayState>("OnSetPlayState");
}
XELCOR_DEFINE_CLASS(PlayableBindingFixture::PlainPlayable, "PlayableFixture.dll", "PlayableFixture", "PlainPlayable",
                    PlayableBindingFixture::Playable)
{
}

namespace
{
using namespace PlayableBindingFixture;
namespace Calls
{
ORVEX_PLAYABLE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}
using PlayableList = System::Collections::Generic::List<Playable*>;
static_assert(XELCOR_OFFSETOF(Playable, nativePlayable) == 16);

class PlayableBindingTest : public BindingTest
{
protected:
    PlayableBindingTest()
    {
        static const bool registered = [] {
            xelcor::RegisterAssembly("OrvexEngine.dll", {&FrameDataValue::Class, &Playable::Class});
            xelcor::RegisterAssembly("PlayableFixture.dll",
                                     {&PreparingPlayable::Class, &TimedPlayable::Class, &StatefulPlayable::Class,
                                      &PlainPlayable::Class});
            LogCapture quiet;  // the cache reports the engine classes these tests do not declare
            FillCoreScriptingClasses();
            return true;
        }();
        (void)registered;
        CreateDirectorManager();
        PreparingPlayable::s_PrepareThreads.clear();
        TimedPlayable::s_Times.clear();
        StatefulPlayable::s_States.clear();
    }
    ~PlayableBindingTest() override
    {
        // Every managed playable goes with the director's reset.
        GetDirectorManager().Reset();
        DestroyDirectorManager();
    }

    // A managed playable of the class with its native playable, as the managed constructor makes it.
    template <class T = Playable>
    XelcorObject* NewPlayable()
    {
        XelcorObject* object = xelcor::NewObject(xelcor::ClassOf<T*>());
        Calls::Playable_InstantiateEnginePlayable::Invoke(object);
        return object;
    }
    static kinetra::animation::Playable& NativeOf(XelcorObject* object)
    {
        return *kinetra::animation::GetManagedPlayablePointer(object);
    }
};

TEST_F(PlayableBindingTest, ANewPlayableHasNoInputsAndOneFreeOutput)
{
    XelcorObject* playable = NewPlayable();
    EXPECT_EQ(Calls::Playable_get_inputCount::Invoke(playable), 0);
    EXPECT_EQ(Calls::Playable_get_outputCount::Invoke(playable), 1);
    EXPECT_EQ(Calls::Playable_GetOutput::Invoke(playable, 0), nullptr);
    EXPECT_EQ(Calls::Playable_get_state::Invoke(playable), 1);
    EXPECT_EQ(Calls::Playable_get_time::Invoke(playable), 0.0);
    EXPECT_EQ(Calls::Playable_GetUniqueIDInternal::Invoke(playable),
              int32_t(uint32_t(reinterpret_cast<uintptr_t>(&NativeOf(playable)))));
    const int32_t first = Calls::Playable_GenerateUniqueId::Invoke();
    EXPECT_EQ(Calls::Playable_GenerateUniqueId::Invoke(), first + 1);
}

TEST_F(PlayableBindingTest, ConnectionsFollowThePortRules)
{
    LogCapture log;
    XelcorObject* root = NewPlayable();
    std::vector<XelcorObject*> inputs;
    for (int i = 0; i < 4; ++i)
    {
        inputs.push_back(NewPlayable());
        ASSERT_TRUE(Calls::Playable_ConnectInternal::Invoke(inputs.back(), root, -1, -1));
        Calls::Playable_SetInputWeightInternal::Invoke(root, i, 0.25f * float(i));
    }
    // The fourth input moved the ports to the next size class, keeping targets and weights.
    EXPECT_EQ(NativeOf(root).GetSizeClass(), 1);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Calls::Playable_GetInput::Invoke(root, i), inputs[size_t(i)]);
        EXPECT_EQ(Calls::Playable_GetInputWeightInternal::Invoke(root, i), 0.25f * float(i));
        EXPECT_EQ(Calls::Playable_GetOutput::Invoke(inputs[size_t(i)], 0), root);
    }
    EXPECT_EQ(log.Count(), 0u);

    // A port beyond the inputs refuses silently; an appended input weighs 1.
    XelcorObject* other = NewPlayable();
    XelcorObject* spare = NewPlayable();
    EXPECT_FALSE(Calls::Playable_ConnectInternal::Invoke(spare, other, -1, 5));
    EXPECT_EQ(log.Count(), 0u);
    ASSERT_TRUE(Calls::Playable_ConnectInternal::Invoke(spare, other, -1, -1));
    EXPECT_EQ(Calls::Playable_GetInputWeightInternal::Invoke(other, 0), 1.0f);

    // An output that feeds a playable refuses a second consumer, which keeps its new input.
    EXPECT_FALSE(Calls::Playable_ConnectInternal::Invoke(inputs[0], other, -1, -1));
    EXPECT_TRUE(log.Contains("Cannot connect output 0, it is already connected, the tree topology will be invalid. "
                             "Disconnect it first",
                             kLogTypeError));
    EXPECT_EQ(Calls::Playable_get_inputCount::Invoke(other), 2);
    EXPECT_EQ(Calls::Playable_GetInput::Invoke(other, 1), inputs[0]);
    EXPECT_FALSE(Calls::Playable_ConnectInternal::Invoke(spare, root, 3, -1));
    EXPECT_TRUE(log.Contains("attempting to explicitely set an output connection to a non-existing port", kLogTypeError));

    // An output bound to a player counts as free.
    XelcorObject* bound = NewPlayable();
    ASSERT_TRUE(kinetra::animation::ConnectPlayables(&NativeOf(bound), kinetra::animation::kPlayerOutput, -1, -1));
    EXPECT_EQ(Calls::Playable_GetOutput::Invoke(bound, 0), nullptr);
    EXPECT_TRUE(Calls::Playable_ConnectInternal::Invoke(bound, other, -1, -1));
}

TEST_F(PlayableBindingTest, DisconnectingAndClearingKeepTheirPortsAndWeights)
{
    LogCapture log;
    XelcorObject* root = NewPlayable();
    XelcorObject* first = NewPlayable();
    XelcorObject* second = NewPlayable();
    ASSERT_TRUE(Calls::Playable_ConnectInternal::Invoke(first, root, -1, -1));
    ASSERT_TRUE(Calls::Playable_ConnectInternal::Invoke(second, root, -1, -1));
    Calls::Playable_SetInputWeightInternal::Invoke(root, 0, 0.5f);
    Calls::Playable_SetInputWeightInternal::Invoke(root, 0, -0.5f);
    EXPECT_EQ(Calls::Playable_GetInputWeightInternal::Invoke(root, 0), 0.5f);
    EXPECT_EQ(Calls::Playable_GetInputWeightInternal::Invoke(root, -1), -1.0f);
    EXPECT_EQ(Calls::Playable_GetInputWeightInternal::Invoke(root, 2), -1.0f);

    Calls::Playable_DisconnectInternal::Invoke(root, 0);
    EXPECT_EQ(Calls::Playable_get_inputCount::Invoke(root), 2);
    EXPECT_EQ(Calls::Playable_GetInputWeightInternal::Invoke(root, 0), 0.5f);
    EXPECT_EQ(Calls::Playable_GetInput::Invoke(root, 0), nullptr);
    EXPECT_EQ(Calls::Playable_GetOutput::Invoke(first, 0), nullptr);
    Calls::Playable_DisconnectInternal::Invoke(root, 2);
    EXPECT_TRUE(log.Contains("Attempt to disconnect invalid input (2)", kLogTypeError));
    Calls::Playable_DisconnectInternal::Invoke(nullptr, 0);

    Calls::Playable_ClearInputs::Invoke(root);
    EXPECT_EQ(Calls::Playable_get_inputCount::Invoke(root), 0);
    EXPECT_EQ(Calls::Playable_get_outputCount::Invoke(root), 1);
    EXPECT_EQ(Calls::Playable_GetOutput::Invoke(root, 0), nullptr);
    EXPECT_EQ(Calls::Playable_GetOutput::Invoke(second, 0), nullptr);
}

TEST_F(PlayableBindingTest, NeighbourListsAndArrays)
{
    XelcorObject* root = NewPlayable();
    XelcorObject* first = NewPlayable();
    ASSERT_TRUE(Calls::Playable_ConnectInternal::Invoke(first, root, -1, -1));
    ASSERT_TRUE(Calls::Playable_ConnectInternal::Invoke(nullptr, root, -1, -1));
    XelcorArray* inputs = Calls::Playable_GetInputs::Invoke(root);
    ASSERT_EQ(inputs->maxLength, 2u);
    auto* elements = reinterpret_cast<XelcorObject**>(reinterpret_cast<System::Array*>(inputs)->ElementAddress(0));
    EXPECT_EQ(elements[0], first);
    EXPECT_EQ(elements[1], nullptr);
    EXPECT_EQ(Calls::Playable_GetOutputs::Invoke(first)->maxLength, 1u);

    // A list with room keeps its array; its count and version follow the fill.
    PlayableList* list = PlayableList::New();
    for (int i = 0; i < 5; ++i)
        list->Add(nullptr);
    System::Array* before = reinterpret_cast<System::Array*>(list->_items);
    const int32_t version = list->_version;
    Calls::Playable_GetInputsInternal::Invoke(root, list);
    EXPECT_EQ(reinterpret_cast<System::Array*>(list->_items), before);
    EXPECT_EQ(list->get_Count(), 2);
    EXPECT_EQ(list->_version, version + 1);
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(list->get_Item(0)), first);
    Calls::Playable_GetOutputsInternal::Invoke(first, list);
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(list->get_Item(0)), root);

    EXPECT_EQ(RaisedBy([&] { Calls::Playable_GetInputsInternal::Invoke(root, nullptr); }).message,
              "The results list cannot be null");
}

TEST_F(PlayableBindingTest, AReleasedPlayableAnswersGetRefFromEveryCheckedCall)
{
    XelcorObject* playable = NewPlayable();
    Calls::Playable_ReleaseEnginePlayable::Invoke(playable);
    Calls::Playable_ReleaseEnginePlayable::Invoke(playable);  // nothing left to release
    const std::vector<std::function<void()>> checkedCalls = {
        [&] { Calls::Playable_GetUniqueIDInternal::Invoke(playable); },
        [&] { Calls::Playable_SetInputWeightInternal::Invoke(playable, 0, 1.0f); },
        [&] { Calls::Playable_GetInputWeightInternal::Invoke(playable, 0); },
        [&] { Calls::Playable_get_time::Invoke(playable); },
        [&] { Calls::Playable_set_time::Invoke(playable, 1.0); },
        [&] { Calls::Playable_get_state::Invoke(playable); },
        [&] { Calls::Playable_set_state::Invoke(playable, 0); },
        [&] { Calls::Playable_GetInput::Invoke(playable, 0); },
        [&] { Calls::Playable_GetInputs::Invoke(playable); },
        [&] { Calls::Playable_get_inputCount::Invoke(playable); },
        [&] { Calls::Playable_get_outputCount::Invoke(playable); },
        [&] { Calls::Playable_ClearInputs::Invoke(playable); },
        [&] { Calls::Playable_GetOutput::Invoke(playable, 0); },
        [&] { Calls::Playable_GetOutputs::Invoke(playable); },
        [&] { Calls::Playable_GetInputsInternal::Invoke(playable, PlayableList::New()); },
        [&] { Calls::Playable_GetOutputsInternal::Invoke(playable, PlayableList::New()); },
    };
    for (size_t i = 0; i < checkedCalls.size(); ++i)
    {
        const RaisedException raised = RaisedBy(checkedCalls[i]);
        EXPECT_EQ(raised.className, "NullReferenceException") << i;
        EXPECT_EQ(raised.message, "GetRef") << i;
    }
    // Connecting a released playable passes it on as none.
    XelcorObject* other = NewPlayable();
    EXPECT_TRUE(Calls::Playable_ConnectInternal::Invoke(playable, other, -1, -1));
    EXPECT_EQ(Calls::Playable_GetInput::Invoke(other, 0), nullptr);
}

TEST_F(PlayableBindingTest, TheManagedClassDecidesTheCallbacksAndWhereItMayBePrepared)
{
    XelcorObject* plain = NewPlayable<PlainPlayable>();
    XelcorObject* timed = NewPlayable<TimedPlayable>();
    XelcorObject* preparing = NewPlayable<PreparingPlayable>();
    EXPECT_EQ(NativeOf(plain).GetScriptMethodIndex(), -1);
    EXPECT_TRUE(NativeOf(plain).CanPrepareOffMainThread());
    EXPECT_GT(NativeOf(timed).GetScriptMethodIndex(), 0);
    EXPECT_FALSE(NativeOf(timed).CanPrepareOffMainThread());
    EXPECT_GT(NativeOf(preparing).GetScriptMethodIndex(), 0);
    // One entry per class: a second playable of a class shares it.
    EXPECT_EQ(NativeOf(NewPlayable<TimedPlayable>()).GetScriptMethodIndex(), NativeOf(timed).GetScriptMethodIndex());

    // A class without "OnSetTime" keeps its inputs' time; one without callbacks passes it on.
    ASSERT_TRUE(Calls::Playable_ConnectInternal::Invoke(timed, preparing, -1, -1));
    Calls::Playable_set_time::Invoke(preparing, 2.0);
    EXPECT_TRUE(TimedPlayable::s_Times.empty());
    XelcorObject* secondTimed = NewPlayable<TimedPlayable>();
    ASSERT_TRUE(Calls::Playable_ConnectInternal::Invoke(secondTimed, plain, -1, -1));
    Calls::Playable_set_time::Invoke(plain, 3.0);
    EXPECT_EQ(TimedPlayable::s_Times, (std::vector<float>{3.0f}));

    // The prepare callback runs with the binding's frame data.
    NativeOf(preparing).PrepareFrame(*[] {
        static kinetra::animation::FrameData frameData;
        frameData.m_UpdateId = 7;
        return &frameData;
    }());
    ASSERT_EQ(PreparingPlayable::s_PrepareThreads.size(), 1u);
    EXPECT_EQ(PreparingPlayable::s_LastUpdateId, 7);
}

TEST_F(PlayableBindingTest, AfterASceneChangeEveryManagedPlayableIsGone)
{
    XelcorObject* first = NewPlayable();
    XelcorObject* second = NewPlayable<TimedPlayable>();
    ASSERT_TRUE(Calls::Playable_ConnectInternal::Invoke(first, second, -1, -1));
    GetDirectorManager().ProcessStage(2);
    EXPECT_EQ(GetDirectorManager().GetLivePlayables().size(), 2u);
    XelcorObject* third = NewPlayable();  // created since the last stage
    GetGlobalCallbacks().previousScenesUnloaded.Invoke();
    EXPECT_TRUE(GetDirectorManager().GetLivePlayables().empty());
    for (XelcorObject* playable : {first, second, third})
        EXPECT_EQ(RaisedBy([&] { Calls::Playable_get_inputCount::Invoke(playable); }).message, "GetRef");
    EXPECT_EQ(GetDirectorManager().GetMethodIndex(xelcor::ClassOf<TimedPlayable*>()), 1);
}

TEST_F(PlayableBindingTest, SettingTheStateCallsTheClassesCallbackAndReachesTheInputs)
{
    XelcorObject* stateful = NewPlayable<StatefulPlayable>();
    XelcorObject* input = NewPlayable<StatefulPlayable>();
    XelcorObject* plain = NewPlayable<PlainPlayable>();
    ASSERT_TRUE(Calls::Playable_ConnectInternal::Invoke(input, stateful, -1, -1));
    Calls::Playable_set_state::Invoke(stateful, 0);
    EXPECT_EQ(StatefulPlayable::s_States, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(Calls::Playable_get_state::Invoke(stateful), 0);
    EXPECT_EQ(Calls::Playable_get_state::Invoke(input), 0);
    // A class without the callback keeps the state all the same.
    Calls::Playable_set_state::Invoke(plain, 0);
    EXPECT_EQ(Calls::Playable_get_state::Invoke(plain), 0);
    EXPECT_EQ(StatefulPlayable::s_States.size(), 2u);
}
}  // namespace
