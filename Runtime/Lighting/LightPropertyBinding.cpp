/*
 * Lets animation read and write a light's values as floats, each attribute being known by a hash
 * of its text. Binding comes first: MakeBindingFromName turns text into a hash, and
 * BindToComponent stores that hash as the value word and reports the value type. ReadFloat and
 * WriteFloat then look the hash up again on each call and pass to GetFloatValue and SetFloatValue.
 * At most one instance is held here, from CreateLightPropertyBinding until
 * DestroyLightPropertyBinding.
 */
#include "Runtime/Lighting/LightPropertyBinding.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/IAnimation.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Utilities/Crc32.h"
#include "Runtime/Lighting/Light.h"

namespace
{
// The order must match the Attribute enum, as an index found in this table is used as an
// enumerator. Changing a text changes its hash, so bindings made with the old hash no longer
// match.
const char* const kAttributes[LightPropertyBinding::kAttributeCount] = {
    "m_Color.r", "m_Color.g", "m_Color.b", "m_Color.a",  "m_CookieSize", "m_DrawHalo",
    "m_Intensity", "m_Range", "m_Shadows.m_Strength", "m_Shadows.m_Bias", "m_Shadows.m_NormalBias", "m_SpotAngle"};

enum Attribute
{
    // The four colour entries must stay adjacent and in this order, because SetFloatValue
    // subtracts kColorR to get a channel index.
    kColorR, kColorG, kColorB, kColorA, kCookieSize, kDrawHalo, kIntensity, kRange, kShadowStrength,
    kShadowBias, kShadowNormalBias, kSpotAngle,
};

LightPropertyBinding* gBinding = nullptr;

uint32_t HashOf(const char* text, size_t length)
{
    return Crc32End(Crc32Update(Crc32Begin(), text, length));
}
}  // namespace

LightPropertyBinding::LightPropertyBinding()
{
    for (int i = 0; i < kAttributeCount; ++i)
        m_Hashes[i] = HashOf(kAttributes[i], std::strlen(kAttributes[i]));
}

int LightPropertyBinding::FindAttribute(uint32_t hash) const
{
    for (int i = 0; i < kAttributeCount; ++i)
        if (m_Hashes[i] == hash)
            return i;
    return -1;
}

float LightPropertyBinding::GetFloatValue(uint32_t attributeHash, const Light& light) const
{
    const SharedLightData& data = light.GetLightData();
    switch (FindAttribute(attributeHash))
    {
        case kColorR: return data.m_Color.r;
        case kColorG: return data.m_Color.g;
        case kColorB: return data.m_Color.b;
        case kColorA: return data.m_Color.a;
        case kCookieSize: return data.m_CookieSize;
        // The flag travels as a float, 1 for on and 0 for off, to fit the one value type of this
        // interface.
        case kDrawHalo: return data.m_DrawHalo ? 1.0f : 0.0f;
        case kIntensity: return data.m_Intensity;
        case kRange: return data.m_Range;
        case kShadowStrength: return data.m_Shadows.m_Strength;
        case kShadowBias: return data.m_Shadows.m_Bias;
        case kShadowNormalBias: return data.m_Shadows.m_NormalBias;
        case kSpotAngle: return data.m_SpotAngle;
        default: return 0.0f;
    }
}

