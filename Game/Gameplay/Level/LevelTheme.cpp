/*
 * Puts the level's theme in force while the scene lives: Awake settles it through PlayedTheme and
 * writes it to the game data, and OnDestroy undoes that from the two fields Awake filled.
 */
#include "Game/Gameplay/Level/LevelTheme.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/Screens/LevelLoader.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::LevelTheme, GameScripts::kGameAssemblyName, "", "LevelTheme", OrvexEngine::MonoBehaviour)
{
    using Game::LevelTheme;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&LevelTheme::theme>("theme");
    c.Field<&LevelTheme::sceneGameData>("sceneGameData");
    c.Field<&LevelTheme::previousTheme>("previousTheme", kState);
    c.Field<&LevelTheme::themedData>("themedData", kState);
    c.Method<&LevelTheme::Awake>("Awake", kMethodPrivate);
    c.Method<&LevelTheme::OnDestroy>("OnDestroy", kMethodPrivate);
}

namespace Game
{
int32_t LevelTheme::PlayedTheme(int32_t sceneTheme, int32_t current)
{
    const int32_t themedScene = LevelLoader::ThemedSceneIndex(current);
    // The current theme is kept only when both themes resolve to the same real scene: if both give
    // index 7, current wins; if current gives kNoScene, sceneTheme is played even when it gives
    // kNoScene too.
    return themedScene != LevelLoader::kNoScene && themedScene == LevelLoader::ThemedSceneIndex(sceneTheme) ? current : sceneTheme;
}

void LevelTheme::Awake()
{
    using OrvexEngine::Object;
    themedData = LivingGameData(sceneGameData);
    if (Object::op_Equality(themedData, nullptr))
        return;
    // Must be read before the write below, or OnDestroy would put back the played theme.
    previousTheme = themedData->lastNodeState;
    const int32_t played = PlayedTheme(theme, previousTheme);
    themedData->lastNodeState = played;
    if (Object::op_Inequality(sceneGameData, nullptr))
        sceneGameData->lastNodeState = played;
}

void LevelTheme::OnDestroy()
{
    // Null here means Awake returned early, so previousTheme holds nothing to restore.
    if (OrvexEngine::Object::op_Inequality(themedData, nullptr))
        themedData->lastNodeState = previousTheme;
}
}
