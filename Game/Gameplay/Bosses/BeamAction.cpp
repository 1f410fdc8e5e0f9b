/*
 * Fits the charged beam into the boss's action scheme. The inherited Execute reaches Perform by
 * virtual dispatch, and Perform wraps the BeamCharge::Run iterator as a coroutine. Run and Cancel
 * both receive this object, so the charge's settings and state stay in its fields while the steps
 * live in BeamCharge.
 */
#include "Game/Gameplay/Bosses/BeamAction.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/BeamBossBrain.h"
#include "Game/Gameplay/Bosses/BeamCharge.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BeamAction, GameScripts::kGameAssemblyName, "", "BeamAction", Game::BeamBossAction)
{
    using Game::BeamAction;
    c.Flags(kTypeAttributePublic);
    c.Field<&BeamAction::humVolume>("humVolume");
    c.Field<&BeamAction::humPitch>("humPitch");
    c.Field<&BeamAction::beamShotPrefab>("beamShotPrefab");
    c.Field<&BeamAction::beamObject>("beamObject");
    c.Field<&BeamAction::cameraShake>("cameraShake");
    c.Field<&BeamAction::chargeRate>("chargeRate");
    c.Constructor<&BeamAction::_ctor>();
    c.Method<&BeamAction::Awake>("Awake", kMethodPrivate);
    c.Virtual<&BeamAction::Perform>("Perform");
    c.Virtual<&BeamAction::Cancel>("Cancel");
}

namespace Game
{
void BeamAction::_ctor()
{
    // The base constructor runs first, so the hum defaults land on an action whose inherited part
    // is already built.
    BeamBossAction::_ctor();
    humVolume = BeamCharge::kDefaultHumVolume;
    humPitch = BeamCharge::kDefaultHumPitch;
}

void BeamAction::Awake() { cameraShake = BeamCharge::MainCameraShake(); }

System::Collections::IEnumerator* BeamAction::Perform()
{
    return Routine(BeamCharge::Run(this));
}

void BeamAction::Cancel() { BeamCharge::Cancel(this); }
}
