#pragma once

// The menu's level select: each button chooses an entry, a level and the mode it is played in.
// Choosing clears the game data's mode flags and sets the entry's, fades the screen to white and
// loads the level (or, for a normal play once a world is reached, the world map); the load may
// activate once the fader's overlay covers the screen.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine::UI
{
struct Graphic;
}

namespace Game
{
struct GameDataManager;
struct LevelLoader;

enum class PlayMode : int32_t
{
    Normal = 0,
    Cargo = 1,
    BeamBoss = 2,
    Boss = 3,
    Tutorial = 4,
};

struct LevelSelect : OrvexEngine::MonoBehaviour
{
    using IntList = System::Collections::Generic::List<int32_t>;

    // Entry i is level entryLevels[i] in mode entryModes[i] (a PlayMode).
    IntList* entryLevels;
    IntList* entryModes;
    LevelLoader* levelLoader;
    OrvexEngine::MonoBehaviour* fader;
    OrvexEngine::UI::Graphic* overlay;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Choose(int32_t entry);

    // Clears the mode flags and sets the one of the mode (none for Normal or an unknown mode).
    static void SetPlayMode(GameDataManager* data, int32_t mode);
    // The mode a map stage of that kind is played in.
    static PlayMode ModeOfStageKind(int32_t stageKind);
    // Whether an entry of that mode opens the world map rather than its level.
    static bool GoesByTheMap(const GameDataManager* data, int32_t mode);

private:
    XELCOR_ITERATOR static xelcor::Iterator ReleaseWhenCovered(LevelSelect* select);
};
}
