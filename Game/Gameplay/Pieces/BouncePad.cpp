/*
 * Gives a Rigidbody an upward push of fixed size when its collider enters the trigger.
 */
#include "Game/Gameplay/Pieces/BouncePad.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BouncePad, GameScripts::kGameAssemblyName, "", "BouncePad", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::BouncePad::OnTriggerEnter>("OnTriggerEnter", kMethodPrivate);
}

namespace Game
{
void BouncePad::OnTriggerEnter(OrvexEngine::Collider* other)
{
    // The body is looked up through the entering collider itself, and an entrant for which no
    // Rigidbody is found fails the null check.
    xelcor::NullCheck(xelcor::NullCheck(other)->GetComponent<OrvexEngine::Rigidbody>())->AddForce(OrvexEngine::Vector3{0.0f, 10.0f, 0.0f});
}
}
