/*
 * Computes fingerprints of the inputs of real-time GI, namely environment, sky, materials and
 * lights, and finds the lights and loaded objects concerned. Larger hashes are built from smaller
 * ones: the environment continues from the sky's hash, which continues from its material's. The
 * order and size of the pieces are part of each result, so changing either changes every
 * fingerprint made that way. Transforms and directions are rounded to thousandths first, while
 * colours and other floats go in bit for bit.
 */
#include "Runtime/Lighting/GI/GIInputHashes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/CoreServices/Utilities/SpookyHash.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightManager.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"

namespace
{
// Closes every environment hash made while there is ambient light.
constexpr int32_t kEnvironmentHashTag = 0x0C02C18A;
constexpr int32_t kMeshRendererClassID = 23;
constexpr int32_t kTerrainClassID = 218;
// Area lights count as having these bits whatever their own lightmapping value is.
constexpr int32_t kAreaLightBits = 2;

// The standard sRGB curve up to 1, so 0.5 becomes about 0.214. Exactly 1 is returned without a
// power call, and brighter values follow a plain 2.2 power, so 2 becomes about 4.59.
float SRGBChannelToLinear(float v)
{
    if (v <= 0.04045f)
        return v / 12.92f;
    if (v < 1.0f)
        return std::pow((v + 0.055f) / 1.055f, 2.4f);
    if (v == 1.0f)
        return 1.0f;
    return std::pow(v, 2.2f);
}

float AmbientIntensity()
{
    const RenderSettings* settings = FindRenderSettings();
    return settings != nullptr ? settings->m_AmbientIntensity : 0.0f;
}

// Conversion comes before the intensity: with intensity 2, a red of 0.5 gives about 0.428 in
// linear form and 1.0 otherwise. Alpha is never converted, only multiplied.
ColorRGBA Scaled(const ColorRGBA& color, bool linear)
{
    const float intensity = AmbientIntensity();
    if (!linear)
        return ColorRGBA(color.r * intensity, color.g * intensity, color.b * intensity, color.a * intensity);
    return ColorRGBA(intensity * SRGBChannelToLinear(color.r), intensity * SRGBChannelToLinear(color.g),
                     intensity * SRGBChannelToLinear(color.b), intensity * color.a);
}

// The member pointer lets one body serve all the ambient colours. Without render settings the
// result is zero in all four channels.
ColorRGBA SettingsColor(ColorRGBA RenderSettings::*field, bool linear)
{
    const RenderSettings* settings = FindRenderSettings();
    return settings != nullptr ? Scaled(settings->*field, linear) : ColorRGBA(0.0f, 0.0f, 0.0f, 0.0f);
}

// Hashed beside the colours so that switching colour space changes the fingerprint even when the
// colours stay the same.
int32_t LinearFlag()
{
    return GetEffectiveColorSpace() == 1 ? 1 : 0;
}

// A colour is one 16-byte piece.
GIHashBuilder& AddColor(GIHashBuilder& builder, const ColorRGBA& color)
{
    const float values[4] = {color.r, color.g, color.b, color.a};
    return builder.Bytes(values, sizeof(values));
}

// A scale or an offset is one 8-byte piece.
GIHashBuilder& AddVector2(GIHashBuilder& builder, const Vector2f& value)
{
    const float values[2] = {value.x, value.y};
    return builder.Bytes(values, sizeof(values));
}

// Compares the first half, then the second, which gives hashes a fixed order for sorting.
bool HashLess(const Hash128& a, const Hash128& b)
{
    if (a.Half(0) != b.Half(0))
        return a.Half(0) < b.Half(0);
    return a.Half(1) < b.Half(1);
}

// The name's text is hashed instead of its index, so fingerprints do not depend on how names are
// numbered. An unknown name becomes empty text, as Text cannot take null.
const char* PropertyName(int32_t id)
{
    FastPropertyName name;
    name.index = id;
    const char* text = name.GetName();
    return text != nullptr ? text : "";
}

Object* FindOfClass(int32_t instanceID, int32_t classID)
{
    Object* object = Object::IDToPointer(instanceID);
    return object != nullptr && object->GetClassID() == classID ? object : nullptr;
}
}  // namespace

// The state serves as the seed pair and is overwritten with the result. Two 4-byte pieces
// therefore give a different hash from the same 8 bytes fed at once.
GIHashBuilder& GIHashBuilder::Bytes(const void* data, size_t size)
{
    SpookyHash::Hash128(data, size, &m_State[0], &m_State[1]);
    return *this;
}

