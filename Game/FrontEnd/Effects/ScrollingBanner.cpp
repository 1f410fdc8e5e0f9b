/*
 * Scrolls a wide strip to the left, jumping it back to repeat until `slowDown` lets it slide away.
 * Start derives the positions that Scroll relies on from the width, so the width must be final by
 * then. While `running` is set, each frame moves the strip, and only at or past `endX` does it
 * choose between the jump and the slowing.
 */
#include "Game/FrontEnd/Effects/ScrollingBanner.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"

XELCOR_DEFINE_CLASS(Game::ScrollingBanner, GameScripts::kGameAssemblyName, "", "ScrollingBanner", OrvexEngine::MonoBehaviour)
{
    using Game::ScrollingBanner;
    c.Flags(kTypeAttributePublic);
    c.Field<&ScrollingBanner::speedFactor>("speedFactor");
    c.Field<&ScrollingBanner::speedScale>("speedScale");
    c.Field<&ScrollingBanner::endX>("endX");
    c.Field<&ScrollingBanner::quarterWidth>("quarterWidth");
    c.Field<&ScrollingBanner::startX>("startX");
    c.Field<&ScrollingBanner::running>("running");
    c.Field<&ScrollingBanner::slowDown>("slowDown");
    c.Field<&ScrollingBanner::rect>("rect");
    c.Field<&ScrollingBanner::speed>("speed");
    c.Method<&ScrollingBanner::Start>("Start", kMethodPrivate);
    c.Method<&ScrollingBanner::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kSlowDownRate = 1.5f;
constexpr float kHiddenX = -2900.0f;
}

void ScrollingBanner::Start()
{
    rect = GetComponent<OrvexEngine::RectTransform>();
    const float width = xelcor::NullCheck(rect)->get_sizeDelta().x;
    quarterWidth = width * 0.25f;
    // A width of 3600 gives a quarter of 900 and an end at 900 - 3600 = -2700.
    endX = quarterWidth - width;
    rect->set_localPosition(OrvexEngine::Vector3{startX, 0.0f, 0.0f});
}

void ScrollingBanner::Update()
{
    if (running)
        Scroll();
}

void ScrollingBanner::Scroll()
{
    speed = speedScale * speedFactor;
    OrvexEngine::RectTransform* moved = xelcor::NullCheck(rect);
    const float x = moved->get_localPosition().x - speed * OrvexEngine::Time::get_deltaTime();
    moved->set_localPosition(OrvexEngine::Vector3{x, 0.0f, 0.0f});
    if (x > endX)
        return;
    if (!slowDown)
    {
        // With that width the strip jumps from -2700 to -900, half its width, so the jump goes
        // unseen only if the picture repeats every half width.
        moved->set_localPosition(OrvexEngine::Vector3{-quarterWidth, 0.0f, 0.0f});
        return;
    }
    // Slowing overwrites `speedFactor`, so the speed set before is lost. From -2700 the strip has
    // 200 more units to slide before it is hidden at -2900.
    speedFactor = OrvexEngine::Mathf::Lerp(speedFactor, 0.0f, EaseFactor(kSlowDownRate));
    if (x <= kHiddenX)
        get_gameObject()->SetActive(false);
}
}
