/*
 * Drives a bar's height and visibility from a number held by another component. Start keeps the
 * renderer on this object and hides it; each Update then reads the source, and either hides the
 * bar or rescales barObject and shows it. The renderer and barObject are separate references, so
 * the object that is scaled need not be the one that is hidden.
 */
#include "Game/Gameplay/Level/PulseBar.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/NamedFields.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::PulseBar, GameScripts::kGameAssemblyName, "", "PulseBar", OrvexEngine::MonoBehaviour)
{
    using Game::PulseBar;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&PulseBar::barObject>("barObject");
    c.Field<&PulseBar::magnitude>("magnitude", kState);
    c.Field<&PulseBar::pulseLength>("pulseLength");
    c.Field<&PulseBar::pulseRate>("pulseRate");
    c.Field<&PulseBar::barRenderer>("barRenderer", kState);
    c.Field<&PulseBar::source>("source");
    c.Method<&PulseBar::Start>("Start", kMethodPrivate);
    c.Method<&PulseBar::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kMaximumMagnitude = 0.25f;
}

void PulseBar::Start()
{
    barRenderer = GetComponent<OrvexEngine::SpriteRenderer>();
    xelcor::NullCheck(barRenderer)->set_enabled(false);
}

void PulseBar::Update()
{
    // The field is found by its place and not by its name: the source's class must declare a float
    // first, and putting another field before it changes what is read here.
    const float value = ReadField<float>(FirstDeclaredField(source), source);
    OrvexEngine::SpriteRenderer* bar = xelcor::NullCheck(barRenderer);
    if (value <= 0.0f)
    {
        bar->set_enabled(false);
        magnitude = 0.0f;
        return;
    }
    // The value is capped, so 0.1 gives 0.1 but 0.6 gives 0.25.
    magnitude = OrvexEngine::Mathf::Clamp(OrvexEngine::Mathf::Abs(value), 0.0f, kMaximumMagnitude);
    OrvexEngine::Transform* scaled = xelcor::NullCheck(barObject)->get_transform();
    OrvexEngine::Vector3 scale = scaled->get_localScale();
    // Only the height changes. Repeat wraps its first argument into the range from 0 up to
    // pulseLength: with a frame of 0.02 s, a rate of 10, a length of 0.15 and a magnitude of 0.25,
    // 0.2 wraps to 0.05 and the height is 0.3.
    scale.y = OrvexEngine::Mathf::Repeat(OrvexEngine::Time::get_deltaTime() * pulseRate, pulseLength) + magnitude;
    scaled->set_localScale(scale);
    bar->set_enabled(true);
}
}
