/*
 * Registers a component that holds only data, an effect prefab and a layer switch, and has no
 * methods of its own.
 */
#include "Game/Gameplay/Ship/BoostEffectHolder.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BoostEffectHolder, GameScripts::kGameAssemblyName, "", "BoostEffectHolder", OrvexEngine::MonoBehaviour)
{
    using Game::BoostEffectHolder;
    c.Flags(kTypeAttributePublic);
    c.Field<&BoostEffectHolder::effectPrefab>("effectPrefab");
    c.Field<&BoostEffectHolder::keepLayers>("keepLayers");
}
