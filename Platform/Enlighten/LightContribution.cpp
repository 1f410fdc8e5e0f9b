/*
 * Works out what one light adds at one surface point: its colour after falloff, cone and surface
 * angle, and the unit direction towards it. EvaluateLight finds direction and falloff by light
 * kind, and Finish applies the surface angle. A false result means the light adds nothing, and the
 * result is then left unwritten.
 */
#include "Platform/Enlighten/LightContribution.h"

#include <cmath>

namespace Enlighten
{
namespace
{
float Dot3(const float a[3], const float b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The unit vector from the point to the light and the distance; false when they coincide.
bool TowardsPosition(const float lightPosition[4], const float position[3], float towards[3], float& distance)
{
    for (int i = 0; i < 3; ++i)
        towards[i] = lightPosition[i] - position[i];
    distance = std::sqrt(Dot3(towards, towards));
    // Written as a negation so that a NaN distance is refused as well.
    if (!(distance > 0.0f))
        return false;
    for (int i = 0; i < 3; ++i)
        towards[i] /= distance;
    return true;
}

// The table is sampled by share of the range: distance 5 at range 20 reads 0.25. Without a table
// or a positive range the light gives nothing.
float RangeFalloff(const LightFalloffTable* table, float distance, float range)
{
    if (table == nullptr || !(range > 0.0f))
        return 0.0f;
    return table->Sample(distance / range);
}

// Full inside the inner cone, nothing outside the outer one, linear in the cosine between.
float SpotConeFactor(const Spotlight& spot, const float towards[3])
{
    // Reversed to point back at the light, like the vector it is compared with.
    const float spotAxis[3] = {-spot.direction[0], -spot.direction[1], -spot.direction[2]};
    const float axisLength = std::sqrt(Dot3(spotAxis, spotAxis));
    if (!(axisLength > 0.0f))
        return 0.0f;
    const float cosine = Dot3(spotAxis, towards) / axisLength;
    // The angles are full cone widths in radians, hence the halving. With 60 and 40 degrees the
    // cosines are about 0.866 and 0.940, so a cosine of 0.9 gives roughly 0.46.
    const float outer = std::cos(spot.outerAngle * 0.5f);
    const float inner = std::cos(spot.innerAngle * 0.5f);
    if (cosine >= inner)
        return 1.0f;
    // The second test keeps the divisor below positive; equal angles therefore give a hard edge.
    if (cosine <= outer || !(inner > outer))
        return 0.0f;
    return (cosine - outer) / (inner - outer);
}

bool Finish(const LightColour& colour, float scale, const float towards[3], const float normal[3],
            LightAtPoint& result)
{
    const float cosine = Dot3(normal, towards);
    // Lambert's cosine, cut at zero so that surfaces facing away receive no light.
    const float amount = scale * (cosine > 0.0f ? cosine : 0.0f);
    if (!(amount > 0.0f))
        return false;
    result.colour[0] = colour.r * amount;
    result.colour[1] = colour.g * amount;
    result.colour[2] = colour.b * amount;
    for (int i = 0; i < 3; ++i)
        result.towardsLight[i] = towards[i];
    return true;
}
}  // namespace

bool EvaluateLight(const LightRecord& light, const float position[3], const float normal[3], LightAtPoint& result)
{
    float towards[3];
    switch (light.kind)
    {
        case kDirectionalLightKind:
        {
            const float* d = light.directional.direction;
            const float length = std::sqrt(Dot3(d, d));
            if (!(length > 0.0f))
                return false;
            // The stored direction is the way the light travels, so it is negated to point towards
            // the light.
            for (int i = 0; i < 3; ++i)
                towards[i] = -d[i] / length;
            return Finish(light.directional.colour, 1.0f, towards, normal, result);
        }
        case kPointLightKind:
        {
            float distance = 0.0f;
            if (!TowardsPosition(light.point.position, position, towards, distance))
                return false;
            const float falloff = RangeFalloff(light.point.falloff, distance, light.point.range);
            return Finish(light.point.colour, falloff, towards, normal, result);
        }
        case kSpotlightKind:
        {
            float distance = 0.0f;
            if (!TowardsPosition(light.spot.position, position, towards, distance))
                return false;
            const float falloff = RangeFalloff(light.spot.falloff, distance, light.spot.range);
            return Finish(light.spot.colour, falloff * SpotConeFactor(light.spot, towards), towards, normal, result);
        }
    }
    return false;
}
}  // namespace Enlighten
