#pragma once

#include <cstdarg>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"

// The engine's start-up and shutdown as the shell drives them. A start-up step that fails
// prints its reason ("   engine intialization failed") and ends the process with status 1.

// Registers the engine's classes and services, starts the runtime core, reads the command line.
void AppInitRuntime(int argc, char** argv);
// Mounts and reads <bundle>/Data and starts the engine without graphics; then the screen
// manager takes its autorotation and default orientation from the player settings.
void AppInitWithoutGraphics(const char* bundlePath);
// The graphics device for the chosen rendering API, the shell's graphics-ready callback, then
// the engine's graphics stage.
void AppInitGraphics();
// The scene of the build list to start on, by name as scene loads by name find it; empty names the
// first. An unknown name fails the start-up without graphics, naming the build's scenes.
void AppSetFirstSceneName(const std::string& name);
void AppLoadFirstScene();
// Player clean-up and runtime clean-up, once; later calls do nothing.
void AppShutdownEngine();
bool AppIsEngineShutDown();
void AppSetLogHook(ConsolePrintHook hook);

// The value the engine hands to the callbacks it runs at the end of its start without graphics.
int AppInitCallbacksArgument();
