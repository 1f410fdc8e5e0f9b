/*
 * Describes the three light kinds as plain values that light commands and update passes copy. The
 * kKind constant in each struct lets the manager's StoreLight pick the matching LightRecord member
 * at compile time.
 */
#pragma once

#include <cstdint>

#include "Platform/Enlighten/GeoGuid.h"
#include "Platform/Enlighten/WorkerProperties.h"

namespace Enlighten
{
// The kit's light kinds.
enum LightKind : int32_t
{
    kSpotlightKind = 0,
    kPointLightKind = 1,
    kDirectionalLightKind = 2,
};

struct LightColour
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

struct Spotlight
{
    static constexpr LightKind kKind = kSpotlightKind;
    float position[4] = {};
    float direction[3] = {};
    LightColour colour;
    float range = 0.0f;
    float outerAngle = 0.0f;
    float innerAngle = 0.0f;
    const LightFalloffTable* falloff = nullptr;
    Geo::GeoGuid guid;
};

struct PointLight
{
    static constexpr LightKind kKind = kPointLightKind;
    float position[4] = {};
    LightColour colour;
    float range = 0.0f;
    const LightFalloffTable* falloff = nullptr;
    Geo::GeoGuid guid;
};

struct DirectionalLight
{
    static constexpr LightKind kKind = kDirectionalLightKind;
    float direction[3] = {};
    LightColour colour;
    Geo::GeoGuid guid;
};

// What the update manager keeps of one light.
struct LightRecord
{
    // Names the one member below that is current; a light replaced by another kind under its GUID
    // leaves the old member's values behind, so read no other.
    LightKind kind = kPointLightKind;
    Spotlight spot;
    PointLight point;
    DirectionalLight directional;
};
}  // namespace Enlighten
