/*
 * Turns a chosen menu entry into a play mode, a fade and a scene load. Choose reads the entry's
 * level and mode, writes the mode flags to the game data, starts the white fade and asks the
 * loader for the map or the level. A coroutine then watches the overlay and gives the loader its
 * permission once the screen is covered, so the scene does not change in view of the player.
 */
#include "Game/FrontEnd/Screens/LevelSelect.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/NamedOperations.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/Screens/LevelLoader.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"

XELCOR_DEFINE_CLASS(Game::LevelSelect, GameScripts::kGameAssemblyName, "", "LevelSelect", OrvexEngine::MonoBehaviour)
{
    using Game::LevelSelect;
    c.Flags(kTypeAttributePublic);
    c.Field<&LevelSelect::entryLevels>("entryLevels");
    c.Field<&LevelSelect::entryModes>("entryModes");
    c.Field<&LevelSelect::levelLoader>("levelLoader");
    c.Field<&LevelSelect::fader>("fader");
    c.Field<&LevelSelect::overlay>("overlay");
    c.Constructor<&LevelSelect::_ctor>();
    c.Method<&LevelSelect::Choose>("Choose");
}

namespace Game
{
namespace
{
// The fader steps its alpha toward 1; this close it covers the screen.
constexpr float kCoveredAlpha = 0.99f;
}

void LevelSelect::_ctor()
{
    entryLevels = IntList::New();
    entryModes = IntList::New();
}

// All five flags are cleared first, so at most one mode is set and nothing of an earlier choice
// remains. Normal sets none, and neither does a number that matches no case.
void LevelSelect::SetPlayMode(GameDataManager* data, int32_t mode)
{
    data->specialWaveMode = data->beamBossPending = data->bossPending = false;
    data->extraPrefabMode = data->difficultyFlag = false;
    switch (PlayMode(mode))
    {
    case PlayMode::Cargo:
        data->specialWaveMode = true;
        break;
    case PlayMode::BeamBoss:
        data->beamBossPending = true;
        break;
    case PlayMode::Boss:
        data->bossPending = true;
        break;
    case PlayMode::Tutorial:
        data->extraPrefabMode = true;
        break;
    case PlayMode::Normal:
        break;
    }
}

// Kinds 1 and 2 have modes of their own; every other number, negative ones included, is played as
// a normal stage.
PlayMode LevelSelect::ModeOfStageKind(int32_t stageKind)
{
    switch (stageKind)
    {
    case 1:
        return PlayMode::Cargo;
    case 2:
        return PlayMode::BeamBoss;
    default:
        return PlayMode::Normal;
    }
}

// Once a level is won the world map lies between the menu and the levels, whose stages it
// starts; the boss and tutorial entries still go straight to their levels.
bool LevelSelect::GoesByTheMap(const GameDataManager* data, int32_t mode)
{
    return PlayMode(mode) == PlayMode::Normal && data->worldNumber > 0;
}

void LevelSelect::Choose(int32_t entry)
{
    // The two lists are parallel: one index picks the level and its mode, so they need the same
    // length and order. Both are read before anything changes, so an entry out of range raises
    // while the game data is still untouched.
    const int32_t level = xelcor::NullCheck(entryLevels)->get_Item(entry);
    const int32_t mode = xelcor::NullCheck(entryModes)->get_Item(entry);
    GameDataManager* data = RequiredGameData();
    // This must come before the load, because LoadLevel may set bossPending for level 21 and the
    // clearing in SetPlayMode would wipe it out again.
    SetPlayMode(data, mode);
    InvokeByName(fader, Names::kFadeToColorFastMethod, 1.0f, 1.0f, 1.0f);
    LevelLoader* loader = xelcor::NullCheck(levelLoader);
    if (GoesByTheMap(data, mode))
        loader->LoadMap();
    else
        loader->LoadLevel(level);
    // The permission and the load run independently, and the scene activates only after the later
    // of the two.
    StartCoroutine(Routine(ReleaseWhenCovered(this)));
}

XELCOR_ITERATOR xelcor::Iterator LevelSelect::ReleaseWhenCovered(LevelSelect* select)
{
    // The overlay must be the image that the fader draws on, or this wait does not follow the
    // fade. The fader stops stepping above 0.99 and then shows 1, so a completed fade passes this
    // limit.
    while (xelcor::NullCheck(select->overlay)->get_color().a < kCoveredAlpha)
        co_yield nullptr;
    xelcor::NullCheck(select->levelLoader)->OnTransitionDone();
}
}