void LightPropertyBinding::SetFloatValue(uint32_t attributeHash, Light& light, float value) const
{
    const int attribute = FindAttribute(attributeHash);
    if (attribute >= kColorR && attribute <= kColorA)
    {
        // One attribute covers one channel, so the other three are taken from the current colour.
        // "m_Color.b" is attribute 2 and replaces channels[2] before the whole colour goes to
        // SetColor.
        ColorRGBA color = light.GetLightData().m_Color;
        float* channels[4] = {&color.r, &color.g, &color.b, &color.a};
        *channels[attribute - kColorR] = value;
        light.SetColor(color);
        return;
    }
    switch (attribute)
    {
        case kCookieSize:
            // The value is stored as given, so the consistency check comes before the refresh; the
            // derived data then follow the checked value.
            light.GetWritableLightData().m_CookieSize = value;
            light.CheckConsistency();
            light.RefreshDerivedData();
            break;
        case kDrawHalo:
            // Any value other than 0 turns the halo on, so 0.5 counts as on.
            light.GetWritableLightData().m_DrawHalo = value != 0.0f;
            light.UpdateHalo();
            break;
        case kIntensity:
            light.SetIntensity(value);
            break;
        case kRange:
            // A value that is not above 0 (NaN included) stores 0.
            light.GetWritableLightData().m_Range = value > 0.0f ? value : 0.0f;
            light.RefreshDerivedData();
            break;
        // The three shadow values are stored as given, with no check or refresh call.
        case kShadowStrength: light.GetWritableLightData().m_Shadows.m_Strength = value; break;
        case kShadowBias: light.GetWritableLightData().m_Shadows.m_Bias = value; break;
        case kShadowNormalBias: light.GetWritableLightData().m_Shadows.m_NormalBias = value; break;
        case kSpotAngle:
            light.GetWritableLightData().m_SpotAngle = value;
            light.CheckConsistency();
            light.RefreshDerivedData();
            break;
        default: break;
    }
}

bool LightPropertyBinding::GenerateBinding(const std::string& attribute, uint32_t& outHash) const
{
    // The hash is written for unknown text too, so callers must look at the return value to tell
    // whether it is usable.
    outHash = HashOf(attribute.data(), attribute.size());
    return FindAttribute(outHash) >= 0;
}

int LightPropertyBinding::BindValue(bool referenceCurve, uint32_t hash, uint32_t& outAttribute) const
{
    if (referenceCurve)
        return kAnimationBindingNone;
    // Set before the lookup, so an unknown hash is handed back as well, while a reference curve
    // leaves outAttribute untouched.
    outAttribute = hash;
    const int attribute = FindAttribute(hash);
    if (attribute < 0)
        return kAnimationBindingNone;
    return attribute == kDrawHalo ? kAnimationBindingBool : kAnimationBindingFloat;
}

float LightPropertyBinding::ReadFloat(const BoundProperty& bound) const
{
    // A target that does not cast to Light reads as 0, and WriteFloat ignores it. The value word
    // narrows without loss, as BindToComponent filled it from a 32-bit hash.
    const Light* light = CastToObjectClass<Light>(bound.targetObject);
    return light != nullptr ? GetFloatValue(uint32_t(bound.valueWord), *light) : 0.0f;
}

void LightPropertyBinding::WriteFloat(const BoundProperty& bound, float value) const
{
    if (Light* light = CastToObjectClass<Light>(bound.targetObject))
        SetFloatValue(uint32_t(bound.valueWord), *light, value);
}

bool LightPropertyBinding::MakeBindingFromName(const std::string& attribute, bool, GenericBinding& out) const
{
    uint32_t hash = 0;
    const bool known = GenerateBinding(attribute, hash);
    out.attribute = hash;
    return known;
}

int32_t LightPropertyBinding::BindToComponent(Object&, const GenericBinding& binding, uintptr_t& valueWord) const
{
    // Starts at 0 because BindValue does not write it for a reference curve; the value word is
    // then 0.
    uint32_t attribute = 0;
    const int result = BindValue(binding.isPPtrCurve != 0, binding.attribute, attribute);
    valueWord = attribute;
    return result;
}

LightPropertyBinding* GetLightPropertyBinding()
{
    return gBinding;
}

void CreateLightPropertyBinding()
{
    // Without the animation module nothing would ever call the binding.
    IAnimation* animation = GetAnimationInterface();
    // A repeated call keeps the existing instance and does not register it twice.
    if (gBinding != nullptr || animation == nullptr)
        return;
    gBinding = NewLabeled<LightPropertyBinding>(kMemAnimation);
    animation->RegisterCustomBinding(Light::kClassID, LightPropertyBinding::kBindingType, gBinding);
}

void DestroyLightPropertyBinding()
{
    DeleteLabeled(gBinding, kMemAnimation);
    // Null lets a later CreateLightPropertyBinding build and register a new instance.
    gBinding = nullptr;
}
