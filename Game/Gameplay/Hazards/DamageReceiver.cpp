/*
 * Takes hits on behalf of a SplittingHazard. TakeDamage lowers the health in a separate
 * HealthRecord, plays one sound while some is left and another when it runs out, then breaks the
 * hazard. Both sounds go through Sounds, which Start calls once so that the player is normally
 * found before the first hit.
 */
#include "Game/Gameplay/Hazards/DamageReceiver.h"

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Hazards/SplittingHazard.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::DamageReceiver, GameScripts::kGameAssemblyName, "", "DamageReceiver", OrvexEngine::MonoBehaviour)
{
    using Game::DamageReceiver;
    c.Flags(kTypeAttributePublic);
    c.Field<&DamageReceiver::health>("health");
    c.Field<&DamageReceiver::hazard>("hazard");
    c.Field<&DamageReceiver::soundEffects>("soundEffects");
    c.Method<&DamageReceiver::Start>("Start", kMethodPrivate);
    c.Method<&DamageReceiver::TakeDamage>("TakeDamage");
}

namespace Game
{
void DamageReceiver::Start()
{
    Sounds();
}

// Returns the cached player, or looks it up by object name when the reference is unset or its
// object has been destroyed. A failed lookup raises at a null check, so callers use the result
// unchecked.
SoundEffectsPlayer* DamageReceiver::Sounds()
{
    if (!OrvexEngine::Object::op_Implicit(soundEffects))
    {
        OrvexEngine::GameObject* soundObject = OrvexEngine::GameObject::Find(System::String::FromUtf8(Names::kSoundObject));
        soundEffects = OrvexEngine::GameObject::GetComponent<SoundEffectsPlayer>(xelcor::NullCheck(soundObject));
    }
    return xelcor::NullCheck(soundEffects);
}

void DamageReceiver::TakeDamage(int32_t amount)
{
    HealthRecord* record = xelcor::NullCheck(health);
    record->health -= float(amount);
    // Exactly zero counts as broken: 5 less 3 leaves 2 and survives, 3 less 3 breaks. The record
    // is not clamped, so it can go below zero.
    if (record->health > 0.0f)
    {
        Sounds()->PlayEffect20();
        return;
    }
    Sounds()->PlayEffect12Alt();
    xelcor::NullCheck(hazard)->Break();
}
}
