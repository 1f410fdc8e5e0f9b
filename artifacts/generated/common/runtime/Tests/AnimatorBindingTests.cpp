// The animator's internal calls as scripts reach them through the managed Animator: the name
// hash against zlib, triggers set and reset by name with their warnings, the controller's
// wrapper and the null receiver.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Managed/EngineAPI/Components/Animator.h"
#include "Managed/EngineAPI/Components/AnimatorInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Playables/AnimatorControllerPlayable.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationClips/Tests/AnimatorFrameLoop.h"
#include "Runtime/AnimationClips/Tests/AnimatorTestControllers.h"
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/AnimationStateMachines/Controller/StateConstant.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayConstant.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/AnimatorBindingScripts.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace ManagedAnimatorCalls
{
// Puts the animator's internal calls in this namespace as wrapper types whose Invoke takes the
// receiver as an ordinary argument. That lets a test pass a null receiver without calling a member
// function through a null pointer.
ORVEX_ANIMATOR_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
// The reference value for the hash tests, computed by zlib over the UTF-8 bytes. The first
// argument, 0, is zlib's starting value for a new checksum.
uint32_t ZlibCrcOf(const std::string& bytes)
{
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

// Encodes one code point by hand, so the expected bytes do not come from the string conversion
// under test. Surrogates and values above 0x10FFFF are not checked here; the caller keeps them
// out.
void AppendUtf8(std::string& out, uint32_t codePoint)
{
    if (codePoint < 0x80)
        out += char(codePoint);
    else if (codePoint < 0x800)
    {
        // Two bytes: the lead byte takes the top five bits and the next one the low six. U+00E9
        // gives 0xC3 0xA9.
        out += char(0xC0 | (codePoint >> 6));
        out += char(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        // Three bytes carry four, six and six bits. U+20AC gives 0xE2 0x82 0xAC.
        out += char(0xE0 | (codePoint >> 12));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    }
    else
    {
        // Four bytes carry three, six, six and six bits. U+1F600 gives 0xF0 0x9F 0x98 0x80.
        out += char(0xF0 | (codePoint >> 18));
        out += char(0x80 | ((codePoint >> 12) & 0x3F));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    }
}

// Names of 1 to 24 code points from every UTF-8 length, without zero and without surrogates.
std::string RandomUtf8Name(std::mt19937& random)
{
    std::uniform_int_distribution<int> length(1, 24);
    // The encoded length is drawn first and the code point second, so each of the four lengths
    // turns up about equally often. One even draw over the whole range would give four-byte
    // characters over nine times in ten.
    std::uniform_int_distribution<int> width(0, 3);
    const uint32_t limits[] = {0x7F, 0x7FF, 0xFFFF, 0x10FFFF};
    // Index w selects a pair from the two tables: w = 1 gives 0x80 to 0x7FF, the two-byte range.
    // The first range starts at 1 because the names are passed on through c_str(), where a zero
    // byte would end them early.
    const uint32_t starts[] = {1, 0x80, 0x800, 0x10000};
    std::string name;
    for (int i = length(random); i > 0; --i)
    {
        const int w = width(random);
        uint32_t codePoint = std::uniform_int_distribution<uint32_t>(starts[w], limits[w])(random);
        // Surrogates are not valid in UTF-8. The replacement U+E000 also takes three bytes, so the
        // chosen encoded length stays the same.
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
            codePoint = 0xE000;
        AppendUtf8(name, codePoint);
    }
    return name;
}

TEST(AnimatorBindingHash, NullAndEmptyGiveZeroAndOtherNamesTheZlibCrc)
{
    // Null and the empty string both hash to 0, so a hash of 0 does not tell the two apart.
    EXPECT_EQ(OrvexEngine::Animator::StringToHash(nullptr), 0);
    EXPECT_EQ(OrvexEngine::Animator::StringToHash(Text("")), 0);
    // The managed hash is a signed integer. The cast lets values with the top bit set compare
    // equal to the unsigned checksum.
    EXPECT_EQ(uint32_t(OrvexEngine::Animator::StringToHash(Text("abc"))), 0x352441C2u);

    // Plain ASCII names hash straight from the managed text, in chunks; lengths around a chunk.
    for (size_t length : {1u, 63u, 64u, 65u, 128u, 200u})
    {
        // The characters run from '!' (33) to 'z' (122) and then repeat every 90. The
        // 200-character name wraps twice, and the whole name stays plain ASCII.
        std::string name;
        for (size_t i = 0; i < length; ++i)
            name += char('!' + i % 90);
        ASSERT_EQ(uint32_t(OrvexEngine::Animator::StringToHash(Text(name.c_str()))), ZlibCrcOf(name)) << name;
    }

    // The fixed seed makes a failing name come up again on the next run with the same standard
    // library.
    std::mt19937 random(108);
    for (int i = 0; i < 1000; ++i)
    {
        // Up to 24 code points of up to four bytes give names of at most 96 bytes. ASSERT stops at
        // the first mismatch and prints the name.
        const std::string name = RandomUtf8Name(random);
        ASSERT_EQ(uint32_t(OrvexEngine::Animator::StringToHash(Text(name.c_str()))), ZlibCrcOf(name)) << name;
    }
}

// An animator on a root object whose controller holds a bool "Ready", a trigger "Jump", a float
// "Speed" and a float "Curve" that its clip drives.
class AnimatorBindingTest : public BindingTest
{
protected:
    // Builds the animator and the controller but does not join them. Each test calls
    // LoadWithController first, because that is where the reference is set and the animator is
    // loaded.
    void SetUp() override
    {
        m_Root = Track(CreateGameObjectWithTransform("Animated"));
        std::string error;
        m_Animator = static_cast<Animator*>(AddComponent(*m_Root, Animator::kClassID, &error));
        // One hash serves both the clip's binding and the float parameter added below. This match
        // is what makes "Curve" a parameter controlled by a curve, and so one that a script may
        // not set.
        const uint32_t curve = Hash("Curve");
        m_Clip = NewDenseClip({{AnimatorParameterBinding(curve), {0.0f, 1.0f}}}, 1.0f, true);
        TestControllerBuilder builder;
        builder.AddParameter(Hash("Ready"), kinetra::animation::kBoolType);
        builder.AddParameter(Hash("Jump"), kinetra::animation::kTriggerType);
        builder.AddParameter(Hash("Speed"), kinetra::animation::kFloatType);
        builder.AddParameter(curve, kinetra::animation::kFloatType);
        builder.AddClip(m_Clip);
        builder.AddState(1, 0, true);
        m_Controller = builder.Finish();
    }
    // The base teardown runs while the controller and the clip still exist, since the animator
    // refers to them. They are destroyed here afterwards.
    void TearDown() override
    {
        BindingTest::TearDown();
        DestroyTestObject(m_Controller);
        DestroyTestObject(m_Clip);
    }

    static uint32_t Hash(const char* name) { return uint32_t(Animator::StringToHash(name)); }

    // The reference goes in before AfterLoad so that loading already sees it. With false the
    // animator loads with a null reference, the case in which triggers must stay silent.
    void LoadWithController(bool withController)
    {
        m_Animator->SetControllerReference(withController ? PPtr<RuntimeAnimatorController>(m_Controller)
                                                          : PPtr<RuntimeAnimatorController>());
        m_Animator->AfterLoad(kAfterLoadFromFile);
    }

    OrvexEngine::Animator* Managed() { return ManagedOf<OrvexEngine::Animator>(m_Animator); }

    // Reads the parameter from the native playable, not through the managed API under test. A
    // failed read would also return false, so the status of 1 is checked separately.
    bool BoolOf(const char* name)
    {
        bool value = false;
        EXPECT_EQ(m_Animator->GetControllerPlayable()->GetBool(Hash(name), value), 1) << name;
        return value;
    }
    float FloatOf(const char* name)
    {
        // Starts at -1 so that a read which writes nothing cannot pass for the expected 0.
        float value = -1.0f;
        EXPECT_EQ(m_Animator->GetControllerPlayable()->GetFloat(Hash(name), value), 1) << name;
        return value;
    }

    AnimatorFrameLoop m_Loop{1};
    GameObject* m_Root = nullptr;
    Animator* m_Animator = nullptr;
    AnimationClip* m_Clip = nullptr;
    AnimatorController* m_Controller = nullptr;
};

// Walks one name through each outcome of SetTrigger: accepted for a bool or a trigger, refused for
// a float, an unknown name, a curve-driven parameter and a null name.
TEST_F(AnimatorBindingTest, SetTriggerSetsBoolsAndTriggersAndWarnsWithTheNameOtherwise)
{
    LoadWithController(true);
    ASSERT_NE(m_Animator->GetControllerPlayable(), nullptr);
    struct Case
    {
        const char* name;
        // Null means the call must log nothing at all; otherwise this exact warning has to appear.
        const char* warning;
    };
    const Case cases[] = {
        {"Ready", nullptr},
        {"Jump", nullptr},
        {"Speed", "Parameter type 'Speed' does not match."},
        {"Nope", "Parameter 'Nope' does not exist."},
        {"Curve", "Parameter 'Curve' is controlled by a curve."},
        {nullptr, "Parameter '' does not exist."},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case keeps a warning from an earlier name from satisfying a later
        // one.
        LogCapture log;
        // The null name is passed on as a null managed string, and the expected warning shows it
        // as an empty name.
        Managed()->SetTrigger(c.name != nullptr ? Text(c.name) : nullptr);
        if (c.warning == nullptr)
            EXPECT_EQ(log.Count(), 0u) << c.name;
        else
            EXPECT_TRUE(log.Contains(c.warning, kLogTypeWarning)) << c.warning;
    }
    // "Ready" is a plain bool, so this shows that SetTrigger sets bools too and not only triggers.
    EXPECT_TRUE(BoolOf("Ready"));
    EXPECT_TRUE(BoolOf("Jump"));
    EXPECT_EQ(FloatOf("Speed"), 0.0f) << "a refused trigger changes nothing";
}

TEST_F(AnimatorBindingTest, ResetTriggerClearsASetTrigger)
{
    LoadWithController(true);
    Managed()->SetTrigger(Text("Jump"));
    ASSERT_TRUE(BoolOf("Jump"));
    // The capture starts after the set trigger is confirmed, so it covers only the two resets.
    LogCapture log;
    Managed()->ResetTrigger(Text("Jump"));
    EXPECT_FALSE(BoolOf("Jump"));
    Managed()->ResetTrigger(Text("Nope"));
    EXPECT_TRUE(log.Contains("Parameter 'Nope' does not exist.", kLogTypeWarning));
}

// Having no controller is a quiet state: even a name that would otherwise be looked up gives no
// warning, and the controller property reads as null.
TEST_F(AnimatorBindingTest, WithoutAControllerTriggersDoNothingAndPostNothing)
{
    LoadWithController(false);
    LogCapture log;
    Managed()->SetTrigger(Text("Jump"));
    Managed()->ResetTrigger(Text("Jump"));
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(Managed()->get_runtimeAnimatorController(), nullptr);
}

// Checks the link in both directions: the wrapper leads to the native controller, and the
// controller leads back to the same wrapper, so scripts may compare controllers by reference.
TEST_F(AnimatorBindingTest, TheControllerIsItsWrapper)
{
    LoadWithController(true);
    XelcorObject* controller = reinterpret_cast<XelcorObject*>(Managed()->get_runtimeAnimatorController());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(GetNativePointerFromManagedObject(controller), static_cast<void*>(m_Controller));
    EXPECT_EQ(controller, WrapperOf(m_Controller));
}

TEST_F(AnimatorBindingTest, NullOrDeadReceiversRaiseNullReferenceException)
{
    using namespace ManagedAnimatorCalls;
    LoadWithController(true);
    // The wrapper is fetched before the destruction, because Managed() goes through m_Animator,
    // which is gone afterwards. What remains is a managed object that is not null but has no
    // living native animator.
    OrvexEngine::Animator* dead = Managed();
    DestroyObjectImmediate(m_Root, true);
    XelcorString* name = reinterpret_cast<XelcorString*>(Text("Jump"));
    // Two receivers times three calls give six checks. A null receiver and one whose native object
    // is destroyed must raise the same exception.
    for (XelcorObject* receiver : {static_cast<XelcorObject*>(nullptr), reinterpret_cast<XelcorObject*>(dead)})
    {
        for (const auto& call : std::vector<std::function<void()>>{
                 [&] { Animator_SetTriggerString::Invoke(receiver, name); },
                 [&] { Animator_ResetTriggerString::Invoke(receiver, name); },
                 [&] { Animator_get_runtimeAnimatorController::Invoke(receiver); },
             })
            EXPECT_EQ(RaisedBy(call).className, "NullReferenceException");
    }
}

// A root with an Animator over a child "Cube": Idle holds the cube at y 0, Jump (entered on the
// trigger "Jump" by a transition of duration 0) moves it from 0 to 1 over 1 s.
class AnimatorJumpTest : public BindingTest
{
protected:
    // The order matters here. The watcher needs its script class before it is attached to the
    // state, the shared records are cleared before the first frame, and the controller is finished
    // before the animator loads it.
    void SetUp() override
    {
        m_Root = Track(CreateGameObjectWithTransform("Root"));
        // The child's name must equal the path in the position binding below; otherwise the clips
        // would not move it.
        m_Cube = GetTransformOf(*NewGameObject("Cube", GetTransformOf(*m_Root)));
        std::string error;
        m_Animator = static_cast<Animator*>(AddComponent(*m_Root, Animator::kClassID, &error));
        const GenericBinding position = PositionBinding("Cube");
        // The three curves are x, y and z of the same position. Idle holds them all at 0, and in
        // the jump clip only the second one, y, rises from 0 to 1.
        m_Idle = NewDenseClip({{position, {0.0f, 0.0f}}, {position, {0.0f, 0.0f}}, {position, {0.0f, 0.0f}}}, 1.0f, true);
        m_Jump = NewDenseClip({{position, {0.0f, 0.0f}}, {position, {0.0f, 1.0f}}, {position, {0.0f, 0.0f}}}, 1.0f, false);
        ::AnimationEvent middle;
        // Half way through the clip of 1 s. The function name below has to match the method name
        // that EventCatcher registers.
        middle.time = 0.5f;
        middle.functionName = "OnJumpMiddle";
        m_Jump->GetEvents().push_back(middle);
        TestControllerBuilder builder;
        // The same hash names both the trigger parameter and the jump state, which is why the
        // watcher's check for "Jump" succeeds on that state.
        const uint32_t trigger = uint32_t(Animator::StringToHash("Jump"));
        builder.AddParameter(trigger, kinetra::animation::kTriggerType);
        builder.AddClip(m_Idle);
        builder.AddClip(m_Jump);
        // The second argument is the clip's index in the order of the AddClip calls, so 0 is the
        // idle clip and 1 the jump clip.
        kinetra::animation::StateConstant* idle = builder.AddState(uint32_t(Animator::StringToHash("Idle")), 0, true);
        kinetra::animation::StateConstant* jump = builder.AddState(trigger, 1, false);
        const uint32_t land = uint32_t(Animator::StringToHash("Land"));
        builder.AddParameter(land, kinetra::animation::kTriggerType);
        // The target is given by state index: 1 is the jump and 0 below is idle. With a duration
        // of 0 there is no blend, so the cube follows one clip at a time and its height can be
        // predicted.
        builder.AddTransition(idle, 1, 0.0f, {OnTrigger(trigger)});
        builder.AddTransition(jump, 0, 0.0f, {OnTrigger(land)});
        m_Watcher = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The class name comes from a virtual method, so a derived fixture swaps the behaviour and
        // keeps the rest of this setup.
        m_Watcher->SetScriptClass(FindScriptingClass("EngineBindingsFixture.dll", "AnimatorBindingScript", WatcherClass()),
                                  nullptr);
        // Attached to the jump state only, so the watcher records nothing while the animator
        // idles.
        builder.AddBehaviour(jump->m_FullPathID, m_Watcher);
        // These records outlive a test. Lines or a dispose flag left by an earlier test would
        // otherwise spoil the counts in the next one.
        AnimatorBindingScript::Calls().clear();
        AnimatorBindingScript::DisposesPlayables() = false;
        AnimatorBindingScript::LastPlayable() = nullptr;
        m_Controller = builder.Finish();
        m_Animator->SetControllerReference(PPtr<RuntimeAnimatorController>(m_Controller));
        m_Animator->AfterLoad(kAfterLoadFromFile);
        // One frame up front settles the animator in Idle, so each test begins with the cube at y
        // 0.
        m_Loop.Frame(0.1);
    }
    // The controller, clips and watcher are destroyed only after the base teardown, because the
    // animator and its controller refer to them.
    void TearDown() override
    {
        BindingTest::TearDown();
        DestroyTestObject(m_Controller);
        DestroyTestObject(m_Jump);
        DestroyTestObject(m_Idle);
        DestroyTestObject(m_Watcher);
    }

    // Overriding this works because the test framework calls SetUp after the fixture is fully
    // constructed.
    virtual const char* WatcherClass() const { return "JumpWatcher"; }

    // A condition that holds while the given parameter is set. The parameter is identified by its
    // name hash.
    static kinetra::animation::ConditionConstant OnTrigger(uint32_t trigger)
    {
        kinetra::animation::ConditionConstant condition;
        condition.m_ConditionMode = kinetra::animation::kConditionIf;
        condition.m_EventID = trigger;
        return condition;
    }

    OrvexEngine::Animator* Managed() { return ManagedOf<OrvexEngine::Animator>(m_Animator); }
    float CubeY() const { return m_Cube->GetLocalPosition().y; }

    AnimatorFrameLoop m_Loop{1};
    GameObject* m_Root = nullptr;
    Transform* m_Cube = nullptr;
    Animator* m_Animator = nullptr;
    AnimationClip* m_Idle = nullptr;
    AnimationClip* m_Jump = nullptr;
    AnimatorController* m_Controller = nullptr;
    MonoBehaviour* m_Watcher = nullptr;
};

TEST_F(AnimatorJumpTest, ATriggerFromAScriptStartsTheJumpAndTheCubeFollowsItsClip)
{
    ASSERT_EQ(CubeY(), 0.0f);
    Managed()->SetTrigger(Text("Jump"));
    m_Loop.Frame(0.1);
    // The frame that takes the transition may spend anything from none to all of its 0.1 s in the
    // jump, so the first height is only bounded, between 0 and 0.1.
    float previous = CubeY();
    EXPECT_GE(previous, 0.0f);
    EXPECT_LE(previous, 0.1f + 1e-4f);
    // From here each frame of 0.1 s must lift the cube by 0.1. After five frames it is at most at
    // 0.6, well before the clip's end at 1.
    for (int frame = 0; frame < 5; ++frame)
    {
        m_Loop.Frame(0.1);
        EXPECT_NEAR(CubeY() - previous, 0.1f, 1e-4f) << "frame " << frame;
        previous = CubeY();
    }
}

// No frame runs between the set and the reset, so the transition must not see the trigger. Four
// frames give a wrongly started jump time to show.
TEST_F(AnimatorJumpTest, AResetInTheSameUpdateKeepsTheCubeIdle)
{
    Managed()->SetTrigger(Text("Jump"));
    Managed()->ResetTrigger(Text("Jump"));
    for (int frame = 0; frame < 4; ++frame)
    {
        m_Loop.Frame(0.1);
        EXPECT_EQ(CubeY(), 0.0f) << "frame " << frame;
    }
}

TEST_F(AnimatorJumpTest, RefusedNamesWarnAndLeaveTheStateAlone)
{
    LogCapture log;
    // "Jmp" is a name the controller does not have; the null name after it takes the same path and
    // is reported as empty.
    Managed()->SetTrigger(Text("Jmp"));
    Managed()->SetTrigger(nullptr);
    EXPECT_TRUE(log.Contains("Parameter 'Jmp' does not exist.", kLogTypeWarning));
    EXPECT_TRUE(log.Contains("Parameter '' does not exist.", kLogTypeWarning));
    for (int frame = 0; frame < 3; ++frame)
        m_Loop.Frame(0.1);
    EXPECT_EQ(CubeY(), 0.0f);
}

TEST_F(AnimatorJumpTest, TheJumpStatesBehaviourSeesEntryByNameEachUpdateAndTheExit)
{
    Managed()->SetTrigger(Text("Jump"));
    // The first frame enters the state and the next two update it, which is where the lower bound
    // of two updates further down comes from.
    for (int frame = 0; frame < 3; ++frame)
        m_Loop.Frame(0.1);
    // "Land" triggers the way back to Idle. The two frames after it leave time for the exit
    // message to arrive.
    Managed()->SetTrigger(Text("Land"));
    m_Loop.Frame(0.1);
    m_Loop.Frame(0.1);
    const std::vector<std::string>& calls = AnimatorBindingScript::Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "OnStateEnter Jump once layer 0 controlled");
    // Counts lines equal to the first one, so entering the state must be reported exactly once.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), calls.front()), 1);
    // The four-argument form is the one chosen for updates, handed the animator's playable.
    const auto updates = std::count(calls.begin(), calls.end(), "OnStateUpdate with playable");
    EXPECT_GE(updates, 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnStateUpdate without playable"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnStateExit"), 1);
    // The exit has to be the final line: no update may follow once the state has been left.
    EXPECT_EQ(calls.back(), "OnStateExit");
}

TEST_F(AnimatorJumpTest, TheHandedPlayableIsOneObjectOfTheAnimatorsOwnNode)
{
    Managed()->SetTrigger(Text("Jump"));
    // The frame that enters the state sends its enter; updates follow from the next.
    m_Loop.Frame(0.1);
    // The second frame is needed because the last playable is recorded only by an update, and the
    // entering frame sends none.
    m_Loop.Frame(0.1);
    OrvexEngine::Experimental::Director::AnimatorControllerPlayable* first = AnimatorBindingScript::LastPlayable();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->uniqueId, 0);
    // The cast to the base type comes before the cast to void*, because a base subobject may lie
    // at another address than the whole object, and void* pointers compare by plain address.
    EXPECT_EQ(first->nativePlayable, static_cast<void*>(static_cast<kinetra::animation::Playable*>(m_Animator->GetControllerPlayable())));
    m_Loop.Frame(0.1);
    // A later update hands over the same managed object, not a new one for each call.
    EXPECT_EQ(AnimatorBindingScript::LastPlayable(), first);
    // The node goes with its animator; the object it lent answers as released.
    DestroyObjectImmediate(m_Animator, false);
    // Cleared so that nothing in the fixture reaches the destroyed animator through this pointer.
    m_Animator = nullptr;
    EXPECT_EQ(first->nativePlayable, nullptr);
    EXPECT_FALSE(first->IsValid());
}

