/*
 * Plugs the charged beam into the boss's action sequence. The class holds the charge's settings
 * and references, and passes itself to BeamCharge for both the performing and the cancelling.
 */
#include "Game/Gameplay/Bosses/MainBossBeamAction.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/BeamCharge.h"
#include "Game/Gameplay/Bosses/MainBossBrain.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::MainBossBeamAction, GameScripts::kGameAssemblyName, "", "MainBossBeamAction", Game::MainBossAction)
{
    using Game::MainBossBeamAction;
    c.Flags(kTypeAttributePublic);
    c.Field<&MainBossBeamAction::humVolume>("humVolume");
    c.Field<&MainBossBeamAction::humPitch>("humPitch");
    c.Field<&MainBossBeamAction::beamShotPrefab>("beamShotPrefab");
    c.Field<&MainBossBeamAction::beamObject>("beamObject");
    c.Field<&MainBossBeamAction::cameraShake>("cameraShake");
    c.Field<&MainBossBeamAction::chargeRate>("chargeRate");
    c.Constructor<&MainBossBeamAction::_ctor>();
    c.Method<&MainBossBeamAction::Awake>("Awake", kMethodPrivate);
    c.Virtual<&MainBossBeamAction::Perform>("Perform");
    c.Virtual<&MainBossBeamAction::Cancel>("Cancel");
}

namespace Game
{
void MainBossBeamAction::_ctor()
{
    // _ctor is an ordinary method, so the base one does not run by itself; without this call the
    // delay of 1 second would not be set.
    MainBossAction::_ctor();
    humVolume = BeamCharge::kDefaultHumVolume;
    humPitch = BeamCharge::kDefaultHumPitch;
}

// The lookup sits in Awake, which leaves the Start inherited from MainBossAction in place to find
// the brain, mover, ship and sound player.
void MainBossBeamAction::Awake() { cameraShake = BeamCharge::MainCameraShake(); }

System::Collections::IEnumerator* MainBossBeamAction::Perform()
{
    return Routine(BeamCharge::Run(this));
}

void MainBossBeamAction::Cancel() { BeamCharge::Cancel(this); }
}
