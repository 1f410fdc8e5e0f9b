#pragma once

// Armour over a core (its parent) that takes `layers` hits, one layer a hit, leaving a chip each
// time; the hit that leaves no layer breaks it: it leaves a break effect and a shell, hands the
// core its collider back and passes the part of the hit beyond the layers to the core's health.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Game
{
struct LayeredArmour : OrvexEngine::MonoBehaviour
{
    int32_t layers;
    OrvexEngine::Object* chipPrefab;
    OrvexEngine::Object* breakEffectPrefab;
    OrvexEngine::Object* shellPrefab;
    OrvexEngine::Vector3 parentScaled;
    OrvexEngine::Vector3 sizeOffset;

    XELCOR_MANAGED_CLASS();

    void Start();
    void TakeHit(float damage);

private:
    void Break(float damage);
};

// Sizes a piece from its parent: twice the parent's local scale plus an offset.
OrvexEngine::Vector3 ScaleOverParent(OrvexEngine::Transform* piece, OrvexEngine::Vector3 sizeOffset, OrvexEngine::Vector3& parentScaled);
}
