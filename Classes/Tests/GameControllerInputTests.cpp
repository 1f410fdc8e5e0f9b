/*
 * Checks how the state of attached controllers turns into joystick keys and axes in the input
 * manager. A test sets fields on a controller, calls ShellUpdateGameControllers to play one frame,
 * then reads keys by name and axes by joystick and number. Joysticks are numbered from 1 in order
 * of attachment, and a key name without a number stands for all of them together. The manager and
 * the framework switch are shared by the process, so the fixture sets and clears them around each
 * test.
 */
#include <memory>

#include <gtest/gtest.h>

#include "Classes/Sensors/GameControllerInput.h"
#include "Platform/GameController/GameController.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/InputKeyNames.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// An input manager to receive the keys and axes, and the controller framework loaded.
class GameControllerInputTest : public testing::Test
{
protected:
    void SetUp() override
    {
        input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        input->Reset();
        SetManagerInContext(kInputManager, input);
        ResetGameControllerInput();
        HostSetGameControllerFrameworkAvailable(true);
    }
    void TearDown() override
    {
        HostDetachAllGameControllers();
        HostSetGameControllerFrameworkAvailable(false);
        ResetGameControllerInput();
        // The manager leaves the context before it is deleted, so no lookup can return a dangling
        // pointer.
        SetManagerInContext(kInputManager, nullptr);
        DeleteObject(input);
    }
    // Sets exactly one of the two profiles and leaves the other null. The host takes ownership, so
    // the returned pointer is valid until TearDown detaches the controllers.
    static HostGameController* Attach(bool extended)
    {
        auto controller = std::make_unique<HostGameController>();
        if (extended)
            controller->extendedGamepad = std::make_unique<ExtendedGamepad>();
        else
            controller->gamepad = std::make_unique<StandardGamepad>();
        return HostAttachGameController(std::move(controller));
    }
    bool Held(const char* name) const { return input->GetKey(KeyNameToCode(name)); }

    InputManager* input = nullptr;
};
}  // namespace

TEST_F(GameControllerInputTest, TwoControllersHoldingASetTheAggregatedAndEachJoysticksButton)
{
    HostGameController* first = Attach(true);
    HostGameController* second = Attach(false);
    first->extendedGamepad->buttonA = {true, 1};
    second->gamepad->buttonA = {true, 1};
    ShellUpdateGameControllers();
    EXPECT_TRUE(Held("joystick button 14"));
    EXPECT_TRUE(Held("joystick 1 button 14"));
    EXPECT_TRUE(Held("joystick 2 button 14"));
    // A button also shows as the axis of the same number: A held down gives 1 on axis 14.
    EXPECT_EQ(input->GetJoystickAxis(1, 14), 1);

    // Both are let go before the update, so no controller holds the aggregated key any longer.
    first->extendedGamepad->buttonA = {};
    second->gamepad->buttonA = {};
    ShellUpdateGameControllers();
    EXPECT_FALSE(Held("joystick button 14"));
}

TEST_F(GameControllerInputTest, OnePausePressHoldsButtonZeroForOneFrameAndTwoCancel)
{
    HostGameController* controller = Attach(true);
    ShellUpdateGameControllers();  // installs the pause handler
    ASSERT_TRUE(controller->controllerPausedHandler);
    controller->PressPause();
    ShellUpdateGameControllers();
    EXPECT_TRUE(Held("joystick 1 button 0"));
    EXPECT_TRUE(Held("joystick button 0"));
    // No new press came in since the last update, so this one releases the button.
    ShellUpdateGameControllers();
    EXPECT_FALSE(Held("joystick 1 button 0"));
    // Two presses within one frame leave the button up, as if neither had happened.
    controller->PressPause();
    controller->PressPause();
    ShellUpdateGameControllers();
    EXPECT_FALSE(Held("joystick 1 button 0"));
}

TEST_F(GameControllerInputTest, AStandardProfileReportsNoTriggersAndTheExtendedOneFlipsTheSticksY)
{
    HostGameController* standard = Attach(false);
    HostGameController* extended = Attach(true);
    standard->gamepad->dpad = {0.5f, 0.25f};
    extended->extendedGamepad->leftTrigger = {true, 0.7f};
    extended->extendedGamepad->rightThumbstick = {0.1f, 0.4f};
    ShellUpdateGameControllers();
    EXPECT_FALSE(Held("joystick 1 button 10"));
    // The pad's y of 0.25 arrives negated on axis 1. This profile has no sticks, so axis 3 stays
    // at 0.
    EXPECT_EQ(input->GetJoystickAxis(1, 1), -0.25f);
    EXPECT_EQ(input->GetJoystickAxis(1, 3), 0);
    EXPECT_TRUE(Held("joystick 2 button 10"));
    // The trigger was at 0.7, but the axis reads 1: it follows the pressed state, not the analog
    // value.
    EXPECT_EQ(input->GetJoystickAxis(2, 10), 1);
    EXPECT_EQ(input->GetJoystickAxis(2, 3), -0.4f);
}

TEST_F(GameControllerInputTest, WithoutTheFrameworkTheAggregatedKeysAreReleasedEveryFrame)
{
    HostSetGameControllerFrameworkAvailable(false);
    // The reset comes after the switch, so nothing learnt while the framework was available
    // remains.
    ResetGameControllerInput();
    // Pressed by hand, to show that the update releases an aggregated key no controller set.
    input->SetKeyState(KeyNameToCode("joystick button 3"), true);
    HostGameController* controller = Attach(true);
    controller->extendedGamepad->buttonA = {true, 1};
    ShellUpdateGameControllers();
    EXPECT_FALSE(Held("joystick button 3"));
    EXPECT_FALSE(Held("joystick 1 button 14"));
    EXPECT_FALSE(controller->controllerPausedHandler);
}

TEST_F(GameControllerInputTest, AButtonBeyondTheTableIsRefusedAndLogged)
{
    LogCapture log;
    // 17 is above the table and -1 below it. Both fail the same assertion, which makes two log
    // entries, and no key is set.
    ReportAggregatedJoystickButton(1, 17, true);
    ReportAggregatedJoystickButton(1, -1, true);
    EXPECT_EQ(log.CountOf("Assertion failed: buttonNum < BTN_COUNT"), 2u);
    EXPECT_FALSE(Held("joystick 1 button 17"));
}
