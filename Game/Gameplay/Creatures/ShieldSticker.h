#pragma once

// The sticker that shows a creature's shield. Here are its fields and the two calls the damage
// receiver makes: a hit, which so far changes nothing, and the pop, which takes the sticker
// off; the sticker's look and effects come with the shielded creatures.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct SpriteRenderer;
}

namespace Game
{
struct SoundEffectsPlayer;

struct ShieldSticker : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* creature;
    OrvexEngine::Color currentColor;
    OrvexEngine::Color baseColor;
    OrvexEngine::Vector3 targetScale;
    float alphaStep;
    OrvexEngine::GameObject* hitEffectPrefab;
    OrvexEngine::GameObject* popEffectPrefab;
    SoundEffectsPlayer* soundPlayer;
    OrvexEngine::SpriteRenderer* spriteRenderer;

    XELCOR_MANAGED_CLASS();

    void Hit(float damage) { (void)damage; }
    void Pop() { get_gameObject()->SetActive(false); }
};
}
