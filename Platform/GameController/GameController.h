#pragma once

#include <functional>
#include <memory>
#include <vector>

// Stand-in for the game-controller framework. The framework is missing unless a test loads
// it; then the connected controllers are what the test attaches. Main thread only.
struct ControllerButton
{
    bool pressed = false;
    float value = 0;
};
struct ControllerStick
{
    float x = 0, y = 0;
};

// Elements of the standard profile; the extended profile adds the triggers and both sticks.
struct StandardGamepad
{
    ControllerStick dpad;
    ControllerButton up, right, down, left;
    ControllerButton leftShoulder, rightShoulder;
    ControllerButton buttonA, buttonB, buttonX, buttonY;
};
struct ExtendedGamepad : StandardGamepad
{
    ControllerButton leftTrigger, rightTrigger;
    ControllerStick leftThumbstick, rightThumbstick;
};
struct ControllerMotion
{
    float gravity[3] = {};
    float userAcceleration[3] = {};
    float rotationRate[3] = {};
    float attitude[4] = {0, 0, 0, 1};
};

class HostGameController
{
public:
    using PausedHandler = std::function<void(HostGameController*)>;

    // An extended controller answers both profiles; a standard one only the standard.
    std::unique_ptr<ExtendedGamepad> extendedGamepad;
    std::unique_ptr<StandardGamepad> gamepad;
    std::unique_ptr<ControllerMotion> motion;
    PausedHandler controllerPausedHandler;

    // The pause button: runs the handler when one is installed.
    void PressPause()
    {
        if (controllerPausedHandler)
            controllerPausedHandler(this);
    }
};

// Whether the framework loads and its controller class answers the controller list.
bool HostGameControllerFrameworkAvailable();
void HostSetGameControllerFrameworkAvailable(bool available);
// The connected controllers in connection order.
const std::vector<HostGameController*>& HostGameControllers();
HostGameController* HostAttachGameController(std::unique_ptr<HostGameController> controller);
void HostDetachAllGameControllers();
