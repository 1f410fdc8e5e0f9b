/*
 * Registers the companion's base action with the managed type system and supplies what its
 * subclasses share. Start finds the sound player, brain and mover; Execute then launches the
 * action's Perform as a coroutine, which the subclasses replace with their own behaviour.
 */
#include "Game/Gameplay/Bosses/CompanionAction.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/ActionSupport.h"
#include "Game/Gameplay/Bosses/CompanionBrain.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CompanionAction, GameScripts::kGameAssemblyName, "", "CompanionAction", OrvexEngine::MonoBehaviour)
{
    using Game::CompanionAction;
    c.Flags(kTypeAttributePublic);
    c.Field<&CompanionAction::running>("running");
    c.Field<&CompanionAction::brain>("brain");
    c.Field<&CompanionAction::delay>("delay");
    c.Field<&CompanionAction::speed>("speed");
    c.Field<&CompanionAction::soundPlayer>("soundPlayer");
    c.Field<&CompanionAction::target>("target");
    c.Field<&CompanionAction::mover>("mover");
    c.Constructor<&CompanionAction::_ctor>();
    c.Method<&CompanionAction::Start>("Start", kMethodFamily);
    c.Virtual<&CompanionAction::Execute>("Execute");
    c.Virtual<&CompanionAction::Perform>("Perform");
    c.Virtual<&CompanionAction::Cancel>("Cancel");
}

namespace Game
{
void CompanionAction::Start()
{
    soundPlayer = ActionSupport::SoundPlayer();
    brain = ActionSupport::FromParent<CompanionBrain>(this);
    mover = ActionSupport::FromParent<DirectionalMover>(this);
}

void CompanionAction::Execute()
{
    // The virtual call picks the subclass's Perform, so a new action needs no Execute of its own.
    // The coroutine belongs to this action, which is why the brain's RunAction can end it with
    // StopAllCoroutines.
    StartCoroutine(xelcor::CallVirtual<&CompanionAction::Perform>(this));
}

System::Collections::IEnumerator* CompanionAction::Perform()
{
    return Routine(ActionSupport::RunForSeconds(this, 1.0f));
}
}
