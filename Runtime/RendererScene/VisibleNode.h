#pragma once

#include <cstdint>

#include "Runtime/RendererScene/BaseRenderer.h"

// One light of a visible renderer: its index in the camera's active lights and how much it
// matters there.
struct LightIndexEntry
{
    uint32_t lightIndex;
    float importance;
};
static_assert(sizeof(LightIndexEntry) == 8, "light lists are flat 8-byte records");

// One visible renderer, with its transform copied after the culling callbacks ran, so that a
// script moving the renderer there is drawn at the new place.
struct VisibleNode
{
    TransformInfo transformInfo;
    BaseRenderer* renderer = nullptr;
    float lodFade = 0.0f;
    bool hasOffscreenLights = false;
};
