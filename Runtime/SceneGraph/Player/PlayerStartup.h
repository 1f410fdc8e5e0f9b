#pragma once

#include <cstdint>
#include <string>

// The engine's life cycle inside the application, after RuntimeInitialize and before
// RuntimeCleanup: start-up without graphics, with graphics, the first scene, the player
// clean-up at quit and the teardown of every object.
bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& bundleFolder);
bool PlayerInitEngineGraphics();
// The scene of the build list at that index (0 unless the player was asked for another) as the
// first scene.
void PlayerLoadFirstScene(int buildIndex = 0);
void PlayerCleanup();

void InitializeEngineNoGraphics();
void InitializeEngineGraphics();
void CleanupEngine();
void CleanupEngineGraphics();
void DestroyAllObjects();

void DestroyPreviousSceneObjects();
void RunAfterSceneLoadSteps();

bool IsEngineGraphicsInitialized();

// Always 8 in this player.
int32_t GetRuntimePlatform();
// The two-letter code of a system language index; empty for an unknown index.
const char* GetSystemLanguageCode(int32_t languageIndex);

// The engine's version text, printed at graphics start-up.
const char* GetEngineVersionText();
