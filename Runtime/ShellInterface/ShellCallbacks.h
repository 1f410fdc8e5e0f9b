#pragma once

#include <cstdint>
#include <string>

// The shell's functions that the engine calls back. The shell sits above the engine, so it
// fills this table at start-up; an entry left null is skipped (tests fill what they watch).
struct ShellCallbacks
{
    void (*requestQuit)();                  // the engine has shut down after its quit flag
    void (*notifyGfxInited)();              // the graphics device exists
    void (*presentFrame)(const void* frameStats);
    void (*frameRateChanged)(int rate);     // scripts set the target frame rate
    int (*selectedRenderingAPI)();
    void (*updateDeviceMotion)();
    void (*touchFrameUpdate)();             // after the engine's touch frame: game controllers
    void (*keyboardShow)();
    // The on-screen keyboard's other functions, for the engine's keyboard bridge.
    void (*keyboardCreate)(uint32_t keyboardType, int32_t autocorrection, bool multiline, bool secure,
                           int32_t appearance, const char* text, const char* placeholder);
    void (*keyboardHide)();
    void (*keyboardSetText)(const char* text);
    std::string (*keyboardGetText)();
    bool (*keyboardIsActive)();
    bool (*keyboardIsDone)();
    bool (*keyboardWasCanceled)();
    void (*keyboardSetInputHidden)(bool hidden);
    void (*startMotionSensors)();
    int (*screenCount)();                   // null: the main screen alone
    // The rendering size of a display that has a connection; false without one.
    bool (*displayRenderSize)(int displayIndex, int& width, int& height);
};

ShellCallbacks& GetShellCallbacks();
