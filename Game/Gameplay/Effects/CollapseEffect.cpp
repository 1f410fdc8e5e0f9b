/*
 * Plays a timed collapse on its own sprite, transform, a looping sound and a particle system.
 * Begin sets the flag and the resting position; Update then calls Collapse each frame until the
 * object is small enough, and otherwise only shrinks the particles. All fades are repeated Lerps
 * from the current value, so they start fast, slow down near their targets and share the one speed
 * setting `rate`.
 */
#include "Game/Gameplay/Effects/CollapseEffect.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/ParticleSystem.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CollapseEffect, GameScripts::kGameAssemblyName, "", "CollapseEffect", OrvexEngine::MonoBehaviour)
{
    using Game::CollapseEffect;
    c.Flags(kTypeAttributePublic);
    c.Field<&CollapseEffect::spriteRenderer>("spriteRenderer");
    c.Field<&CollapseEffect::loopSource>("loopSource");
    c.Field<&CollapseEffect::rate>("rate");
    c.Field<&CollapseEffect::collapsing>("collapsing");
    c.Field<&CollapseEffect::basePosition>("basePosition");
    c.Field<&CollapseEffect::shake>("shake");
    c.Field<&CollapseEffect::particles>("particles");
    c.Constructor<&CollapseEffect::_ctor>();
    c.Method<&CollapseEffect::Start>("Start", kMethodPrivate);
    c.Method<&CollapseEffect::Begin>("Begin");
    c.Method<&CollapseEffect::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Mathf;
using OrvexEngine::Random;
using OrvexEngine::Vector3;
using System::String;
using xelcor::NullCheck;

// The collapse ends once the swirl is this wide (its x scale).
constexpr float kCollapsedScale = 0.125f;
// Each fade's speed relative to `rate`.
constexpr float kDarkenPace = 2.0f;
constexpr float kQuietPace = 0.5f;
// This pace sets the length of the collapse: at a rate of 1, a scale of 1 falls to 0.125 in about
// 1.4 s.
constexpr float kShrinkPace = 1.5f;
constexpr float kSettlePace = 1.75f;
constexpr float kParticleShrinkPace = 3.0f;
constexpr float kAfterParticleShrinkPace = 10.0f;
// The particles' start speed turns inward and their lives shorten toward these.
constexpr float kInwardSpeed = -20.0f;
constexpr float kShortestLife = 0.5f;
}

void CollapseEffect::Start()
{
    // `particles` is not looked up here, yet Update needs it from the first frame, so it must be
    // assigned beforehand.
    spriteRenderer = GetComponent<OrvexEngine::SpriteRenderer>();
    OrvexEngine::GameObject* soundObject = OrvexEngine::GameObject::FindGameObjectWithTag(String::FromUtf8(Names::kSoundObject));
    // The loop is found by name among the sound object's children, so renaming or moving that
    // child breaks the lookup.
    OrvexEngine::Transform* loop = NullCheck(soundObject)->get_transform()->Find(String::FromUtf8(Names::kCollapseLoopChild));
    loopSource = NullCheck(loop)->GetComponent<OrvexEngine::AudioSource>();
}

void CollapseEffect::Begin()
{
    collapsing = true;
    // The shake is measured from this stored position; adding it to the current one would let the
    // object wander off.
    basePosition = get_transform()->get_localPosition();
    // The particles' object may stay inactive until this point.
    NullCheck(particles)->get_gameObject()->SetActive(true);
}

void CollapseEffect::Update()
{
    const float step = rate * OrvexEngine::Time::get_deltaTime();
    // Once the scale has passed the limit, control falls through and clears the flag. The scale is
    // not restored here, so another Begin at that size is cancelled by the next Update.
    if (collapsing && get_transform()->get_localScale().x > kCollapsedScale)
    {
        Collapse(step);
        return;
    }
    OrvexEngine::ParticleSystem* swirl = NullCheck(particles);
    // At a rate of 1, a frame of 0.02 s takes a fifth off the particle size.
    swirl->set_startSize(Mathf::Lerp(swirl->get_startSize(), 0.0f, kAfterParticleShrinkPace * step));
    collapsing = false;
}

void CollapseEffect::Collapse(float step)
{
    OrvexEngine::SpriteRenderer* sprite = NullCheck(spriteRenderer);
    // Black has full alpha, so the sprite turns dark and opaque rather than transparent.
    sprite->set_color(OrvexEngine::Color::Lerp(sprite->get_color(), OrvexEngine::Color::get_black(), kDarkenPace * step));
    OrvexEngine::AudioSource* loop = NullCheck(loopSource);
    loop->set_pitch(Mathf::Lerp(loop->get_pitch(), 0.0f, kQuietPace * step));
    loop->set_volume(Mathf::Lerp(loop->get_volume(), 0.0f, kQuietPace * step));
    OrvexEngine::Transform* own = get_transform();
    // With the initial `shake` of 2 the offset is up to 2 units either way on x and y; z stays at
    // the base depth.
    own->set_localPosition(Vector3::op_Addition(basePosition, Vector3{Random::Range(-shake, shake), Random::Range(-shake, shake), 0.0f}));
    own->set_localScale(Vector3::Lerp(own->get_localScale(), Vector3::get_zero(), kShrinkPace * step));
    // Reduced after use, so the object settles toward its base position as it shrinks.
    shake = Mathf::Lerp(shake, 0.0f, kSettlePace * step);
    OrvexEngine::ParticleSystem* swirl = NullCheck(particles);
    swirl->set_startSize(Mathf::Lerp(swirl->get_startSize(), 0.0f, kParticleShrinkPace * step));
    // A start speed below zero sends new particles backwards along their emission direction.
    swirl->set_startSpeed(Mathf::Lerp(swirl->get_startSpeed(), kInwardSpeed, kSettlePace * step));
    swirl->set_startLifetime(Mathf::Lerp(swirl->get_startLifetime(), kShortestLife, kSettlePace * step));
}
}
