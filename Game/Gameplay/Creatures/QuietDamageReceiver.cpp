/*
 * Registers a receiver whose Start stores the tagged sound player and calls no base Start, so no
 * other reference is filled in here.
 */
#include "Game/Gameplay/Creatures/QuietDamageReceiver.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Targets/TargetLookups.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::QuietDamageReceiver, GameScripts::kGameAssemblyName, "", "QuietDamageReceiver", Game::CreatureDamageReceiver)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::QuietDamageReceiver::Start>("Start", kMethodFamily);
}

namespace Game
{
void QuietDamageReceiver::Start() { soundEffects = TaggedSoundPlayer(); }
}
