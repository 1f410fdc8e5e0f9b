#pragma once

#include <string>

// What the player's life cycle needs of the scripting bridge, which sits above this library:
// starting the managed runtime before the global managers load, a full managed collection after
// a scene load, and stopping the runtime after the engine is cleaned up. The bridge fills these
// in when it registers; a null entry is skipped, so a player without managed code still runs.
struct PlayerScriptingHooks
{
    bool (*startRuntime)(const std::string& dataFolder);
    void (*collectGarbage)();
    void (*stopRuntime)();
};

PlayerScriptingHooks& GetPlayerScriptingHooks();
