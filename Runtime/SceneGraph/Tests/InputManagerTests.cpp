/*
 * Tests how key, mouse and joystick state becomes named axis values, how keys map to names, and
 * how the settings are stored and read back. A test sets device state, runs Frame to advance the
 * clock and update the axes, reads the results, and calls EndFrame to drop what belongs to that
 * frame alone. Time comes from a manual clock, so the smoothing of an axis can be worked out
 * exactly as rate times frame length. The storage tests write the manager to bytes or a typed
 * stream and compare the axes that come back, including a layout with no version of its own.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
// Key codes as the platform layer sends them.
constexpr int32_t kKeyA = 97;
constexpr int32_t kKeySpace = 32;
constexpr int32_t kKeyReturn = 13;
constexpr int32_t kKeyRight = 275;
constexpr int32_t kKeyLeft = 276;
constexpr int32_t kKeyMouse0 = 323;

// An input manager read from its defaults, with a time manager whose frames last as long as
// the test says.
class InputManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        time->Reset();
        time->ResetTime(true);
        // The time manager is in the context and has been updated before the input manager exists,
        // because the axes move by its frame length.
        SetManagerInContext(kTimeManager, time);
        time->Update();
        time->Update();
        input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        input->Reset();
        // This also clears the key, mouse and joystick state, so each test begins with nothing
        // held.
        input->CheckConsistency();
        SetManagerInContext(kInputManager, input);
    }
    void TearDown() override
    {
        // Managers go in the reverse order of their creation.
        DeleteObject(input);
        DeleteObject(time);
    }

    // One player-loop frame of `seconds`: time, axes, then the end-of-frame clear.
    void Frame(double seconds)
    {
        // The timebase of 1/1 makes a clock tick one nanosecond, so 0.1 seconds is 100,000,000
        // ticks. The clock has to move before time updates, and time before input, or the axes
        // would use the length of the previous frame.
        clock.Advance(uint64_t(seconds * 1e9));
        time->Update();
        input->Update();
    }
    // Kept apart from Frame so that a test can read key-down flags and mouse motion before they
    // are cleared. Without this call they carry over into the next frame.
    void EndFrame() { input->NextFrame(); }

    ScopedManualClock clock{1};
    ScopedTimebase timebase{1, 1};
    TimeManager* time = nullptr;
    InputManager* input = nullptr;
};

TEST_F(InputManagerTest, DefaultAxesAreTheEighteenStandardRows)
{
    // In the type column 0 is keys and buttons, 1 is mouse motion and 2 is a joystick axis. An
    // empty key name means that no key is bound.
    struct Row
    {
        const char* name;
        int32_t type;
        const char* positive;
        const char* negative;
        const char* altPositive;
        const char* altNegative;
        float gravity, dead, sensitivity;
        bool snap, invert;
        int32_t axis;
    };
    // Order matters: the joystick test reaches rows 9 and 10 by index. Names repeat because one
    // axis name may be served by several rows, such as a keyboard and a joystick row.
    const Row kRows[] = {
        {"Horizontal", 0, "right", "left", "d", "a", 3, 0.001f, 3, true, false, 0},
        {"Vertical", 0, "up", "down", "w", "s", 3, 0.001f, 3, true, false, 0},
        {"Fire1", 0, "left ctrl", "", "mouse 0", "", 1000, 0.001f, 1000, false, false, 0},
        {"Fire2", 0, "left alt", "", "mouse 1", "", 1000, 0.001f, 1000, false, false, 0},
        {"Fire3", 0, "left shift", "", "mouse 2", "", 1000, 0.001f, 1000, false, false, 0},
        {"Jump", 0, "space", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Mouse X", 1, "", "", "", "", 0, 0, 0.1f, false, false, 0},
        {"Mouse Y", 1, "", "", "", "", 0, 0, 0.1f, false, false, 1},
        {"Mouse ScrollWheel", 1, "", "", "", "", 0, 0, 0.1f, false, false, 2},
        {"Horizontal", 2, "", "", "", "", 0, 0.19f, 1, false, false, 0},
        {"Vertical", 2, "", "", "", "", 0, 0.19f, 1, false, true, 1},
        {"Fire1", 0, "joystick button 0", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Fire2", 0, "joystick button 1", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Fire3", 0, "joystick button 2", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Jump", 0, "joystick button 3", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Submit", 0, "return", "", "joystick button 0", "", 1000, 0.001f, 1000, false, false, 0},
        {"Submit", 0, "enter", "", "space", "", 1000, 0.001f, 1000, false, false, 0},
        {"Cancel", 0, "escape", "", "joystick button 1", "", 1000, 0.001f, 1000, false, false, 0},
    };
    const std::vector<InputAxis>& axes = input->GetAxes();
    // Stops the test when the counts differ, since the loop below indexes kRows by the size of
    // axes.
    ASSERT_EQ(axes.size(), std::size(kRows));
    for (size_t i = 0; i < axes.size(); ++i)
    {
        const Row& row = kRows[i];
        const InputAxis& axis = axes[i];
        EXPECT_EQ(axis.GetName(), row.name) << i;
        EXPECT_EQ(axis.m_Type, row.type) << i;
        EXPECT_EQ(KeyCodeToName(axis.m_PositiveButton), row.positive) << i;
        EXPECT_EQ(KeyCodeToName(axis.m_NegativeButton), row.negative) << i;
        EXPECT_EQ(KeyCodeToName(axis.m_AltPositiveButton), row.altPositive) << i;
        EXPECT_EQ(KeyCodeToName(axis.m_AltNegativeButton), row.altNegative) << i;
        EXPECT_EQ(axis.m_Gravity, row.gravity) << i;
        EXPECT_EQ(axis.m_Dead, row.dead) << i;
        EXPECT_EQ(axis.m_Sensitivity, row.sensitivity) << i;
        EXPECT_EQ(axis.m_Snap, row.snap) << i;
        EXPECT_EQ(axis.m_Invert, row.invert) << i;
        EXPECT_EQ(axis.m_Axis, row.axis) << i;
        // Joystick number 0 means the merged row of all joysticks, not a particular one.
        EXPECT_EQ(axis.m_JoyNum, 0) << i;
    }
}

TEST_F(InputManagerTest, HorizontalRisesFallsBackAndSnapsOverTime)
{
    input->SetKeyState(kKeyRight, true);
    Frame(0.1);
    // Sensitivity 3 per second for 0.1 seconds gives 0.3. The raw value has no smoothing and is 1
    // at once.
    EXPECT_NEAR(input->GetAxis("Horizontal"), 0.3f, 1e-5);
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), 1.0f);
    EndFrame();

    input->SetKeyState(kKeyRight, false);
    Frame(0.05);   // gravity 3 per second
    // 0.3 less 3 * 0.05 leaves 0.15 on the way back to 0.
    EXPECT_NEAR(input->GetAxis("Horizontal"), 0.15f, 1e-5);
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), 0.0f);
    EndFrame();

    input->SetKeyState(kKeyLeft, true);
    Frame(0.1);    // snap: the opposite key first brings the value to 0
    EXPECT_EQ(input->GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), -1.0f);
    EndFrame();
    Frame(0.1);
    EXPECT_NEAR(input->GetAxis("Horizontal"), -0.3f, 1e-5);
    EndFrame();

    // Ten more frames would add -3 to the -0.3 already reached, so the value must stop at -1.
    for (int frame = 0; frame < 10; ++frame)
        Frame(0.1);
    EXPECT_EQ(input->GetAxis("Horizontal"), -1.0f);   // clamped
    input->SetKeyState(kKeyLeft, false);
    // 3 per second for a third of a second takes -1 back to about 0. The longer frame after it
    // would overshoot into positive values if the fall were not stopped at 0.
    Frame(1.0 / 3.0);   // a frame as long as the per-frame cap
    Frame(0.5);         // gravity never carries the value past 0
    EXPECT_EQ(input->GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputManagerTest, BothDirectionsHeldKeepTheValue)
{
    input->SetKeyState(kKeyRight, true);
    Frame(0.1);
    input->SetKeyState(kKeyA, true);   // alternative negative key of "Horizontal"
    Frame(0.1);
    // The two directions cancel to a raw value of 0, yet the smoothed value neither moves on nor
    // falls back as it would with no key held.
    EXPECT_NEAR(input->GetAxis("Horizontal"), 0.3f, 1e-5);
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputManagerTest, JoystickAxesApplyTheDeadZoneAndClamp)
{
    struct Case { float raw; float horizontal; float vertical; };
    // Outside the dead zone of 0.19 the rest is stretched over the full range: (|raw| - 0.19) /
    // 0.81, with the sign put back. So 0.5 gives about 0.383, and 2.0 gives 2.23, clamped to 1.
    const Case kCases[] = {
        {0.5f, (0.5f - 0.19f) / 0.81f, -(0.5f - 0.19f) / 0.81f},   // "Vertical" is inverted
        {0.1f, 0.0f, 0.0f},
        {-0.5f, -(0.5f - 0.19f) / 0.81f, (0.5f - 0.19f) / 0.81f},
        {2.0f, 1.0f, -1.0f},
        {-0.19f, -0.0f, 0.0f},
    };
    for (const Case& c : kCases)
    {
        input->SetJoystickAxis(1, 0, c.raw);
        input->SetJoystickAxis(1, 1, c.raw);
        Frame(0.02);
        const std::vector<InputAxis>& axes = input->GetAxes();
        EXPECT_NEAR(axes[9].m_Value, c.horizontal, 1e-6) << c.raw;
        EXPECT_NEAR(axes[10].m_Value, c.vertical, 1e-6) << c.raw;
        // The raw value is inverted but has neither dead zone nor clamp: 0.1 reads as -0.1 and 2.0
        // as -2.0.
        EXPECT_EQ(axes[10].m_RawValue, -c.raw) << c.raw;
    }
    EXPECT_NEAR(-(0.5f - 0.19f) / 0.81f, -0.3827f, 1e-4);
}

TEST_F(InputManagerTest, JoystickRowsMergeByLargestMagnitude)
{
    // Joystick 0 is not set directly; it is the merged row, where each axis takes the value
    // furthest from 0 among the joysticks.
    input->SetJoystickAxis(2, 0, -0.8f);
    input->SetJoystickAxis(3, 0, 0.8f);    // equal magnitude: the earlier row keeps it
    input->SetJoystickAxis(5, 4, 0.3f);
    input->SetJoystickAxis(11, 4, -0.4f);
    input->SetJoystickAxis(12, 0, 1.0f);   // outside the table: ignored
    input->SetJoystickAxis(1, 28, 1.0f);
    Frame(0.02);
    EXPECT_EQ(input->GetJoystickAxis(0, 0), -0.8f);
    EXPECT_EQ(input->GetJoystickAxis(0, 4), -0.4f);
    // Reading outside the table gives 0, just as writing there does nothing.
    EXPECT_EQ(input->GetJoystickAxis(12, 0), 0.0f);
    EXPECT_EQ(input->GetJoystickAxis(-1, 0), 0.0f);
}

TEST_F(InputManagerTest, GetAxisTakesTheLargestMagnitudeAmongAxesOfOneName)
{
    input->SetKeyState(kKeyRight, true);
    // Undoes the dead zone formula: the raw value is -0.838, and (0.838 - 0.19) / 0.81 is 0.8. It
    // beats the keyboard row, which has reached just 0.3 after this frame.
    input->SetJoystickAxis(1, 0, -(0.8f * 0.81f + 0.19f));   // reads -0.8 after the dead zone
    Frame(0.1);
    EXPECT_NEAR(input->GetAxis("Horizontal"), -0.8f, 1e-5);
    // Raw: the keyboard row answers its raw 1, the joystick row its value -0.8.
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(input->GetAxis("No Such Axis"), 0.0f);
    EXPECT_FALSE(input->GetButtonDown("No Such Axis"));
}

TEST_F(InputManagerTest, APressAndReleaseWithinOneFrameStillCounts)
{
    input->SetKeyState(kKeySpace, true);
    input->SetKeyState(kKeySpace, false);
    // The held state follows the latest call, while the down and up flags stay set until EndFrame.
    // A quick tap between two updates is therefore not lost.
    EXPECT_FALSE(input->GetKey(kKeySpace));
    EXPECT_TRUE(input->GetKeyDown(kKeySpace));
    EXPECT_TRUE(input->GetKeyUp(kKeySpace));
    Frame(0.02);
    // The axis counts the tap as pressed for this frame: 1000 * 0.02 is 20, clamped to 1.
    EXPECT_EQ(input->GetAxis("Jump"), 1.0f);
    EXPECT_TRUE(input->GetButtonDown("Jump"));
    EXPECT_TRUE(input->GetButtonDown("Submit"));   // space is the second "Submit" row's key
    EndFrame();
    EXPECT_FALSE(input->GetKeyDown(kKeySpace));
    EXPECT_FALSE(input->GetKeyUp(kKeySpace));
    Frame(0.02);
    // With the flags cleared and the key up, gravity of 1000 brings the value from 1 to 0 in a
    // single frame.
    EXPECT_EQ(input->GetAxis("Jump"), 0.0f);
    EXPECT_FALSE(input->GetButtonDown("Jump"));
}

TEST_F(InputManagerTest, ButtonsReachOneInAFrameAndDropTheFrameAfterRelease)
{
    input->SetKeyState(kKeyMouse0, true);
    Frame(0.016);
    EXPECT_EQ(input->GetAxis("Fire1"), 1.0f);
    EndFrame();
    // The key is still held but its down flag went with EndFrame, so the axis stays at 1 while
    // GetButtonDown turns false.
    Frame(0.016);
    EXPECT_EQ(input->GetAxis("Fire1"), 1.0f);
    EXPECT_FALSE(input->GetButtonDown("Fire1"));   // held, not newly down
    EndFrame();
    input->SetKeyState(kKeyMouse0, false);
    Frame(0.016);
    EXPECT_EQ(input->GetAxis("Fire1"), 0.0f);
}

TEST_F(InputManagerTest, MouseAxesScaleTheFramesMotion)
{
    input->SetMouseDelta(Vector2f(10.0f, -4.0f));
    input->SetScrollDelta(Vector2f(0.0f, 2.0f));
    Frame(0.02);
    // Mouse axes are motion times sensitivity: 10 * 0.1 is 1, -4 * 0.1 is -0.4 and the scroll of 2
    // gives 0.2. Frame length plays no part, nor does a clamp show here.
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse Y"), -0.4f);
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_FLOAT_EQ(input->GetAxisRaw("Mouse X"), 1.0f);
    EndFrame();
    Frame(0.02);
    // EndFrame cleared the motion, and a mouse axis has no smoothing that would let it linger.
    EXPECT_EQ(input->GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputManagerTest, ConsistencyCheckClearsAllInputState)
{
    input->SetKeyState(kKeyReturn, true);
    input->SetJoystickAxis(4, 2, 0.7f);
    input->SetMouseDelta(Vector2f(3.0f, 3.0f));
    // Runs a frame so that the axes hold values as well; otherwise the checks on "Submit" would
    // pass without anything being cleared.
    Frame(0.1);
    input->CheckConsistency();
    EXPECT_FALSE(input->GetKey(kKeyReturn));
    EXPECT_FALSE(input->GetKeyDown(kKeyReturn));
    EXPECT_EQ(input->GetJoystickAxis(4, 2), 0.0f);
    EXPECT_EQ(input->GetMouseDelta().x, 0.0f);
    EXPECT_EQ(input->GetAxis("Submit"), 0.0f);
    EXPECT_EQ(input->GetAxisRaw("Submit"), 0.0f);
}

TEST_F(InputManagerTest, OutOfRangeKeyCodesAreIgnored)
{
    // kKeyCodeCount is the first code past the end of the table.
    input->SetKeyState(kKeyCodeCount, true);
    input->SetKeyState(-1, true);
    EXPECT_FALSE(input->GetKey(kKeyCodeCount));
    EXPECT_FALSE(input->GetKeyDown(-1));
    // A bad code must not be folded onto entry 0 either, the code that stands for no key.
    EXPECT_FALSE(input->GetKey(0));
}

TEST(InputKeyNames, NamesAndCodesMapBothWays)
{
    struct Case { int32_t code; const char* name; };
    // Codes from 330 are buttons of any joystick. From 350 each joystick has 20 of its own: 350 +
    // (joystick - 1) * 20 + button, so joystick 2 button 19 is 389 and joystick 11 button 19 is
    // 569.
    const Case kCases[] = {
        {8, "backspace"}, {13, "return"}, {27, "escape"}, {32, "space"}, {33, "!"}, {48, "0"},
        {91, "["}, {97, "a"}, {122, "z"}, {127, "delete"}, {160, "world 0"}, {255, "world 95"},
        {256, "[0]"}, {265, "[9]"}, {266, "[.]"}, {270, "[+]"}, {271, "enter"}, {281, "page down"},
        {282, "f1"}, {296, "f15"}, {300, "numlock"}, {313, "alt gr"}, {322, "undo"}, {323, "mouse 0"},
        {329, "mouse 6"}, {330, "joystick button 0"}, {349, "joystick button 19"},
        {350, "joystick 1 button 0"}, {389, "joystick 2 button 19"}, {569, "joystick 11 button 19"},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(KeyCodeToName(c.code), c.name) << c.code;
        EXPECT_EQ(KeyNameToCode(c.name), c.code) << c.name;
    }
    // Mostly gaps and edges of the named ranges. Capitals such as 65 have no name because letters
    // are named by their lower-case codes, and 570 is one past the last joystick button.
    for (int32_t unnamed : {0, 7, 37, 65, 90, 123, 159, 297, 299, 570, -1})
        EXPECT_EQ(KeyCodeToName(unnamed), "") << unnamed;
    // Look-up is case sensitive, and a name that is not known gives 0, the same as an empty one.
    for (const char* unknown : {"", "Space", "joystick 12 button 0", "f16"})
        EXPECT_EQ(KeyNameToCode(unknown), 0) << unknown;
}

TEST_F(InputManagerTest, AxesRoundTripWithKeysStoredByName)
{
    std::vector<InputAxis>& axes = input->GetAxes();
    // Shrinks the eighteen defaults to two rows. Fields not set below keep their default values.
    axes.resize(2);
    axes[0].SetName("Throttle");
    axes[0].m_DescriptiveName = "Go";
    axes[0].m_PositiveButton = KeyNameToCode("joystick 3 button 7");
    axes[0].m_NegativeButton = KeyNameToCode("[-]");
    axes[0].m_Gravity = 2.5f;
    axes[0].m_Snap = true;
    axes[1].SetName("Aim");
    axes[1].m_Type = InputAxis::kJoystickAxis;
    axes[1].m_Axis = 5;
    axes[1].m_JoyNum = 2;
    axes[1].m_Invert = true;
    std::vector<uint8_t> bytes = WriteTransferBytes(*input);
    // The bytes must contain the key's name as text, so stored settings do not depend on the
    // numeric codes.
    std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("joystick 3 button 7"), std::string::npos);

    auto* copy = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Reading must use up exactly what was written; a field missed or read twice would change the
    // count.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*copy, bytes), bytes.size());
    const std::vector<InputAxis>& read = copy->GetAxes();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].GetName(), "Throttle");
    EXPECT_EQ(read[0].GetNameHash(), axes[0].GetNameHash());
    EXPECT_EQ(read[0].m_DescriptiveName, "Go");
    // 397 by the joystick formula: joystick 3 starts at 350 + 40, and button 7 is added.
    EXPECT_EQ(read[0].m_PositiveButton, 350 + 2 * 20 + 7);
    EXPECT_EQ(read[0].m_NegativeButton, 269);
    EXPECT_EQ(read[0].m_Gravity, 2.5f);
    EXPECT_TRUE(read[0].m_Snap);
    EXPECT_EQ(read[1].m_Type, InputAxis::kJoystickAxis);
    EXPECT_EQ(read[1].m_Axis, 5);
    EXPECT_EQ(read[1].m_JoyNum, 2);
    EXPECT_TRUE(read[1].m_Invert);
    DeleteObject(copy);
}

// The input settings as builds before "Submit" and "Cancel" stored them.
struct InputManagerVersion1
{
    // Has the same "m_Axes" field as the manager but declares no version, which is how the reader
    // can tell the older layout.
    std::vector<InputAxis> axes;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(axes, "m_Axes", 0x800);
    }
};

TEST_F(InputManagerTest, OldStoredSettingsGainSubmitAndCancel)
{
    InputManagerVersion1 stored;
    stored.axes.push_back(InputAxis("Horizontal"));
    stored.axes.push_back(InputAxis("Jump"));
    stored.axes[1].m_PositiveButton = kKeySpace;
    CheckedReadTransferBytes(stored, *input, 0, "InputManager");
    const std::vector<InputAxis>& axes = input->GetAxes();
    // The stored two axes replace the eighteen defaults, and three rows are added behind them: two
    // for "Submit" and one for "Cancel".
    ASSERT_EQ(axes.size(), 5u);
    EXPECT_EQ(axes[0].GetName(), "Horizontal");
    EXPECT_EQ(axes[1].m_PositiveButton, kKeySpace);
    EXPECT_EQ(axes[2].GetName(), "Submit");
    EXPECT_EQ(KeyCodeToName(axes[2].m_PositiveButton), "return");
    EXPECT_EQ(axes[3].GetName(), "Submit");
    EXPECT_EQ(axes[4].GetName(), "Cancel");

    // Settings stored with the current version are read as they stand.
    TypeTree tree;
    GenerateTypeTree(*input, "InputManager", tree, 0);
    EXPECT_EQ(tree.Root().GetNode().m_Version, 2);
    InputManager* current = input;
    // Writes the manager's current state and reads it back into the same object. The count stays
    // at 5, since adding the three rows again would make it 8.
    CheckedReadTransferBytes(*current, *input, 0, "InputManager");
    EXPECT_EQ(input->GetAxes().size(), 5u);
}
}
