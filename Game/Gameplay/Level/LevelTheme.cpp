#include "Game/Gameplay/Level/LevelTheme.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::LevelTheme, GameScripts::kGameAssemblyName, "", "LevelTheme", OrvexEngine::MonoBehaviour)
{
    using Game::LevelTheme;
    c.Flags(kTypeAttributePublic);
    c.Field<&LevelTheme::theme>("theme");
    c.Field<&LevelTheme::sceneGameData>("sceneGameData");
    c.Method<&LevelTheme::Awake>("Awake", kMethodPrivate);
}

namespace Game
{
void LevelTheme::Awake()
{
    using OrvexEngine::Object;
    if (Object::op_Inequality(GameDataManager::instance, nullptr))
        GameDataManager::instance->lastNodeState = theme;
    if (Object::op_Inequality(sceneGameData, nullptr))
        sceneGameData->lastNodeState = theme;
}
}
