#pragma once

// The sticker that shows a creature's shield. Handed out by the sticker pool in its full
// colour, it flies onto the creature that gained the shield and sticks to it; each shield hit
// fades it by one step with an effect and a sound, and the shield breaking pops it. It goes back
// into its pool when popped or when its creature is gone; the creature's own return to its pool
// tells the sticker to leave it first.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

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

    void OnTakenFromPool();
    void OnReturnedToPool();
    void Start();
    // The creature calls it with twice its shield value.
    void SetHitCount(float hits);
    System::Collections::IEnumerator* Attach();
    // One shield hit, however strong: the damage only decides, in the receiver, whether the
    // shield holds.
    void Hit(float damage);
    void Pop();
    void Detach();
    void Update();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunAttach(ShieldSticker* self);
    bool CreaturePresent();
    void StickToCreature();
    void SpawnEffect(OrvexEngine::GameObject* prefab);
    SoundEffectsPlayer* Sounds();
};
}