// The terminator is not hashed, and the text must not be null.
GIHashBuilder& GIHashBuilder::Text(const char* text)
{
    return Bytes(text, std::strlen(text));
}

// Copies the state without changing it, so the builder can be fed further.
Hash128 GIHashBuilder::Result() const
{
    Hash128 hash;
    std::memcpy(hash.bytes, m_State, sizeof(hash.bytes));
    return hash;
}

// Takes the pair over as the state itself, unlike Hash, which feeds those 16 bytes in as one more
// piece.
GIHashBuilder GIHashBuilder::From(const Hash128& start)
{
    GIHashBuilder builder;
    std::memcpy(builder.m_State, start.bytes, sizeof(builder.m_State));
    return builder;
}

// 0.0014 becomes 1 and 0.0016 becomes 2, but -0.0014 becomes 0, because the cast cuts towards zero
// after the half is added. The scaled value must fit in 32 bits.
int32_t QuantiseForGIHash(float value)
{
    return int32_t(value * 1000.0f + 0.5f);
}

Hash128 HashQuantisedVector3(const Vector3f& value)
{
    const int32_t q[3] = {QuantiseForGIHash(value.x), QuantiseForGIHash(value.y), QuantiseForGIHash(value.z)};
    return GIHashBuilder().Bytes(q, sizeof(q)).Result();
}

// Matrices whose elements all round to the same thousandths share a hash, which hides tiny
// numerical drift.
Hash128 HashQuantisedMatrix(const Matrix4x4f& matrix)
{
    int32_t q[16];
    for (int i = 0; i < 16; ++i)
        q[i] = QuantiseForGIHash(matrix[i]);
    return GIHashBuilder().Bytes(q, sizeof(q)).Result();
}

ColorRGBA GetGIAmbientSkyColorLinear() { return SettingsColor(&RenderSettings::m_AmbientSkyColor, true); }
ColorRGBA GetGIAmbientEquatorColorLinear() { return SettingsColor(&RenderSettings::m_AmbientEquatorColor, true); }
ColorRGBA GetGIAmbientGroundColorLinear() { return SettingsColor(&RenderSettings::m_AmbientGroundColor, true); }
ColorRGBA GetGIAmbientSkyColor() { return SettingsColor(&RenderSettings::m_AmbientSkyColor, false); }
ColorRGBA GetGIAmbientEquatorColor() { return SettingsColor(&RenderSettings::m_AmbientEquatorColor, false); }
ColorRGBA GetGIAmbientGroundColor() { return SettingsColor(&RenderSettings::m_AmbientGroundColor, false); }

Hash128 ComputeGIEnvironmentHash()
{
    RenderSettings* settings = FindRenderSettings();
    if (settings == nullptr || settings->m_AmbientIntensity <= 0.0f)
        return Hash128();
    GIHashBuilder builder;
    auto* skybox = dynamic_cast<Material*>(settings->m_SkyboxMaterial.Dereference());
    // Skybox mode without a usable material falls through to the colours below and is hashed by
    // its sky colour.
    if (settings->m_AmbientMode == kAmbientSkybox && skybox != nullptr)
    {
        builder = GIHashBuilder::From(ComputeSkyboxHash(skybox));
        builder.Int(LinearFlag()).Float(settings->m_AmbientIntensity);
    }
    else
    {
        const ColorRGBA sky = GetGIAmbientSkyColorLinear();
        if (settings->m_AmbientMode == kAmbientTrilight)
        {
            AddColor(builder, sky);
            AddColor(builder, GetGIAmbientEquatorColorLinear());
            AddColor(builder, GetGIAmbientGroundColorLinear());
            builder.Int(LinearFlag());
        }
        else if (sky.r != 0.0f || sky.g != 0.0f || sky.b != 0.0f)
        {
            AddColor(builder, sky);
            builder.Int(LinearFlag());
        }
        builder.Float(settings->m_AmbientIntensity);
    }
    return builder.Int(kEnvironmentHashTag).Result();
}

Hash128 ComputeSkyboxHash(Material* skybox)
{
    // The axis used when there is no sun. A sun's transform rotates this same vector, so an
    // unrotated sun gives the same hash as none.
    Vector3f sunDirection(0.0f, 0.0f, -1.0f);
    if (RenderSettings* settings = FindRenderSettings())
        if (Light* sun = settings->GetSun())
            if (GameObject* gameObject = sun->GetGameObject())
                if (auto* transform = static_cast<Transform*>(gameObject->GetTransform()))
                    sunDirection = transform->TransformDirection(sunDirection);
    return GIHashBuilder::From(ComputeGIMaterialHash(skybox)).Hash(HashQuantisedVector3(sunDirection)).Result();
}