TEST_F(AnimatorJumpTest, DisposingTheHandedPlayableDetachesItAndTheAnimatorPlaysOn)
{
    // Switched on before the trigger, so the watcher already disposes the playable of its first
    // update.
    AnimatorBindingScript::DisposesPlayables() = true;
    Managed()->SetTrigger(Text("Jump"));
    m_Loop.Frame(0.1);
    m_Loop.Frame(0.1);
    OrvexEngine::Experimental::Director::AnimatorControllerPlayable* disposed = AnimatorBindingScript::LastPlayable();
    ASSERT_NE(disposed, nullptr);
    // The watcher stored the pointer before disposing it, so this looks at the disposed object
    // itself.
    EXPECT_FALSE(disposed->IsValid());
    float previous = CubeY();
    // Stops once the cube is at 0.85 or above, because a further step of 0.1 could run into the
    // clip's end at 1 and come out shorter. The limit of ten frames ends the loop if the cube
    // stands still.
    for (int frame = 0; frame < 10 && previous < 0.85f; ++frame)
    {
        m_Loop.Frame(0.1);
        EXPECT_NEAR(CubeY() - previous, 0.1f, 1e-4f) << "frame " << frame;
        previous = CubeY();
    }
    // Each update after a disposal is handed a fresh object of the same node.
    EXPECT_NE(AnimatorBindingScript::LastPlayable(), disposed);
    // Disposing must not cost the script its next playable: every recorded update still had a
    // valid one.
    EXPECT_EQ(std::count(AnimatorBindingScript::Calls().begin(), AnimatorBindingScript::Calls().end(),
                         "OnStateUpdate without playable"),
              0);
}

