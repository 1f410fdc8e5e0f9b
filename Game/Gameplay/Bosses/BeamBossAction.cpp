/*
 * Gives the beam boss's actions their shared lookups and their launch protocol. Execute starts the
 * virtual Perform as a coroutine, so a derived action changes its behaviour by overriding Perform
 * alone. Finish clears the running flag and asks the brain for another action, which closes the
 * loop between the two.
 */
#include "Game/Gameplay/Bosses/BeamBossAction.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/ActionSupport.h"
#include "Game/Gameplay/Bosses/BeamBossBrain.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BeamBossAction, GameScripts::kGameAssemblyName, "", "BeamBossAction", OrvexEngine::MonoBehaviour)
{
    using Game::BeamBossAction;
    c.Flags(kTypeAttributePublic);
    c.Field<&BeamBossAction::running>("running");
    c.Field<&BeamBossAction::brain>("brain");
    c.Field<&BeamBossAction::delay>("delay");
    c.Field<&BeamBossAction::speed>("speed");
    c.Field<&BeamBossAction::soundPlayer>("soundPlayer");
    c.Field<&BeamBossAction::ship>("ship");
    c.Field<&BeamBossAction::mover>("mover");
    c.Constructor<&BeamBossAction::_ctor>();
    c.Method<&BeamBossAction::Start>("Start", kMethodFamily);
    c.Virtual<&BeamBossAction::Execute>("Execute");
    c.Virtual<&BeamBossAction::Perform>("Perform");
    c.Virtual<&BeamBossAction::Cancel>("Cancel");
}

namespace Game
{
void BeamBossAction::Start()
{
    soundPlayer = ActionSupport::SoundPlayer();
    // The brain and the mover are read from the parent, so an action has to sit on a direct child
    // of the boss object.
    brain = ActionSupport::FromParent<BeamBossBrain>(this);
    mover = ActionSupport::FromParent<DirectionalMover>(this);
    ship = ActionSupport::TaggedTransform(Names::kShipTag);
}

void BeamBossAction::Execute()
{
    StartCoroutine(xelcor::CallVirtual<&BeamBossAction::Perform>(this));
}

System::Collections::IEnumerator* BeamBossAction::Perform()
{
    // This default run holds `running` true for one second and ends without calling Finish, so it
    // requests no further action itself.
    return Routine(ActionSupport::RunForSeconds(this, 1.0f));
}

void BeamBossAction::Finish()
{
    running = false;
    xelcor::NullCheck(brain)->RequestNext();
}
}
