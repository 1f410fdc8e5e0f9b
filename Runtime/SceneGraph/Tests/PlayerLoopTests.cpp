/*
 * Drives PlayerLoop with recording callbacks and checks what it calls, in which order and how
 * often. The hooks and frame services that a test fills in append a name to one shared trace,
 * while plain globals supply the answers the loop asks for, such as the vertical sync count or the
 * fixed steps still to run. A test sets those globals, runs a frame, then compares the whole
 * trace, counts an entry or looks at its neighbours. The hook and service tables are process-wide,
 * so the fixture saves and empties them before a test and puts them back afterwards.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Modules/IAudio.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Player/PlayerLoop.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A function-local static is built on first use and can be reached from captureless lambdas and
// plain functions, which hold no test state. It keeps growing from frame to frame, so a test that
// needs counts for a single frame clears it first.
std::vector<std::string>& LoopTrace()
{
    static std::vector<std::string> trace;
    return trace;
}

// A hook gets no argument that would tell it which slot it fills, so each slot has its own
// instantiation and the template index picks the name to record.
template <int Index>
void RecordLoopHook()
{
    // The position in this table is the index used in FillEveryHook: 7 is "PhysicsStep", and the
    // range runs from 0 to 29. A name inserted in the middle shifts those after it, so the indices
    // there have to move along.
    static const char* const kNames[] = {
        "FrameStart", "AfterPreloading", "CanvasEarlyUpdate", "BeforeFixedUpdates", "FixedStepBegin",
        "FirstFixedStep", "AfterFixedBehaviours", "PhysicsStep", "Physics2DStep", "AfterPhysicsStep",
        "AfterFixedUpdates", "Physics2DAfterFixedUpdates", "BeforeUpdate", "BeforeBehaviourUpdate",
        "AfterBehaviourUpdate", "AfterDelayedCalls", "AfterDelayedCallsLate", "BeforeLateUpdate", "AfterLateUpdate",
        "CanvasLateUpdate", "CanvasWillRender", "AfterAudioUpdate", "BeforeRenderSync", "ParticleUpdate",
        "GlobalIlluminationUpdate", "BeforeRenderDirector", "CanvasBeforeRender", "CanvasAfterJobs",
        "BeforeRendering", "AfterRendering"};
    LoopTrace().push_back(kNames[Index]);
}

// These two hooks receive the display number and put it in the entry, so a call for display 1
// would not match the expected "DisplayCanvasRender 0".
void RecordDisplayCanvas(int display) { LoopTrace().push_back("DisplayCanvasRender " + std::to_string(display)); }
void RecordDisplayGUI(int display) { LoopTrace().push_back("DisplayGUIRender " + std::to_string(display)); }

// Fixed steps left to grant. A frame uses them up, so the next frame gets none unless the test
// sets the number again.
int gGrantedFixedSteps = 0;
// Answers whether another fixed step is due and pays for each yes from the budget. With 3 it says
// true three times and then false, and that false is what lets the frame move on from its fixed
// steps.
bool GrantFixedStep()
{
    if (gGrantedFixedSteps == 0)
        return false;
    --gGrantedFixedSteps;
    return true;
}

// The service lambdas read these when they are called, not when they are installed, so a test may
// change them between frames without filling the services again.
int gVSyncCount = 0;
float gRefreshRate = 60.0f;
// What the loop last passed to startTimeFrame. SetUp does not reset this pair, so a test has to
// run a frame before reading it.
float gTimeFrameRate = 0.0f;
int gTimeSyncRate = -1;
bool gUsesMouseEvents = false;
// Becomes the return value of sendMouseEvents, where true tells the loop that an exception escaped
// the call.
bool gMouseEventThrows = false;
int gUnhandledExceptions = 0;

// Slot and index must agree with the name table. A swapped index here would look like a wrong call
// order in the loop, so check this list first when the full-frame test fails by two exchanged
// names.
void FillEveryHook()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.FrameStart = &RecordLoopHook<0>;
    hooks.AfterPreloading = &RecordLoopHook<1>;
    hooks.CanvasEarlyUpdate = &RecordLoopHook<2>;
    hooks.BeforeFixedUpdates = &RecordLoopHook<3>;
    hooks.FixedStepBegin = &RecordLoopHook<4>;
    hooks.FirstFixedStep = &RecordLoopHook<5>;
    hooks.AfterFixedBehaviours = &RecordLoopHook<6>;
    hooks.PhysicsStep = &RecordLoopHook<7>;
    hooks.Physics2DStep = &RecordLoopHook<8>;
    hooks.AfterPhysicsStep = &RecordLoopHook<9>;
    hooks.AfterFixedUpdates = &RecordLoopHook<10>;
    hooks.Physics2DAfterFixedUpdates = &RecordLoopHook<11>;
    hooks.BeforeUpdate = &RecordLoopHook<12>;
    hooks.BeforeBehaviourUpdate = &RecordLoopHook<13>;
    hooks.AfterBehaviourUpdate = &RecordLoopHook<14>;
    hooks.AfterDelayedCalls = &RecordLoopHook<15>;
    hooks.AfterDelayedCallsLate = &RecordLoopHook<16>;
    hooks.BeforeLateUpdate = &RecordLoopHook<17>;
    hooks.AfterLateUpdate = &RecordLoopHook<18>;
    hooks.CanvasLateUpdate = &RecordLoopHook<19>;
    hooks.CanvasWillRender = &RecordLoopHook<20>;
    hooks.AfterAudioUpdate = &RecordLoopHook<21>;
    hooks.BeforeRenderSync = &RecordLoopHook<22>;
    hooks.ParticleUpdate = &RecordLoopHook<23>;
    hooks.GlobalIlluminationUpdate = &RecordLoopHook<24>;
    hooks.BeforeRenderDirector = &RecordLoopHook<25>;
    hooks.CanvasBeforeRender = &RecordLoopHook<26>;
    hooks.CanvasAfterJobs = &RecordLoopHook<27>;
    hooks.BeforeRendering = &RecordLoopHook<28>;
    hooks.AfterRendering = &RecordLoopHook<29>;
    hooks.DisplayCanvasRender = &RecordDisplayCanvas;
    hooks.DisplayGUIRender = &RecordDisplayGUI;
}

// Leaves stepAsyncUploads and graphicsDeviceValid as SetUp made them; the tests concerned with
// those install their own.
void FillRecordingServices()
{
    PlayerFrameServices& services = GetPlayerFrameServices();
    services.qualityVSyncCount = [] { return gVSyncCount; };
    services.screenRefreshRate = [] { return gRefreshRate; };
    // The rates go to globals and not into the entry, so the order tests do not depend on the pace
    // and the pace test can compare the float with a tolerance.
    services.startTimeFrame = [](float rate, int syncRate) {
        gTimeFrameRate = rate;
        gTimeSyncRate = syncRate;
        LoopTrace().push_back("time");
    };
    services.stepFixedTime = &GrantFixedStep;
    services.inputUpdate = [] { LoopTrace().push_back("input"); };
    // The loop calls this several times in a frame with different masks, so the mask is part of
    // the entry. The full-frame test expects 4, 1, 2, 2 and 32, in that order.
    services.delayedCallUpdate = [](int mask) { LoopTrace().push_back("delayed " + std::to_string(mask)); };
    services.fixedBehaviourUpdate = [] { LoopTrace().push_back("fixed behaviours"); };
    services.behaviourUpdate = [] { LoopTrace().push_back("behaviours"); };
    services.lateBehaviourUpdate = [] { LoopTrace().push_back("late behaviours"); };
    services.usesOnMouseEvents = [] { return gUsesMouseEvents; };
    services.sendMouseEvents = [](int32_t argument) {
        LoopTrace().push_back("mouse " + std::to_string(argument));
        return gMouseEventThrows;
    };
    services.presentFrame = [] { LoopTrace().push_back("present"); };
    services.inputNextFrame = [] { LoopTrace().push_back("input next frame"); };
    services.beginDynamicGeometryFrame = [] { LoopTrace().push_back("dynamic geometry frame"); };
    services.endDynamicGeometryFrame = [] { LoopTrace().push_back("dynamic geometry frame end"); };
    services.drainSocialCallbacks = [] { LoopTrace().push_back("social callbacks"); };
}

class PlayerLoopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Taken before the tables are emptied, so that TearDown can restore whatever was installed
        // when the test began.
        m_SavedHooks = GetPlayerLoopHooks();
        m_SavedServices = GetPlayerFrameServices();
        // Fresh tables stand for a player without modules or managers. A test fills in what it
        // needs, and the loop has to cope with the rest being absent.
        GetPlayerLoopHooks() = PlayerLoopHooks{};
        GetPlayerFrameServices() = PlayerFrameServices{};
        LoopTrace().clear();
        gGrantedFixedSteps = 0;
        gVSyncCount = 0;
        gRefreshRate = 60.0f;
        gUsesMouseEvents = false;
        gMouseEventThrows = false;
        gUnhandledExceptions = 0;
        // The target rate lives outside the two tables and would carry over from an earlier test;
        // -1 means no target.
        SetTargetFrameRate(-1);
    }
    void TearDown() override
    {
        GetPlayerLoopHooks() = m_SavedHooks;
        GetPlayerFrameServices() = m_SavedServices;
        SetTargetFrameRate(-1);
        // These are global settings outside the saved tables, so they need their own reset. SetUp
        // does not touch them: a test that expects forwarding to be on relies on this line having
        // run after the test before it.
        SetForwardScriptExceptions(true);
        SetUnhandledScriptExceptionFunction(nullptr);
    }

    // Compares whole entries, so counting "dynamic geometry frame" does not pick up "dynamic
    // geometry frame end".
    size_t CountInTrace(const std::string& entry) const
    {
        size_t count = 0;
        for (const std::string& traced : LoopTrace())
            count += traced == entry ? 1 : 0;
        return count;
    }

    PlayerLoopHooks m_SavedHooks;
    PlayerFrameServices m_SavedServices;
};
}  // namespace

TEST_F(PlayerLoopTest, OneFrameVisitsEveryHookPointAndManagerInFrameOrder)
{
    FillEveryHook();
    FillRecordingServices();
    // Mouse events and one granted step bring the conditional parts of the frame, "mouse 1" and
    // the fixed-step block, into the trace.
    gUsesMouseEvents = true;
    gGrantedFixedSteps = 1;
    PlayerLoop();

    // The whole vector is compared, so a missing, extra or moved entry fails. Two names appear
    // twice: "delayed 2" follows both the behaviour update and the late update, and
    // "CanvasEarlyUpdate" comes back after the second of these. "AfterAudioUpdate" is expected
    // although this test installs no audio module.
    const std::vector<std::string> expected = {
        "time", "dynamic geometry frame", "FrameStart", "AfterPreloading", "CanvasEarlyUpdate", "input", "delayed 4", "BeforeFixedUpdates",
        "FixedStepBegin", "FirstFixedStep", "fixed behaviours", "AfterFixedBehaviours", "PhysicsStep",
        "Physics2DStep", "AfterPhysicsStep", "delayed 1", "AfterFixedUpdates", "Physics2DAfterFixedUpdates",
        "BeforeUpdate", "mouse 1", "BeforeBehaviourUpdate", "behaviours", "AfterBehaviourUpdate", "delayed 2",
        "AfterDelayedCalls", "AfterDelayedCallsLate", "BeforeLateUpdate", "late behaviours", "AfterLateUpdate",
        "delayed 2", "CanvasEarlyUpdate", "CanvasLateUpdate", "CanvasWillRender", "AfterAudioUpdate",
        "BeforeRenderSync", "ParticleUpdate", "GlobalIlluminationUpdate", "BeforeRenderDirector",
        "CanvasBeforeRender", "CanvasAfterJobs", "BeforeRendering", "DisplayCanvasRender 0", "DisplayGUIRender 0",
        "delayed 32", "AfterRendering", "present", "input next frame", "dynamic geometry frame end",
        "social callbacks"};
    EXPECT_EQ(LoopTrace(), expected);
}

TEST_F(PlayerLoopTest, TheAsyncUploadsStepRightAfterThePaceBeforeTheFrameStarts)
{
    FillEveryHook();
    FillRecordingServices();
    GetPlayerFrameServices().stepAsyncUploads = [] { LoopTrace().push_back("uploads"); };
    PlayerLoop();
    // Stops the test here if the trace is too short, since the lines below index up to 3.
    ASSERT_GE(LoopTrace().size(), 4u);
    EXPECT_EQ(LoopTrace()[0], "time");
    EXPECT_EQ(LoopTrace()[1], "uploads");
    EXPECT_EQ(LoopTrace()[2], "dynamic geometry frame");
    EXPECT_EQ(LoopTrace()[3], "FrameStart");
    EXPECT_EQ(CountInTrace("uploads"), 1u);
}

TEST_F(PlayerLoopTest, GrantedFixedStepsRunTheFixedWorkThatManyTimes)
{
    FillEveryHook();
    FillRecordingServices();
    // The first-step count has its own column because that hook does not scale with the steps:
    // three steps give three "PhysicsStep" entries but one "FirstFixedStep", and no step gives
    // none.
    struct Case
    {
        int granted;
        size_t firstStepHooks;
    };
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{3, 1}})
    {
        LoopTrace().clear();
        gGrantedFixedSteps = c.granted;
        PlayerLoop();
        SCOPED_TRACE(c.granted);
        EXPECT_EQ(CountInTrace("FirstFixedStep"), c.firstStepHooks);
        for (const char* perStep : {"FixedStepBegin", "fixed behaviours", "AfterFixedBehaviours", "PhysicsStep",
                                    "Physics2DStep", "AfterPhysicsStep", "delayed 1"})
            EXPECT_EQ(CountInTrace(perStep), size_t(c.granted)) << perStep;
        // The cases run one after another on the same process-wide count, so 3 after 1 also shows
        // that it belongs to the last frame and is not a running total, which would be 4.
        EXPECT_EQ(GetLastFrameFixedStepCount(), c.granted);
        // Once per frame whatever the step count.
        EXPECT_EQ(CountInTrace("AfterFixedUpdates"), 1u);
    }
}

TEST_F(PlayerLoopTest, NoManagedMouseCallWhenTheBuildDoesNotUseMouseEvents)
{
    FillRecordingServices();
    gUsesMouseEvents = false;
    PlayerLoop();
    EXPECT_EQ(CountInTrace("mouse 1"), 0u);
    EXPECT_EQ(CountInTrace("behaviours"), 1u);
}

// The mouse call reports an exception in both frames, and just the forwarding switch differs. The
// first frame needs forwarding to be on already.
TEST_F(PlayerLoopTest, AnEscapedMouseEventExceptionIsForwardedOnlyWhileForwardingIsOn)
{
    FillRecordingServices();
    gUsesMouseEvents = true;
    gMouseEventThrows = true;
    SetUnhandledScriptExceptionFunction([] { ++gUnhandledExceptions; });

    PlayerLoop();
    EXPECT_EQ(gUnhandledExceptions, 1);

    SetForwardScriptExceptions(false);
    // Restricts the trace to the second frame. The exception counter is left alone on purpose:
    // staying at 1 means the second exception was not forwarded.
    LoopTrace().clear();
    PlayerLoop();
    EXPECT_EQ(gUnhandledExceptions, 1);
    // The frame carries on after the exception.
    EXPECT_EQ(CountInTrace("behaviours"), 1u);
    EXPECT_EQ(CountInTrace("present"), 1u);
}

// No service can grant a fixed step here, so the frame must finish by itself and report zero
// steps.
TEST_F(PlayerLoopTest, AFrameWithoutAnyModuleOrManagerStillCompletes)
{
    PlayerLoop();
    EXPECT_EQ(GetLastFrameFixedStepCount(), 0);
}

TEST_F(PlayerLoopTest, FrameRateForTimeFollowsVerticalSyncOrTheTargetRate)
{
    FillRecordingServices();
    // With vertical sync on, the rate is the refresh rate divided by the sync count, and the sync
    // rate carries the same number: 60 / 2 gives 30 and 30, 60 / 3 gives 20 and 20. With sync off,
    // the target rate is used up to a limit of 1000, and the sync rate is 0.
    struct Case
    {
        int vSyncCount;
        float refreshRate;
        int targetFrameRate;
        float expectedRate;
        int expectedSyncRate;
    };
    const Case cases[] = {
        {0, 60.0f, -1, 1000.0f, 0},    // no target, no sync
        {2, 60.0f, -1, 30.0f, 30},     // every second refresh
        {0, 60.0f, 5000, 1000.0f, 0},  // capped
        {0, 60.0f, 0, 1000.0f, 0},     // zero counts as none
        {0, 60.0f, 45, 45.0f, 0},
        {1, 0.0f, -1, 60.0f, 60},      // a refresh rate of zero counts as 60
        {1, -5.0f, 30, 60.0f, 60},     // vertical sync wins over the target
        {3, 60.0f, -1, 20.0f, 20},
    };
    for (const Case& c : cases)
    {
        gVSyncCount = c.vSyncCount;
        gRefreshRate = c.refreshRate;
        SetTargetFrameRate(c.targetFrameRate);
        FrameRateForTime pace = ComputeFrameRateForTime();
        SCOPED_TRACE(testing::Message() << c.vSyncCount << " " << c.refreshRate << " " << c.targetFrameRate);
        EXPECT_FLOAT_EQ(pace.frameRate, c.expectedRate);
        EXPECT_EQ(pace.syncRate, c.expectedSyncRate);

        // Checks the same pace a second time as the loop hands it to startTimeFrame, so a frame
        // that passed on something other than the computed pair would fail here.
        PlayerLoop();
        EXPECT_FLOAT_EQ(gTimeFrameRate, c.expectedRate);
        EXPECT_EQ(gTimeSyncRate, c.expectedSyncRate);
    }
}

TEST_F(PlayerLoopTest, TargetFrameRateIsStoredUnchangedAndReported)
{
    // Static because a captureless lambda can write to nothing local but statics. The starting
    // value is none of the rates below, so the first comparison cannot pass unless the callback
    // ran.
    static int reported = 12345;
    SetTargetFrameRateChangedFunction([](int rate) { reported = rate; });
    // Zero and negative rates are stored and reported as given. Treating them as "no target" is
    // left to the pace computation, so the getter must not normalise them.
    for (int rate : {0, -7, 240})
    {
        SetTargetFrameRate(rate);
        EXPECT_EQ(GetTargetFrameRate(), rate);
        EXPECT_EQ(reported, rate);
    }
    // TearDown sets the target rate again; clearing the function first keeps that call from
    // reaching this test's callback.
    SetTargetFrameRateChangedFunction(nullptr);
}

TEST_F(PlayerLoopTest, ARecursiveCallLogsOnceAndTheOuterFrameContinues)
{
    FillRecordingServices();
    // Re-enters the loop in the middle of a frame. The inner call has to return before it gets to
    // BeforeUpdate, or it would call itself without end.
    GetPlayerLoopHooks().BeforeUpdate = [] { PlayerLoop(); };
    LogCapture logs;
    PlayerLoop();

    const std::string message =
        "An abnormal situation has occurred: the PlayerLoop internal function has been called recursively. Please "
        "contact Customer Support with a sample project so that we can reproduce the problem and troubleshoot it.";
    // One inner call gives one message. The single "behaviours" and "present" entries below show
    // both that the inner call did no frame work and that the outer frame went on.
    EXPECT_EQ(logs.CountOf(message), 1u);
    EXPECT_TRUE(logs.Contains(message, kLogTypeError));
    EXPECT_EQ(CountInTrace("behaviours"), 1u);
    EXPECT_EQ(CountInTrace("present"), 1u);

    // The guard is released: the next frame runs normally.
    GetPlayerLoopHooks().BeforeUpdate = nullptr;
    // Drops the message of the first frame, which would otherwise still be counted below.
    logs.Clear();
    PlayerLoop();
    EXPECT_EQ(logs.CountOf(message), 0u);
}

TEST_F(PlayerLoopTest, AnInvalidDeviceSkipsRenderingButTheFrameStillEnds)
{
    FillEveryHook();
    FillRecordingServices();
    // An explicit false is what makes the loop skip rendering. Tests that leave this service unset
    // still get their render entries.
    GetPlayerFrameServices().graphicsDeviceValid = [] { return false; };
    LogCapture logs;
    PlayerLoop();
    EXPECT_TRUE(logs.Contains("Skipped rendering frame because GfxDevice is in invalid state (device lost)", kLogTypeLog));
    EXPECT_EQ(CountInTrace("BeforeRenderSync"), 0u);
    EXPECT_EQ(CountInTrace("DisplayCanvasRender 0"), 0u);
    // Visibility bookkeeping and the one-frame renderers go on without a device.
    EXPECT_EQ(CountInTrace("BeforeRendering"), 1u);
    EXPECT_EQ(CountInTrace("AfterRendering"), 1u);
    EXPECT_EQ(CountInTrace("delayed 32"), 1u);
    EXPECT_EQ(CountInTrace("present"), 1u);
}

namespace
{
// Records the audio module's calls in the loop trace.
class RecordingAudioModule final : public IAudio
{
public:
    void SetPause(bool) override {}
    void SetApplicationPause(bool) override {}
    // The fixed update, the update and the media players frame leave an entry. The other overrides
    // do nothing and return null, false or zero where a value is needed.
    void FixedUpdate() override { LoopTrace().push_back("audio fixed update"); }
    void Update() override { LoopTrace().push_back("audio update"); }
    void MediaPlayersQuit() override {}
    void MediaPlayersFrame() override { LoopTrace().push_back("media players frame"); }
    void MediaPlayersSceneChange() override {}
    void MediaPlayersSecondPass() override {}
    void MediaPlayersThirdPass() override {}
    AudioClip* CreateAudioClipFromDownload(WWW*, bool, bool, int) override { return nullptr; }
    bool IsSupportedStreamExtension(const std::string&) override { return false; }
    FMOD::DSP* GetOrCreateCustomFilterDSP(AudioCustomFilter*) override { return nullptr; }
    AudioCustomFilter* CreateCustomFilter(MonoBehaviour*) override { return nullptr; }
    void DestroyCustomFilter(AudioCustomFilter*) override {}
    FMOD::DSP* GetCustomFilterDSP(AudioCustomFilter*) override { return nullptr; }
    int32_t SetDSPBypass(FMOD::DSP*, bool) override { return 0; }
    void ApplyAudioManagerSettings(int) override {}
    bool SetOutputDriverByGUID(const void*) override { return false; }
    void SetRequestedOutputGUID(const void*) override {}
};
}  // namespace

TEST_F(PlayerLoopTest, TheAudioModuleRunsInEachFixedStepAndOncePerFrame)
{
    FillEveryHook();
    FillRecordingServices();
    RecordingAudioModule audio;
    SetAudioInterface(&audio);
    gGrantedFixedSteps = 3;
    PlayerLoop();
    // The module is a local object, so the global pointer to it is cleared straight after the
    // frame, before any check and before the object goes out of scope.
    SetAudioInterface(nullptr);

    EXPECT_EQ(CountInTrace("audio fixed update"), 3u);
    EXPECT_EQ(CountInTrace("audio update"), 1u);
    EXPECT_EQ(CountInTrace("media players frame"), 1u);
    // Index of the first occurrence, or the trace size if there is none. With three steps the
    // first occurrence is the one wanted, because "FirstFixedStep" belongs to the first step.
    auto at = [](const char* entry) {
        return std::find(LoopTrace().begin(), LoopTrace().end(), std::string(entry)) - LoopTrace().begin();
    };
    EXPECT_EQ(at("audio fixed update"), at("FirstFixedStep") + 1);
    EXPECT_EQ(at("fixed behaviours"), at("audio fixed update") + 1);
    EXPECT_EQ(at("audio update"), at("CanvasWillRender") + 1);
    EXPECT_EQ(at("AfterAudioUpdate"), at("audio update") + 1);
    EXPECT_EQ(at("BeforeRenderDirector"), at("media players frame") + 1);

    LoopTrace().clear();
    // The three granted steps are used up, so this frame has no fixed step. The media players are
    // skipped along with rendering, while the audio update comes earlier in the frame and still
    // runs.
    GetPlayerFrameServices().graphicsDeviceValid = [] { return false; };
    SetAudioInterface(&audio);
    PlayerLoop();
    SetAudioInterface(nullptr);
    EXPECT_EQ(CountInTrace("media players frame"), 0u);
    EXPECT_EQ(CountInTrace("audio update"), 1u);
}
