/*
 * Two reads of the game data that take opposite sides of one flag. With difficultyFlag set,
 * difficultyValue 2.5 and levelNumber 7, the spawner gets 2.5 and the shooters 7; with it clear,
 * they swap.
 */
#include "Game/Gameplay/Creatures/CreatureDifficulty.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
float SpawnDifficultyOf(GameDataManager* gameData)
{
    xelcor::NullCheck(gameData);
    return gameData->difficultyFlag ? gameData->difficultyValue : float(gameData->levelNumber);
}

float ShooterDifficultyOf(GameDataManager* gameData)
{
    xelcor::NullCheck(gameData);
    return gameData->difficultyFlag ? float(gameData->levelNumber) : gameData->difficultyValue;
}
}
