/*
 * Picks a random drag and size for a piece of debris once in Start, then turns it a little in each
 * Update. The ranges come from the fields, and the object needs a Rigidbody to receive the drag.
 */
#include "Game/Gameplay/Pieces/PhysicsDebris.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::PhysicsDebris, GameScripts::kGameAssemblyName, "", "PhysicsDebris", OrvexEngine::MonoBehaviour)
{
    using Game::PhysicsDebris;
    c.Flags(kTypeAttributePublic);
    c.Field<&PhysicsDebris::sizeMin>("sizeMin");
    c.Field<&PhysicsDebris::sizeMax>("sizeMax");
    c.Field<&PhysicsDebris::dragMin>("dragMin");
    c.Field<&PhysicsDebris::dragMax>("dragMax");
    c.Method<&PhysicsDebris::Start>("Start", kMethodPrivate);
    c.Method<&PhysicsDebris::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
// A full turn takes 3.6 seconds.
constexpr float kDebrisTurnDegreesPerSecond = 100.0f;
}

void PhysicsDebris::Start()
{
    using OrvexEngine::Random;
    xelcor::NullCheck(GetComponent<OrvexEngine::Rigidbody>())->set_drag(Random::Range(dragMin, dragMax));
    // Each axis has its own draw, so pieces come out stretched or flattened rather than as scaled
    // copies of one shape.
    const float x = Random::Range(sizeMin, sizeMax);
    const float y = Random::Range(sizeMin, sizeMax);
    const float z = Random::Range(sizeMin, sizeMax);
    get_transform()->set_localScale(OrvexEngine::Vector3{x, y, z});
}

void PhysicsDebris::Update()
{
    // Multiplying by the frame time keeps the turning speed independent of the frame rate: a frame
    // of 0.02 s turns the piece by 2 degrees.
    get_transform()->Rotate(OrvexEngine::Vector3{0.0f, OrvexEngine::Time::get_deltaTime() * kDebrisTurnDegreesPerSecond, 0.0f});
}
}
