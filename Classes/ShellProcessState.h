#pragma once

// What the shell keeps for the whole process: the system-version flags recorded at start and
// the flags of the application's life cycle. All false at start; main thread only.
struct SystemVersionFlags
{
    bool atLeast7_0 = false;
    bool atLeast8_0 = false;
    bool atLeast8_1 = false;
    bool atLeast8_2 = false;
    bool atLeast9_0 = false;
    bool atLeast9_1 = false;
};

struct ShellProcessState
{
    SystemVersionFlags systemVersion;
    bool renderingInitialized = false;  // surface recreation does nothing before it
    bool applicationStarted = false;    // the engine and the game view are running
    bool pausedAtResign = false;        // the engine was already paused when the application resigned
    bool skipPresent = false;           // frames rendered while set are not presented
    bool resignedActive = false;        // no frames are rendered or presented while set
    bool startRequested = false;        // the second start stage has been scheduled once
};

ShellProcessState& GetShellProcessState();
// The flags of a system version ("8.4"), compared numerically with 7.0, 8.0, 8.1, 8.2, 9.0, 9.1.
SystemVersionFlags SystemVersionFlagsFor(const char* systemVersion);
