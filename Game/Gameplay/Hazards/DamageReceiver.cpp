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
    OrvexEngine::GameObject* soundObject = OrvexEngine::GameObject::Find(System::String::FromUtf8(Names::kSoundObject));
    soundEffects = OrvexEngine::GameObject::GetComponent<SoundEffectsPlayer>(xelcor::NullCheck(soundObject));
}

void DamageReceiver::TakeDamage(int32_t amount)
{
    HealthRecord* record = xelcor::NullCheck(health);
    record->health -= float(amount);
    if (record->health > 0.0f)
    {
        xelcor::NullCheck(soundEffects)->PlayEffect20();
        return;
    }
    xelcor::NullCheck(soundEffects)->PlayEffect12Alt();
    xelcor::NullCheck(hazard)->Break();
}
}
