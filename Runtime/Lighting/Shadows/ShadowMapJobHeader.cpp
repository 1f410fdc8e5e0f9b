/*
 * Starts a shadow job with an inverted, empty caster box and zeroed or identity matrices, and
 * gives its render nodes back at destruction.
 */
#include "Runtime/Lighting/Shadows/ShadowMapJobHeader.h"

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/Shadows/ShadowMapMath.h"

ShadowMapJobHeader::ShadowMapJobHeader()
    : casterBoundsMin(kShadowInfinity, kShadowInfinity, kShadowInfinity), casterBoundsMax(-kShadowInfinity, -kShadowInfinity, -kShadowInfinity)
{
    for (int k = 0; k < kMaxShadowCascades; ++k)
    {
        // A squared distance is never below minus infinity, so a sphere that was not set contains
        // no point.
        splitSpheres[k] = Vector4f(0.0f, 0.0f, 0.0f, -kShadowInfinity);
        worldToShadow[k].SetZero();
    }
    for (int face = 0; face < 6; ++face)
    {
        cubeViews[face].SetZero();
        cubeProjections[face].SetZero();
    }
    spotView.SetZero();
    spotProjection.SetZero();
    lightToWorld.SetIdentity();
    worldToLight.SetIdentity();
}

// The render nodes give their references back when drawing never ran.
ShadowMapJobHeader::~ShadowMapJobHeader() { nodes.Cleanup(); }
