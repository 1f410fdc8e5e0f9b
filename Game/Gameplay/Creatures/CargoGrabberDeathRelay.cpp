#include "Game/Gameplay/Creatures/CargoGrabberDeathRelay.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Cargo/Cargo.h"
#include "Game/Gameplay/Creatures/CargoGrabberMotion.h"
#include "Game/Gameplay/Creatures/CreatureReward.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::CargoGrabberDeathRelay, GameScripts::kGameAssemblyName, "", "CargoGrabberDeathRelay", Game::CreatureDeathRelay)
{
    using Game::CargoGrabberDeathRelay;
    c.Flags(kTypeAttributePublic);
    c.Field<&CargoGrabberDeathRelay::grabberMotion>("grabberMotion", kFieldPublic | kFieldNotSerialized);
    c.Method<&CargoGrabberDeathRelay::Start>("Start", kMethodFamily);
    c.Virtual<&CargoGrabberDeathRelay::Die>("Die");
}

namespace Game
{
using xelcor::NullCheck;

void CargoGrabberDeathRelay::Start()
{
    CreatureDeathRelay::Start();
    grabberMotion = GetComponent<CargoGrabberMotion>();
}

void CargoGrabberDeathRelay::Die()
{
    // The relay's own unregistering deactivates a carried object; the grabber's cargo must fall
    // instead, to be caught or lost, so it is kept out of that and let go of here.
    carriedCargo = nullptr;
    Unregister();
    CargoGrabberMotion* own = NullCheck(grabberMotion);
    if (own->carrying && OrvexEngine::Object::op_Implicit(own->target))
    {
        Cargo* cargo = NullCheck(OrvexEngine::GameObject::GetComponent<Cargo>(own->target));
        cargo->grabbed = cargo->held = false;
        cargo->holder = nullptr;
    }
    own->ResetState();
    NullCheck(reward)->Die();
}
}
