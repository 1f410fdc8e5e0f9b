/*
 * Grows a sprite steadily while blending its colour toward a moving target. Awake finds the
 * sprite, Start launches two routines, and these work beside Update through shared fields: one
 * lowers alpha, the other picks cycleColor, and Update joins the two into blendTarget and moves
 * the sprite toward it.
 */
#include "Game/Gameplay/Effects/GlowSprite.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::GlowSprite, GameScripts::kGameAssemblyName, "", "GlowSprite", OrvexEngine::MonoBehaviour)
{
    using Game::GlowSprite;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&GlowSprite::sprite>("sprite", kState);
    c.Field<&GlowSprite::blendTarget>("blendTarget", kState);
    c.Field<&GlowSprite::fadeOut>("fadeOut");
    c.Field<&GlowSprite::alpha>("alpha");
    c.Field<&GlowSprite::cycleColors>("cycleColors");
    c.Field<&GlowSprite::startColor>("startColor");
    c.Field<&GlowSprite::cycleColor>("cycleColor", kState);
    c.Field<&GlowSprite::colors>("colors");
    c.Field<&GlowSprite::fadeDelay>("fadeDelay");
    c.Field<&GlowSprite::fadeFactor>("fadeFactor");
    c.Field<&GlowSprite::cycleInterval>("cycleInterval");
    c.Field<&GlowSprite::blendFactor>("blendFactor");
    c.Method<&GlowSprite::Awake>("Awake", kMethodPrivate);
    c.Method<&GlowSprite::Start>("Start", kMethodPrivate);
    c.Method<&GlowSprite::Update>("Update", kMethodPrivate);
    c.Method<&GlowSprite::FadeOut>(Game::Names::kFadeOutRoutine);
    c.Method<&GlowSprite::CycleColors>(Game::Names::kCycleColorsRoutine);
}

namespace Game
{
namespace
{
using OrvexEngine::Color;
using OrvexEngine::Vector3;

constexpr float kGrowthRate = 0.12f;

XELCOR_ITERATOR xelcor::Iterator RunGlowFade(GlowSprite* self)
{
    // The flag is first tested after the delay, so clearing fadeOut during the wait cancels the
    // fade. Once the loop has ended, setting the flag again does not resume it.
    co_yield Waits::Seconds(self->fadeDelay);
    while (self->fadeOut)
    {
        // Starts from the alpha on the sprite, not from the alpha field: a shown 0.8 with factor
        // 0.25 makes 0.6 the next target. The step is taken per frame, not scaled by time.
        self->alpha = OrvexEngine::Mathf::Lerp(xelcor::NullCheck(self->sprite)->get_color().a, 0.0f, self->fadeFactor);
        co_yield nullptr;
    }
}

XELCOR_ITERATOR xelcor::Iterator RunCycleColors(GlowSprite* self)
{
    // The first colour is put on the sprite at once, without a blend; the loop then makes its own
    // draw for the first target, which may differ.
    if (self->cycleColors)
        xelcor::NullCheck(self->sprite)->set_color(self->DrawColor());
    while (self->cycleColors)
    {
        self->cycleColor = self->DrawColor();
        co_yield Waits::Seconds(self->cycleInterval);
    }
}
}

void GlowSprite::Awake()
{
    sprite = GetComponent<OrvexEngine::SpriteRenderer>();
    xelcor::NullCheck(sprite)->set_color(startColor);
}

void GlowSprite::Start()
{
    // The class definition registers both routines under these same name constants, so the two
    // places must stay in step.
    StartRoutineByName(this, Names::kFadeOutRoutine);
    StartRoutineByName(this, Names::kCycleColorsRoutine);
}

void GlowSprite::Update()
{
    OrvexEngine::Transform* own = get_transform();
    const Vector3 scale = own->get_localScale();
    // Blending toward scale + 1 by a small share adds that share itself: 0.12 per second on each
    // axis, whatever the current size.
    own->set_localScale(Vector3::Lerp(scale, Vector3::op_Addition(scale, Vector3::get_one()), OrvexEngine::Time::get_deltaTime() * kGrowthRate));
    blendTarget = Color{cycleColor.r, cycleColor.g, cycleColor.b, alpha};
    OrvexEngine::SpriteRenderer* glow = xelcor::NullCheck(sprite);
    glow->set_color(Color::Lerp(glow->get_color(), blendTarget, blendFactor));
}

// An empty palette is the scene's error: the out-of-range error then.
Color GlowSprite::DrawColor()
{
    System::SZArray<Color>* palette = xelcor::NullCheck(colors);
    // The upper bound is exclusive: four colours give index 0 to 2, and a single one gives
    // Range(0, 0), which is 0.
    return palette->Get(OrvexEngine::Random::Range(0, palette->Length() - 1));
}

System::Collections::IEnumerator* GlowSprite::FadeOut() { return Routine(RunGlowFade(this)); }

System::Collections::IEnumerator* GlowSprite::CycleColors() { return Routine(RunCycleColors(this)); }
}
