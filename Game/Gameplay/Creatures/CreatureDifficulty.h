#pragma once

// How the spawner and its weight table read the game data (found by `FindGameData`): the
// difficulty, the run's difficulty value in difficulty mode and the level number otherwise.

#include "Game/FrontEnd/RequiredGameData.h"

namespace Game
{
float SpawnDifficultyOf(GameDataManager* gameData);
// The shooting kinds read it the other way round: the level number in difficulty mode, the
// difficulty value otherwise.
float ShooterDifficultyOf(GameDataManager* gameData);
}
