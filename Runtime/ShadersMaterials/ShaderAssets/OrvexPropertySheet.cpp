#include "Runtime/ShadersMaterials/ShaderAssets/OrvexPropertySheet.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/ShaderProperties/ShaderTextureProperty.h"

namespace
{
OrvexPropertySheet::TextureResolver gTextureResolver = nullptr;

FastPropertyName NameOf(int32_t id)
{
    FastPropertyName name;
    name.index = id;
    return name;
}

template <class Record>
void SortByNameText(std::vector<Record>& records)
{
    std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        return std::strcmp(NameOf(a.name).GetName(), NameOf(b.name).GetName()) < 0;
    });
}

template <class Map>
void InsertMissing(Map& destination, const Map& source)
{
    for (const auto& entry : source)
        destination.insert(entry);
}
}  // namespace

void OrvexPropertySheet::SetTextureResolver(TextureResolver resolver) { gTextureResolver = resolver; }

const TexturePropertyValues* OrvexPropertySheet::ResolveTexture(int32_t instanceID)
{
    return gTextureResolver != nullptr ? gTextureResolver(instanceID) : nullptr;
}

void OrvexPropertySheet::ApplyToSheet(ShaderPropertySheet& sheet) const
{
    for (const auto& [id, value] : m_Floats)
        if (sheet.FindFloat(NameOf(id)) >= 0)
            sheet.SetFloat(NameOf(id), value, false);
    for (const auto& [id, color] : m_Colors)
        if (sheet.FindVector(NameOf(id)) >= 0)
            sheet.SetVector(NameOf(id), Vector4f(color.r, color.g, color.b, color.a), false);
    for (const auto& [id, texEnv] : m_TexEnvs)
    {
        if (sheet.FindTexture(NameOf(id)) < 0)
            continue;
        const TexturePropertyValues* texture = texEnv.m_Texture != 0 ? ResolveTexture(texEnv.m_Texture) : nullptr;
        sheet.SetTextureAndScaleOffset(NameOf(id), texture, texEnv.m_Scale, texEnv.m_Offset);
    }
}

bool OrvexPropertySheet::CollectFromSheet(const ShaderPropertySheet& sheet)
{
    bool added = false;
    for (int i = sheet.GetKindBegin(kShaderPropFloat); i < sheet.GetKindEnd(kShaderPropFloat); ++i)
        added |= m_Floats.emplace(sheet.GetPropertyName(i).index, sheet.ReadFloat(i)).second;
    for (int i = sheet.GetKindBegin(kShaderPropVector); i < sheet.GetKindEnd(kShaderPropVector); ++i)
    {
        if ((sheet.GetFlags(i) & kShaderPropCompanion) != 0)
            continue;
        const Vector4f value = sheet.ReadVector(i);
        added |= m_Colors.emplace(sheet.GetPropertyName(i).index, ColorRGBA{value.x, value.y, value.z, value.w}).second;
    }
    for (int i = sheet.GetKindBegin(kShaderPropTexture); i < sheet.GetKindEnd(kShaderPropTexture); ++i)
    {
        const int32_t id = sheet.GetPropertyName(i).index;
        if (m_TexEnvs.count(id) != 0)
            continue;
        OrvexTexEnv texEnv;
        const ShaderTextureProperty entry = sheet.GetTextureAt(sheet.GetValueOffset(i));
        if (entry.scaleOffsetValue >= 0)
        {
            const Vector4f scaleOffset = sheet.GetVectorAt(entry.scaleOffsetValue);
            texEnv.m_Scale = Vector2f(scaleOffset.x, scaleOffset.y);
            texEnv.m_Offset = Vector2f(scaleOffset.z, scaleOffset.w);
        }
        m_TexEnvs.emplace(id, texEnv);
        added = true;
    }
    return added;
}

void OrvexPropertySheet::AddMissingFrom(const OrvexPropertySheet& other)
{
    InsertMissing(m_Floats, other.m_Floats);
    InsertMissing(m_Colors, other.m_Colors);
    InsertMissing(m_TexEnvs, other.m_TexEnvs);
}

void OrvexPropertySheet::SortedTexEnvs(std::vector<TexEnvRecord>& records) const
{
    records.reserve(records.size() + m_TexEnvs.size());
    for (const auto& [id, e] : m_TexEnvs)
        records.push_back({id, e.m_Scale.x, e.m_Scale.y, e.m_Offset.x, e.m_Offset.y, e.m_Texture});
    SortByNameText(records);
}

void OrvexPropertySheet::SortedFloats(std::vector<FloatRecord>& records) const
{
    records.reserve(records.size() + m_Floats.size());
    for (const auto& [id, value] : m_Floats)
        records.push_back({id, value});
    SortByNameText(records);
}

void OrvexPropertySheet::SortedColors(std::vector<ColorRecord>& records) const
{
    records.reserve(records.size() + m_Colors.size());
    for (const auto& [id, c] : m_Colors)
        records.push_back({id, c.r, c.g, c.b, c.a});
    SortByNameText(records);
}
