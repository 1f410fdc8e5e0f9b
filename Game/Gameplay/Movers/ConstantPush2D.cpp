/*
 * Fetches the 2D body once in Start and adds a force to it at each physics step; strength and
 * direction are read every time, so changes take effect at the next step.
 */
#include "Game/Gameplay/Movers/ConstantPush2D.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ConstantPush2D, GameScripts::kGameAssemblyName, "", "ConstantPush2D", OrvexEngine::MonoBehaviour)
{
    using Game::ConstantPush2D;
    c.Flags(kTypeAttributePublic);
    c.Field<&ConstantPush2D::strength>("strength");
    c.Field<&ConstantPush2D::directionX>("directionX");
    c.Field<&ConstantPush2D::directionY>("directionY");
    c.Field<&ConstantPush2D::body>("body", kFieldPublic | kFieldNotSerialized);
    c.Method<&ConstantPush2D::Start>("Start", kMethodPrivate);
    c.Method<&ConstantPush2D::FixedUpdate>("FixedUpdate", kMethodPrivate);
}

namespace Game
{
void ConstantPush2D::Start() { body = GetComponent<OrvexEngine::Rigidbody2D>(); }

void ConstantPush2D::FixedUpdate()
{
    // The direction is not normalised, so its length scales the force: strength 2 with direction
    // (3, 4) gives (6, 8), a force of 10.
    xelcor::NullCheck(body)->AddForce(OrvexEngine::Vector2{directionX * strength, strength * directionY});
}
}
