/*
 * Registers a component that holds a single float, 10 by default, and does nothing with it itself.
 */
#include "Game/Gameplay/Lifetime/FloatSetting.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::FloatSetting, GameScripts::kGameAssemblyName, "", "FloatSetting", OrvexEngine::MonoBehaviour)
{
    using Game::FloatSetting;
    c.Flags(kTypeAttributePublic);
    c.Field<&FloatSetting::value>("value");
    c.Constructor<&FloatSetting::_ctor>();
}
