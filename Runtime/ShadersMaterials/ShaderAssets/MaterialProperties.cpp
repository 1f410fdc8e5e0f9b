#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

// Property setters and getters: saved entries are only updated, never added; the live sheet
// takes every value.
namespace
{
const Vector4f kIdentityScaleOffset(1.0f, 1.0f, 0.0f, 0.0f);

// The property index of a name within one kind, or -1.
int FindPropertyIndex(const ShaderPropertySheet& sheet, ShaderPropertyKind kind, FastPropertyName name)
{
    for (int i = sheet.GetKindBegin(kind); i < sheet.GetKindEnd(kind); ++i)
        if (sheet.GetPropertyName(i) == name)
            return i;
    return -1;
}

template <class Map, class Value>
void UpdateIfSaved(Map& saved, FastPropertyName name, const Value& value)
{
    auto found = saved.find(name.index);
    if (found != saved.end())
        found->second = value;
}
}  // namespace

void Material::SetFloat(FastPropertyName name, float value)
{
    UpdateIfSaved(m_SavedProperties.m_Floats, name, value);
    GetWritableProperties().SetFloat(name, value, false);
    MarkStateDirtyForProperty(name);
}

void Material::SetColor(FastPropertyName name, const ColorRGBA& color)
{
    UpdateIfSaved(m_SavedProperties.m_Colors, name, color);
    GetWritableProperties().SetVector(name, Vector4f(color.r, color.g, color.b, color.a), false);
    MarkStateDirtyForProperty(name);
}

void Material::SetTexture(FastPropertyName name, Object* texture)
{
    const int32_t instanceID = texture != nullptr ? texture->GetInstanceID() : 0;
    auto saved = m_SavedProperties.m_TexEnvs.find(name.index);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Texture = instanceID;
    Shader* shader = ResolveShader();
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return;
    const TexturePropertyValues* values =
        instanceID != 0 ? OrvexPropertySheet::ResolveTexture(instanceID) : nullptr;
    GetWritableProperties().SetTexture(name, values);
    MarkStateDirtyForProperty(name);
}

void Material::SetTextureScaleAndOffset(FastPropertyName name, const Vector2f& scale, const Vector2f& offset)
{
    auto saved = m_SavedProperties.m_TexEnvs.find(name.index);
    if (saved != m_SavedProperties.m_TexEnvs.end())
    {
        saved->second.m_Scale = scale;
        saved->second.m_Offset = offset;
    }
    GetWritableProperties().SetScaleOffset(name, scale, offset);
    MarkStateDirtyForProperty(name);
}

float Material::GetFloat(FastPropertyName name)
{
    BuildIfNeeded();
    const ShaderPropertySheet& sheet = GetSharedMaterialData().properties;
    const int index = FindPropertyIndex(sheet, kShaderPropFloat, name);
    return index >= 0 ? sheet.ReadFloat(index) : 0.0f;
}

ColorRGBA Material::GetColor(FastPropertyName name)
{
    BuildIfNeeded();
    const ShaderPropertySheet& sheet = GetSharedMaterialData().properties;
    const int index = FindPropertyIndex(sheet, kShaderPropVector, name);
    if (index < 0)
        return ColorRGBA(0.0f, 0.0f, 0.0f, 0.0f);
    const Vector4f value = sheet.ReadVector(index);
    return ColorRGBA(value.x, value.y, value.z, value.w);
}

bool Material::HasProperty(FastPropertyName name)
{
    BuildIfNeeded();
    return GetSharedMaterialData().properties.HasProperty(name);
}

Object* Material::GetTexture(FastPropertyName name)
{
    BuildIfNeeded();
    auto saved = m_SavedProperties.m_TexEnvs.find(name.index);
    if (saved == m_SavedProperties.m_TexEnvs.end())
        return nullptr;
    return PPtrDereference(saved->second.m_Texture);
}

Vector4f Material::GetTextureScaleAndOffset(FastPropertyName name)
{
    BuildIfNeeded();
    const ShaderPropertySheet& sheet = GetSharedMaterialData().properties;
    const int textureOffset = sheet.FindTexture(name);
    if (textureOffset >= 0)
    {
        const ShaderTextureProperty entry = sheet.GetTextureAt(textureOffset);
        return entry.scaleOffsetValue >= 0 ? sheet.GetVectorAt(entry.scaleOffsetValue) : kIdentityScaleOffset;
    }
    auto saved = m_SavedProperties.m_TexEnvs.find(name.index);
    if (saved == m_SavedProperties.m_TexEnvs.end())
        return kIdentityScaleOffset;
    const OrvexTexEnv& texEnv = saved->second;
    return Vector4f(texEnv.m_Scale.x, texEnv.m_Scale.y, texEnv.m_Offset.x, texEnv.m_Offset.y);
}
