#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/SceneGraph/Scenes/Hash128.h"

class Light;
class Material;
class Object;

// The fingerprints by which the real-time GI notices that its inputs changed: each is a
// 128-bit hash fed piece by piece, each piece continuing from the pair the previous one left.

// Feeds bytes into a running 128-bit hash that starts from (0, 0).
class GIHashBuilder
{
public:
    GIHashBuilder& Bytes(const void* data, size_t size);
    GIHashBuilder& Int(int32_t value) { return Bytes(&value, sizeof(value)); }
    GIHashBuilder& Float(float value) { return Bytes(&value, sizeof(value)); }
    GIHashBuilder& Text(const char* text);
    GIHashBuilder& Hash(const Hash128& hash) { return Bytes(hash.bytes, sizeof(hash.bytes)); }
    Hash128 Result() const;
    // Continue from another fingerprint's pair.
    static GIHashBuilder From(const Hash128& start);

private:
    uint64_t m_State[2] = {0, 0};
};

// v x 1000 + 0.5, truncated toward zero.
int32_t QuantiseForGIHash(float value);
Hash128 HashQuantisedVector3(const Vector3f& value);
Hash128 HashQuantisedMatrix(const Matrix4x4f& matrix);

// The render settings' ambient colours times the ambient intensity, with red, green and blue
// converted from sRGB to linear (the Linear forms) or as they stand.
ColorRGBA GetGIAmbientSkyColorLinear();
ColorRGBA GetGIAmbientEquatorColorLinear();
ColorRGBA GetGIAmbientGroundColorLinear();
ColorRGBA GetGIAmbientSkyColor();
ColorRGBA GetGIAmbientEquatorColor();
ColorRGBA GetGIAmbientGroundColor();

// The environment: the zero hash without ambient light, else the sky material with the sun,
// the three colours, or the sky colour, with the intensity and a closing tag.
Hash128 ComputeGIEnvironmentHash();
Hash128 ComputeSkyboxHash(Material* skybox);
// The saved properties (texture scale and offset, floats, colours) in an order that does not
// depend on how they were added, the lightmap flags and the keywords; the zero hash for none.
Hash128 ComputeGIMaterialHash(Material* material);
// Type, orientation (and, except for directional lights, position), range, angle, colour,
// intensity, bounce intensity and shadow type.
Hash128 ComputeGILightHash(const Light& light);

// Appends the enabled scene lights whose "m_Lightmapping" bits (2 for area lights) all lie in
// the mask, or every one with takeAll; the number added.
int CollectGILightsWithOption(dynamic_array<Light*>& out, int32_t mask, bool takeAll);
int CollectGILights(dynamic_array<Light*>& out, int32_t mask);

// Objects already in memory by instance ID, of exactly the class asked for; nothing is loaded.
Object* FindObjectInMemory(int32_t instanceID);
Object* FindMeshRendererInMemory(int32_t instanceID);
Object* FindTerrainInMemory(int32_t instanceID);
Light* FindLightInMemory(int32_t instanceID);