// Reuses the whole jump setup with another behaviour class. Only the tests written for this
// fixture run on it; those of the base fixture are not repeated.
class AnimatorMismatchedMessageTest : public AnimatorJumpTest
{
protected:
    const char* WatcherClass() const override { return "FiveArgumentWatcher"; }
};

TEST_F(AnimatorMismatchedMessageTest, AMessageOfFiveParametersIsNeverCalledWhileTheRightOneOnTheClassIs)
{
    Managed()->SetTrigger(Text("Jump"));
    m_Loop.Frame(0.1);
    Managed()->SetTrigger(Text("Land"));
    m_Loop.Frame(0.1);
    m_Loop.Frame(0.1);
    const std::vector<std::string>& calls = AnimatorBindingScript::Calls();
    // The zero count alone would also hold if the class were not bound at all. The exit counted
    // below shows that it is bound and that only the five-parameter method is passed over.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnStateEnter with five"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnStateExit"), 1);
}

TEST_F(AnimatorJumpTest, AnEventOfTheJumpClipHandsItsScriptTheStateAndClipItFiredIn)
{
    std::string error;
    // The catcher sits on the root, the object that carries the animator, since that is where the
    // clip's event looks for its method.
    auto* catcher = static_cast<MonoBehaviour*>(AddComponent(*m_Root, MonoBehaviour::kClassID, &error));
    ASSERT_NE(catcher, nullptr) << error;
    catcher->SetScriptClass(FindScriptingClass("EngineBindingsFixture.dll", "AnimatorBindingScript", "EventCatcher"),
                            nullptr);
    Managed()->SetTrigger(Text("Jump"));
    // Twelve frames make 1.2 s, which passes the event at 0.5 s and the end of the clip. The count
    // of one below therefore also shows that the event does not fire again.
    for (int frame = 0; frame < 12; ++frame)
        m_Loop.Frame(0.1);
    const std::string expected = "OnJumpMiddle by animator in Jump clip " + std::to_string(m_Jump->GetInstanceID()) +
                                 " weight " + std::to_string(1.0f);
    const std::vector<std::string>& calls = AnimatorBindingScript::Calls();
    // rfind with position 0 matches only at the start of the line, so this counts every
    // OnJumpMiddle call whatever it saw. The search below then asks for the exact text.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.rfind("OnJumpMiddle", 0) == 0; }),
              1);
    EXPECT_NE(std::find(calls.begin(), calls.end(), expected), calls.end());
}
}  // namespace
