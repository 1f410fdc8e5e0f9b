/*
 * Registers four components whose only working part is a coroutine, which all of them take from
 * the same shared one-frame routine. Their other methods are empty bodies in the header. Each is a
 * class of its own with its own registered name, so renaming or dropping one changes what can be
 * found under that name.
 */
#include "Game/Gameplay/Ship/InertPowerUps.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/OneFrameRoutine.h"
#include "Game/Gameplay/GameNames.h"
#include "Platform/Xelcor/ClassBuilder.h"

// Start and Update are registered although their bodies are empty, so the class still shows both
// messages.
XELCOR_DEFINE_CLASS(Game::InertPowerUpA, GameScripts::kGameAssemblyName, "", "InertPowerUpA", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::InertPowerUpA::Start>("Start", kMethodPrivate);
    c.Method<&Game::InertPowerUpA::Update>("Update", kMethodPrivate);
    c.Method<&Game::InertPowerUpA::WaitOneFrame>(Game::Names::kWaitOneFrameRoutine);
}

// Registered with the same three methods as InertPowerUpA but as a separate type, so the two are
// told apart by class name.
XELCOR_DEFINE_CLASS(Game::InertPowerUpB, GameScripts::kGameAssemblyName, "", "InertPowerUpB", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::InertPowerUpB::Start>("Start", kMethodPrivate);
    c.Method<&Game::InertPowerUpB::Update>("Update", kMethodPrivate);
    c.Method<&Game::InertPowerUpB::WaitOneFrame>(Game::Names::kWaitOneFrameRoutine);
}

// The coroutine's name is a constant shared by all four classes, so changing it renames the
// routine in each of them.
XELCOR_DEFINE_CLASS(Game::InertPowerUpC, GameScripts::kGameAssemblyName, "", "InertPowerUpC", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::InertPowerUpC::Start>("Start", kMethodPrivate);
    c.Method<&Game::InertPowerUpC::Update>("Update", kMethodPrivate);
    c.Method<&Game::InertPowerUpC::WaitOneFrame>(Game::Names::kWaitOneFrameRoutine);
}

// Differs from the other three: it has no Start or Update, and its empty Activate is registered
// without the private flag.
XELCOR_DEFINE_CLASS(Game::InertPowerUpD, GameScripts::kGameAssemblyName, "", "InertPowerUpD", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::InertPowerUpD::Activate>("Activate");
    c.Method<&Game::InertPowerUpD::WaitOneFrame>(Game::Names::kWaitOneFrameRoutine);
}

namespace Game
{
// Nothing of the component is passed on, so the routine cannot depend on which of the four started
// it; each call asks OneFrameRoutine for an enumerator.
System::Collections::IEnumerator* InertPowerUpA::WaitOneFrame() { return OneFrameRoutine(); }
System::Collections::IEnumerator* InertPowerUpB::WaitOneFrame() { return OneFrameRoutine(); }
System::Collections::IEnumerator* InertPowerUpC::WaitOneFrame() { return OneFrameRoutine(); }
System::Collections::IEnumerator* InertPowerUpD::WaitOneFrame() { return OneFrameRoutine(); }
}
