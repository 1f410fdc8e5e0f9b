/*
 * Start places the rectangle at its starting point and records the configured speed. MoveTo arms a
 * slide and Update carries it out a step per frame. Both share the moving flag, which Update
 * clears on arrival so that MoveTo accepts a target again.
 */
#include "Game/FrontEnd/Widgets/AnchoredMover.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::AnchoredMover, GameScripts::kGameAssemblyName, "", "AnchoredMover", OrvexEngine::MonoBehaviour)
{
    using Game::AnchoredMover;
    c.Flags(kTypeAttributePublic);
    c.Field<&AnchoredMover::rect>("rect");
    c.Field<&AnchoredMover::target>("target");
    c.Field<&AnchoredMover::speed>("speed");
    c.Field<&AnchoredMover::baseSpeed>("baseSpeed");
    c.Field<&AnchoredMover::moving>("moving");
    c.Field<&AnchoredMover::settled>("settled");
    c.Method<&AnchoredMover::Start>("Start", kMethodPrivate);
    c.Method<&AnchoredMover::MoveTo>("MoveTo");
    c.Method<&AnchoredMover::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Vector2;

// The screen starts one screen width to the right, off screen.
constexpr Vector2 kStartPosition{1136.0f, 0.0f};
constexpr float kSlowDown = 1.01f;
constexpr float kArrivalDistance = 1.0f;
}

void AnchoredMover::Start()
{
    rect = GetComponent<OrvexEngine::RectTransform>();
    xelcor::NullCheck(rect)->set_anchoredPosition(kStartPosition);
    baseSpeed = speed;
}

void AnchoredMover::MoveTo(float x, float y)
{
    if (moving)
        return;
    // Without this reset a slide would begin at the speed the last one had decayed to.
    speed = baseSpeed;
    target = Vector2{x, y};
    moving = true;
}

void AnchoredMover::Update()
{
    if (!moving)
        return;
    settled = false;
    // The decay compounds per frame, not per second: 1.01^70 is about 2, so the speed halves in
    // about 70 frames.
    speed /= kSlowDown;
    const Vector2 position = Vector2::Lerp(xelcor::NullCheck(rect)->get_anchoredPosition(), target, EaseFactor(speed));
    rect->set_anchoredPosition(position);
    // The position isn't snapped, so a slide to (0, 0) can come to rest at (0.9, 0).
    if (Vector2::Distance(position, target) <= kArrivalDistance)
        moving = false;
}
}
