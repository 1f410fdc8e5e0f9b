#pragma once

// How the spawner and its weight table read the game data: the game data object found by its
// name, and the difficulty, the run's difficulty value in difficulty mode and the level number
// otherwise.

namespace Game
{
struct GameDataManager;

// A missing game data object fails with a null reference; a missing manager is null.
GameDataManager* FindGameData();
float SpawnDifficultyOf(GameDataManager* gameData);
// The shooting kinds read it the other way round: the level number in difficulty mode, the
// difficulty value otherwise.
float ShooterDifficultyOf(GameDataManager* gameData);
}
