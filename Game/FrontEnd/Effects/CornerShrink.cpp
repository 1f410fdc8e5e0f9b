/*
 * Each frame eases the position toward (-80, -14) and the size toward zero, each under its own
 * limit. The rectangle is looked up once in Start, and Update depends on it.
 */
#include "Game/FrontEnd/Effects/CornerShrink.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Math/Vector2.h"

XELCOR_DEFINE_CLASS(Game::CornerShrink, GameScripts::kGameAssemblyName, "", "CornerShrink", OrvexEngine::MonoBehaviour)
{
    using Game::CornerShrink;
    c.Flags(kTypeAttributePublic);
    c.Field<&CornerShrink::rect>("rect");
    c.Method<&CornerShrink::Start>("Start", kMethodPrivate);
    c.Method<&CornerShrink::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kCornerX = -80.0f;
constexpr float kCornerY = -14.0f;
constexpr float kSettledX = -79.9f;
constexpr float kShrunkWidth = 45.0f;
constexpr float kShrinkRate = 10.0f;
}

void CornerShrink::Start()
{
    rect = GetComponent<OrvexEngine::RectTransform>();
}

void CornerShrink::Update()
{
    using OrvexEngine::Vector2;
    OrvexEngine::RectTransform* shrunk = xelcor::NullCheck(rect);
    // Only a rectangle left of -79.9 is moved, so it comes in from the left; one further right
    // stays where it is.
    if (shrunk->get_anchoredPosition().x < kSettledX)
        shrunk->set_anchoredPosition(Vector2::Lerp(shrunk->get_anchoredPosition(), Vector2{kCornerX, kCornerY}, EaseFactor(kShrinkRate)));
    // Easing toward zero rather than 45 lets the width cross the limit. Both sides shrink by the
    // same factor, so 90 by 20 ends at or a little under 45 by 10.
    if (shrunk->get_sizeDelta().x > kShrunkWidth)
        shrunk->set_sizeDelta(Vector2::Lerp(shrunk->get_sizeDelta(), Vector2::get_zero(), EaseFactor(kShrinkRate)));
}
}
