#include "Game/Gameplay/Level/LevelLayout.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::LevelLayout, GameScripts::kGameAssemblyName, "", "LevelLayout", OrvexEngine::MonoBehaviour)
{
    using Game::LevelLayout;
    c.Flags(kTypeAttributePublic);
    c.Field<&LevelLayout::targetLevel>("targetLevel");
    c.Field<&LevelLayout::objectLevel>("objectLevel");
}
