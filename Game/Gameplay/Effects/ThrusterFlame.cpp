/*
 * Drives a flame from another object's ShipMover. Start caches that mover and the renderer on this
 * component's own object, and Update relies on both each frame: it either hides the renderer, or
 * stretches flameObject along y and shows it.
 */
#include "Game/Gameplay/Effects/ThrusterFlame.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Effects/Wobble.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ThrusterFlame, GameScripts::kGameAssemblyName, "", "ThrusterFlame", OrvexEngine::MonoBehaviour)
{
    using Game::ThrusterFlame;
    // Working values that Start and Update fill at run time, so they are public to scripts but not
    // stored with the scene.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ThrusterFlame::shipObject>("shipObject");
    c.Field<&ThrusterFlame::flameObject>("flameObject");
    c.Field<&ThrusterFlame::flameLength>("flameLength", kState);
    c.Field<&ThrusterFlame::thrustCopy>("thrustCopy", kState);
    c.Field<&ThrusterFlame::wobbleLength>("wobbleLength");
    c.Field<&ThrusterFlame::wobbleSpeed>("wobbleSpeed");
    c.Field<&ThrusterFlame::flameRenderer>("flameRenderer", kState);
    c.Field<&ThrusterFlame::shipMover>("shipMover", kState);
    c.Method<&ThrusterFlame::Start>("Start", kMethodPrivate);
    c.Method<&ThrusterFlame::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kLongestFlame = 0.25f;
constexpr float kThrustShare = 500.0f;
}

void ThrusterFlame::Start()
{
    flameRenderer = GetComponent<OrvexEngine::Renderer>();
    shipMover = xelcor::NullCheck(shipObject)->GetComponent<ShipMover>();
}

void ThrusterFlame::Update()
{
    using xelcor::NullCheck;
    if (!NullCheck(shipMover)->thrusting)
    {
        // Only the renderer goes off, so Update keeps running and can show the flame again. The
        // flame's scale and thrustCopy keep their last values.
        NullCheck(flameRenderer)->set_enabled(false);
        flameLength = 0.0f;
        return;
    }
    // The sign is dropped, so reverse thrust lengthens the flame too. With signedThrust -0.4 and
    // thrust 100 this gives 0.25, and the height is 0.25 + 0.2 = 0.45 plus the wobble.
    flameLength = OrvexEngine::Mathf::Clamp(OrvexEngine::Mathf::Abs(shipMover->signedThrust), 0.0f, kLongestFlame);
    thrustCopy = shipMover->thrust;
    OrvexEngine::Transform* flame = NullCheck(flameObject)->get_transform();
    // Changed on a copy and written back, which leaves x and z as they were.
    OrvexEngine::Vector3 scale = flame->get_localScale();
    scale.y = Wobble(wobbleSpeed, wobbleLength) + flameLength + thrustCopy / kThrustShare;
    flame->set_localScale(scale);
    NullCheck(flameRenderer)->set_enabled(true);
}
}
