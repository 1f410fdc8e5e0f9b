/*
 * Start draws one random number that sets both the length and the drift speed, and Update moves
 * the object by it every frame. Nothing here wraps or removes an object that has drifted away.
 */
#include "Game/FrontEnd/Widgets/DriftingDecoration.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::DriftingDecoration, GameScripts::kGameAssemblyName, "", "DriftingDecoration", OrvexEngine::MonoBehaviour)
{
    using Game::DriftingDecoration;
    c.Flags(kTypeAttributePublic);
    c.Field<&DriftingDecoration::size>("size");
    c.Method<&DriftingDecoration::Start>("Start", kMethodPrivate);
    c.Method<&DriftingDecoration::Update>("Update", kMethodPrivate);
}

namespace Game
{
using OrvexEngine::Vector3;

void DriftingDecoration::Start()
{
    size = OrvexEngine::Random::Range(5.0f, 90.0f);
    // A size of 50 gives an x scale of 0.5 and a drift of 50 units per second.
    get_transform()->set_localScale(Vector3{size / 100.0f, 0.05f, 0.05f});
}

void DriftingDecoration::Update()
{
    get_transform()->Translate(Vector3::op_Multiply(Vector3::get_left(), size * OrvexEngine::Time::get_deltaTime()));
}
}
