#pragma once

// The swirl that swallows the beam boss at its defeat: once begun it darkens, shakes, shrinks and
// quiets the sound player's collapse loop while its particles draw inward, until it has shrunk to
// an eighth; from then on (and before it begins) its particles only shrink away.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct AudioSource;
struct ParticleSystem;
struct SpriteRenderer;
}

namespace Game
{
struct CollapseEffect : OrvexEngine::MonoBehaviour
{
    OrvexEngine::SpriteRenderer* spriteRenderer;
    OrvexEngine::AudioSource* loopSource;
    float rate;
    bool collapsing;
    OrvexEngine::Vector3 basePosition;
    float shake;
    OrvexEngine::ParticleSystem* particles;

    XELCOR_MANAGED_CLASS();

    void _ctor() { shake = 2.0f; }
    void Start();
    void Begin();
    void Update();

private:
    void Collapse(float step);
};
}
