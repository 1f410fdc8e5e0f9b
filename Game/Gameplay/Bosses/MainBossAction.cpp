/*
 * Gives the boss's actions their common references and their way of starting and ending. The
 * references are looked up once at start, execution launches whichever coroutine the concrete
 * action supplies, and finishing hands control back to the brain.
 */
#include "Game/Gameplay/Bosses/MainBossAction.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/ActionSupport.h"
#include "Game/Gameplay/Bosses/MainBossBrain.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::MainBossAction, GameScripts::kGameAssemblyName, "", "MainBossAction", OrvexEngine::MonoBehaviour)
{
    using Game::MainBossAction;
    c.Flags(kTypeAttributePublic);
    c.Field<&MainBossAction::running>("running");
    c.Field<&MainBossAction::brain>("brain");
    c.Field<&MainBossAction::delay>("delay");
    c.Field<&MainBossAction::speed>("speed");
    c.Field<&MainBossAction::soundPlayer>("soundPlayer");
    c.Field<&MainBossAction::ship>("ship");
    c.Field<&MainBossAction::mover>("mover");
    c.Constructor<&MainBossAction::_ctor>();
    c.Method<&MainBossAction::Start>("Start", kMethodFamily);
    c.Virtual<&MainBossAction::Execute>("Execute");
    c.Virtual<&MainBossAction::Perform>("Perform");
    c.Virtual<&MainBossAction::Cancel>("Cancel");
}

namespace Game
{
// Finish and the derived actions' routines go through these references, so Start has to run before
// an action is executed.
void MainBossAction::Start()
{
    soundPlayer = ActionSupport::SoundPlayer();
    brain = ActionSupport::FromParent<MainBossBrain>(this);
    mover = ActionSupport::FromParent<DirectionalMover>(this);
    ship = ActionSupport::TaggedTransform(Names::kShipTag);
}

void MainBossAction::Execute()
{
    // Perform is not a C++ virtual, so a plain call here would run the base's one-second wait;
    // CallVirtual picks the override of the object's own class.
    StartCoroutine(xelcor::CallVirtual<&MainBossAction::Perform>(this));
}

System::Collections::IEnumerator* MainBossAction::Perform()
{
    return Routine(ActionSupport::RunForSeconds(this, 1.0f));
}

void MainBossAction::Finish()
{
    running = false;
    xelcor::NullCheck(brain)->RequestNext();
}
}
