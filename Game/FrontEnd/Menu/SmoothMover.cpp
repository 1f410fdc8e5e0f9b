/*
 * Moves an object to a target over several frames; MoveTo sets the target and the moving flag, and
 * Update clears the flag on arrival.
 */
#include "Game/FrontEnd/Menu/SmoothMover.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::SmoothMover, GameScripts::kGameAssemblyName, "", "SmoothMover", OrvexEngine::MonoBehaviour)
{
    using Game::SmoothMover;
    c.Flags(kTypeAttributePublic);
    c.Field<&SmoothMover::moving>("moving");
    c.Field<&SmoothMover::target>("target");
    c.Field<&SmoothMover::speed>("speed");
    c.Method<&SmoothMover::Update>("Update", kMethodPrivate);
}

namespace Game
{
void SmoothMover::Update()
{
    if (!moving)
        return;
    OrvexEngine::Transform* moved = get_transform();
    const OrvexEngine::Vector3 position = moved->get_position();
    // Each step covers a share of what is left, so easing alone would only creep closer. If the
    // factor were 0.5, a distance of 0.03 would go to 0.015, then 0.0075, and the next frame would
    // snap and stop.
    if (OrvexEngine::Vector3::Distance(position, target) >= kSnapDistance)
    {
        moved->set_position(OrvexEngine::Vector3::Lerp(position, target, EaseFactor(speed)));
        return;
    }
    moved->set_position(target);
    moving = false;
}
}
