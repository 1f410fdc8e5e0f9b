#pragma once

// A pooled rock of size 1 to 4 from the rubble pool. Its size sets its sprite, scale, health and
// collider radius and turns it to a random angle; broken, a size-1 rock vanishes in an effect and
// a larger one splits into 6 − size rocks one size smaller that fly apart (a size-4 rock thus
// ends as 2 + 6 + 24 pieces).

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct CircleCollider2D;
struct Sprite;
struct SpriteRenderer;
}

namespace Game
{
struct HealthRecord;

struct SplittingHazard : OrvexEngine::MonoBehaviour
{
    // Also the prefab of the pieces it splits into.
    OrvexEngine::Transform* self;
    OrvexEngine::Transform* breakEffect;
    System::Collections::Generic::List<OrvexEngine::Sprite*>* sprites;
    int32_t size;
    OrvexEngine::SpriteRenderer* spriteRenderer;
    HealthRecord* health;
    OrvexEngine::CircleCollider2D* collider;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void SetSize(int32_t newSize);
    void ApplySize();
    void Break();

private:
    void SplitIntoPieces();
    // The pieces' prefab: the hazard itself, also when it breaks before its start-up has run.
    OrvexEngine::Transform* Template();
    // Back to the rubble pool, or out of the play for a hazard placed in the scene.
    void Vanish();
};
}