// Each property becomes its own hash of name and value; these are sorted and then hashed as one
// block, which removes the effect of storage order. For a texture only scale and offset count, so
// assigning another texture with the same values leaves the result unchanged.
Hash128 ComputeGIMaterialHash(Material* material)
{
    if (material == nullptr)
        return Hash128();
    const OrvexPropertySheet& saved = material->GetSavedProperties();
    dynamic_array<Hash128> values(kMemTempAlloc);
    for (const auto& [name, texEnv] : saved.m_TexEnvs)
    {
        GIHashBuilder builder;
        builder.Text(PropertyName(name));
        AddVector2(builder, texEnv.m_Scale);
        values.push_back(AddVector2(builder, texEnv.m_Offset).Result());
    }
    for (const auto& [name, value] : saved.m_Floats)
        values.push_back(GIHashBuilder().Text(PropertyName(name)).Float(value).Result());
    for (const auto& [name, color] : saved.m_Colors)
    {
        GIHashBuilder builder;
        builder.Text(PropertyName(name));
        values.push_back(AddColor(builder, color).Result());
    }
    std::sort(values.begin(), values.end(), HashLess);
    GIHashBuilder builder;
    if (!values.empty())
        builder.Bytes(values.data(), values.size() * sizeof(Hash128));
    return builder.Int(int32_t(material->GetLightmapFlags())).Text(material->GetShaderKeywords().c_str()).Result();
}

Hash128 ComputeGILightHash(const Light& light)
{
    const SharedLightData& data = light.GetLightData();
    Matrix4x4f orientation = data.worldToLocal;
    // A directional light has no meaningful position, so its translation is reset and moving it
    // does not change the hash. Other lights keep theirs.
    if (data.m_Type == kLightDirectional)
    {
        orientation.Get(0, 3) = 0.0f;
        orientation.Get(1, 3) = 0.0f;
        orientation.Get(2, 3) = 0.0f;
        orientation.Get(3, 3) = 1.0f;
    }
    // The zero pieces carry no light data but still advance the state. Dropping them, or merging
    // them into one 16-byte piece, would change every light's hash.
    const uint8_t zeros[16] = {};
    GIHashBuilder builder;
    builder.Int(data.m_Type).Hash(HashQuantisedMatrix(orientation)).Float(data.m_Range).Float(data.m_SpotAngle);
    AddColor(builder, data.m_Color);
    return builder.Float(data.m_Intensity)
        .Float(light.GetBounceIntensity())
        .Int(data.m_Shadows.m_Type)
        .Bytes(zeros, 4)
        .Bytes(zeros, 4)
        .Bytes(zeros, 8)
        .Result();
}

// Results are appended and the array is not cleared. takeAll lifts only the mask test; persistent,
// disabled and inactive lights are still left out.
int CollectGILightsWithOption(dynamic_array<Light*>& out, int32_t mask, bool takeAll)
{
    LightManager* manager = GetLightManagerPtr();
    if (manager == nullptr)
        return 0;
    int added = 0;
    for (Light* light = manager->First(); light != nullptr; light = manager->Next(*light))
    {
        GameObject* gameObject = light->GetGameObject();
        if (light->IsPersistent() || !light->GetEnabled() || gameObject == nullptr || !gameObject->IsActiveInHierarchy())
            continue;
        const SharedLightData& data = light->GetLightData();
        const int32_t bits = data.m_Type == kLightArea ? kAreaLightBits : data.m_Lightmapping;
        // Every set bit must be in the mask: with mask 2, bits 2 pass and bits 3 fail because of
        // the extra 1. Bits of 0 pass any mask.
        if ((bits & ~mask) == 0 || takeAll)
        {
            out.push_back(light);
            ++added;
        }
    }
    return added;
}

int CollectGILights(dynamic_array<Light*>& out, int32_t mask)
{
    return CollectGILightsWithOption(out, mask, false);
}

Object* FindObjectInMemory(int32_t instanceID)
{
    return Object::IDToPointer(instanceID);
}

Object* FindMeshRendererInMemory(int32_t instanceID)
{
    return FindOfClass(instanceID, kMeshRendererClassID);
}

Object* FindTerrainInMemory(int32_t instanceID)
{
    return FindOfClass(instanceID, kTerrainClassID);
}

// The cast relies on the class check in FindOfClass, which returns null for any other class.
Light* FindLightInMemory(int32_t instanceID)
{
    return static_cast<Light*>(FindOfClass(instanceID, Light::kClassID));
}
