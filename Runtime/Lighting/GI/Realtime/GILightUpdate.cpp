/*
 * Turns a scene light into the matching kit light struct and queues it on the manager as an update
 * command. UpdateGILight picks the struct by light type and fills it from the shared light data
 * through the small helpers; Send then wraps it in the command for that struct. The state hash
 * becomes the light's GUID, so the kit knows the light by its state.
 */
#include "Runtime/Lighting/GI/Realtime/GILightUpdate.h"

#include <cmath>

#include "Runtime/Lighting/GI/Realtime/GIGammaToLinear.h"
#include "Runtime/Lighting/GI/Realtime/GIKey.h"
#include "Runtime/Lighting/GI/Realtime/HLRTManager.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/SharedLightData.h"

namespace
{
constexpr double kSpotInnerShare = 0.71875;
constexpr float kDegreesToRadians = float(M_PI / 180.0);

Enlighten::LightColour BounceColour(const Light& light)
{
    const SharedLightData& data = light.GetLightData();
    // Intensity is applied before the decoding curve: a scale of 2 on a channel of 0.5 gives 1.0,
    // which stays 1.0, while decoding first would give about 0.43. Alpha is scaled but not
    // decoded.
    const float scale = data.m_Intensity * light.GetBounceIntensity();
    Enlighten::LightColour colour;
    colour.r = GIGammaToLinear(scale * data.m_Color.r);
    colour.g = GIGammaToLinear(scale * data.m_Color.g);
    colour.b = GIGammaToLinear(scale * data.m_Color.b);
    colour.a = scale * data.m_Color.a;
    return colour;
}

void StorePosition(const SharedLightData& data, float (&position)[4])
{
    const Vector3f world = data.localToWorld.GetPosition();
    position[0] = world.x;
    position[1] = world.y;
    position[2] = world.z;
    position[3] = 1.0f;
}

void StoreForward(const SharedLightData& data, float (&direction)[3])
{
    const Vector3f forward = data.localToWorld.GetAxis(2);
    direction[0] = forward.x;
    direction[1] = forward.y;
    direction[2] = forward.z;
}

template <class KitLight>
void Send(HLRTManager& manager, const KitLight& light)
{
    manager.EnqueueCommand(Enlighten::UpdateLightCommandGeneric<KitLight>(light));
}
}  // namespace

float ComputeGISpotInnerAngle(float outerAngle)
{
    // The share scales the tangent of the half angle, not the angle itself. An outer angle of 90
    // degrees has a half tangent of 1, and atan(0.71875) is about 35.7 degrees, so the inner angle
    // is about 71.4 degrees.
    return float(2.0 * std::atan(kSpotInnerShare * std::tan(double(outerAngle) / 2.0)));
}

bool UpdateGILight(const Hash128& stateHash, const Light* light, HLRTManager* manager,
                   const Enlighten::LightFalloffTable& falloff)
{
    if (manager == nullptr || light == nullptr || light->GetBounceIntensity() == 0.0f)
        return false;
    const SharedLightData& data = light->GetLightData();
    const Geo::GeoGuid guid = ToGeoGuid(stateHash);
    switch (data.m_Type)
    {
        case kLightSpot:
        {
            Enlighten::Spotlight spot;
            StorePosition(data, spot.position);
            StoreForward(data, spot.direction);
            spot.colour = BounceColour(*light);
            spot.range = data.m_Range;
            spot.outerAngle = data.m_SpotAngle * kDegreesToRadians;
            spot.innerAngle = ComputeGISpotInnerAngle(spot.outerAngle);
            // The light carries a pointer to the caller's table, not a copy, so the table must
            // outlive the kit's use of it.
            spot.falloff = &falloff;
            spot.guid = guid;
            Send(*manager, spot);
            return true;
        }
        case kLightPoint:
        {
            Enlighten::PointLight point;
            StorePosition(data, point.position);
            point.colour = BounceColour(*light);
            point.range = data.m_Range;
            point.falloff = &falloff;
            point.guid = guid;
            Send(*manager, point);
            return true;
        }
        case kLightDirectional:
        {
            Enlighten::DirectionalLight directional;
            StoreForward(data, directional.direction);
            directional.colour = BounceColour(*light);
            directional.guid = guid;
            Send(*manager, directional);
            return true;
        }
        default: return false;
    }
}
