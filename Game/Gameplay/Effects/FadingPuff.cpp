/*
 * Eases a pooled sprite's scale and colour toward their targets each frame and hands it back once
 * it is nearly transparent. Awake draws the pace and a first target size; a hand-out puts scale
 * and colour back to their start values and replaces that size; Update then moves both by the same
 * step.
 */
#include "Game/Gameplay/Effects/FadingPuff.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::FadingPuff, GameScripts::kGameAssemblyName, "", "FadingPuff", OrvexEngine::MonoBehaviour)
{
    using Game::FadingPuff;
    c.Flags(kTypeAttributePublic);
    c.Field<&FadingPuff::endColor>("endColor");
    c.Field<&FadingPuff::startColor>("startColor");
    c.Field<&FadingPuff::targetScale>("targetScale");
    c.Field<&FadingPuff::startScale>("startScale");
    c.Field<&FadingPuff::rate>("rate", kFieldPublic | kFieldNotSerialized);
    c.Method<&FadingPuff::Awake>("Awake", kMethodPrivate);
    c.Method<&FadingPuff::OnTakenFromPool>("OnTakenFromPool");
    c.Method<&FadingPuff::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

constexpr float kSpawnTargetSize = 10.0f;
constexpr float kPuffGoneAlpha = 0.05f;

OrvexEngine::SpriteRenderer* SpriteOf(FadingPuff* puff) { return xelcor::NullCheck(puff->GetComponent<OrvexEngine::SpriteRenderer>()); }
}

void FadingPuff::Awake()
{
    using OrvexEngine::Random;
    const float base = targetScale.x;
    // One draw serves both axes, so the puff stays square; a base of 4 gives a size from 2 to 8.
    const float size = Random::Range(0.5f * base, 2.0f * base);
    targetScale = Vector3{size, size, 0.0f};
    rate = Random::Range(3.0f, 5.0f);
}

void FadingPuff::OnTakenFromPool(Quillomar::SpawnPool*)
{
    get_transform()->set_localScale(startScale);
    SpriteOf(this)->set_color(startColor);
    // The size drawn in Awake lasts until the first hand-out; the drawn rate is kept.
    targetScale = Vector3{kSpawnTargetSize, kSpawnTargetSize, 0.0f};
}

void FadingPuff::Update()
{
    // The step is a share of what is left: rate 4 and a 0.02 s frame cover 8% of it. The approach
    // slows near its end, hence a small alpha threshold instead of zero.
    const float step = OrvexEngine::Time::get_deltaTime() * rate;
    OrvexEngine::SpriteRenderer* sprite = SpriteOf(this);
    sprite->set_color(OrvexEngine::Color::Lerp(sprite->get_color(), endColor, step));
    OrvexEngine::Transform* own = get_transform();
    // A nest makes its puff outside the pool; that one is put away rather than handed back.
    if (sprite->get_color().a <= kPuffGoneAlpha)
        DespawnOrDeactivate(Names::kSmokePool, own);
    own->set_localScale(Vector3::Lerp(own->get_localScale(), targetScale, step));
}
}
