/*
 * Turns colliders entering the arena into calls on the encounter, which Start looks up by object
 * name. The handler sorts each collider by tag first and by layer second. It reads `armed` but
 * doesn't change it, so entries keep being handled until other code clears the flag.
 */
#include "Game/Gameplay/Bosses/BeamBossArenaTrigger.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/BeamBossEncounter.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::BeamBossArenaTrigger, GameScripts::kGameAssemblyName, "", "BeamBossArenaTrigger", OrvexEngine::MonoBehaviour)
{
    using Game::BeamBossArenaTrigger;
    c.Flags(kTypeAttributePublic);
    c.Field<&BeamBossArenaTrigger::encounter>("encounter");
    c.Field<&BeamBossArenaTrigger::armed>("armed");
    c.Method<&BeamBossArenaTrigger::Start>("Start", kMethodPrivate);
    c.Method<&BeamBossArenaTrigger::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
}

namespace Game
{
void BeamBossArenaTrigger::Start()
{
    OrvexEngine::GameObject* encounterObject = OrvexEngine::GameObject::Find(System::String::FromUtf8(Names::kBeamBossEncounterObject));
    // A missing encounter object fails here, whereas an object without the component leaves the
    // field null, which shows only when something enters.
    encounter = xelcor::NullCheck(encounterObject)->GetComponent<BeamBossEncounter>();
}

void BeamBossArenaTrigger::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    if (!armed)
        return;
    set_enabled(false);
    // The tag is tested first, so an object matching both tests counts as the ship; one matching
    // neither makes no call.
    if (xelcor::NullCheck(other)->CompareTag(System::String::FromUtf8(Names::kShipTag)))
        xelcor::NullCheck(encounter)->OnShipEnteredArena();
    else if (other->get_gameObject()->get_layer() == Names::kPlayerShotLayer)
        xelcor::NullCheck(encounter)->OnShotEnteredArena();
}
}
