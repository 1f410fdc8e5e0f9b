#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShadersMaterials/ShaderAssets/MaterialStoredForms.h"
#include "Runtime/ShadersMaterials/ShaderAssets/OrvexPropertySheet.h"

// In memory the maps are keyed by name ID; stored, by name text in byte order. Every visitor
// starts from the current values, so a checked read that lacks a map keeps it.
namespace
{
StoredPropertyName StoredNameOf(int32_t id)
{
    FastPropertyName name;
    name.index = id;
    return StoredPropertyName{name.GetName()};
}

int32_t IDOf(const StoredPropertyName& stored) { return FastPropertyName(stored.name.c_str()).index; }

StoredTexEnv ToStored(const OrvexTexEnv& texEnv)
{
    StoredTexEnv stored;
    stored.m_Texture.SetInstanceID(texEnv.m_Texture);
    stored.m_Scale = {texEnv.m_Scale.x, texEnv.m_Scale.y};
    stored.m_Offset = {texEnv.m_Offset.x, texEnv.m_Offset.y};
    return stored;
}

OrvexTexEnv FromStored(const StoredTexEnv& stored)
{
    OrvexTexEnv texEnv;
    texEnv.m_Texture = stored.m_Texture.GetInstanceID();
    texEnv.m_Scale = Vector2f(stored.m_Scale.x, stored.m_Scale.y);
    texEnv.m_Offset = Vector2f(stored.m_Offset.x, stored.m_Offset.y);
    return texEnv;
}

StoredColor ToStored(const ColorRGBA& c) { return StoredColor{c.r, c.g, c.b, c.a}; }
ColorRGBA FromStored(const StoredColor& c) { return ColorRGBA(c.r, c.g, c.b, c.a); }
float ToStored(float value) { return value; }
float FromStored(float value) { return value; }

template <class Value, class StoredValue>
void ToStoredMap(const SortedVectorMap<int32_t, Value>& map, StoredPropertyMap<StoredValue>& stored)
{
    for (const auto& [id, value] : map)
        stored.emplace(StoredNameOf(id), ToStored(value));
}

// Equal names keep their stored order in the multimap, so the first one read wins.
template <class Value, class StoredValue>
void FromStoredMap(const StoredPropertyMap<StoredValue>& stored, SortedVectorMap<int32_t, Value>& map)
{
    map.clear();
    for (const auto& [name, value] : stored)
        map.emplace(IDOf(name), FromStored(value));
}
}  // namespace

template <class TransferFunction>
void OrvexPropertySheet::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    StoredPropertyMap<StoredTexEnv> texEnvs;
    StoredPropertyMap<float> floats;
    StoredPropertyMap<StoredColor> colors;
    ToStoredMap(m_TexEnvs, texEnvs);
    ToStoredMap(m_Floats, floats);
    ToStoredMap(m_Colors, colors);
    transfer.Transfer(texEnvs, "m_TexEnvs");
    transfer.Transfer(floats, "m_Floats");
    transfer.Transfer(colors, "m_Colors");
    if (transfer.IsReading() || transfer.IsRemapPPtrTransfer())
    {
        FromStoredMap(texEnvs, m_TexEnvs);
        FromStoredMap(floats, m_Floats);
        FromStoredMap(colors, m_Colors);
    }
}

template void OrvexPropertySheet::Transfer(StreamWriteTransfer& transfer);
template void OrvexPropertySheet::Transfer(StreamReadTransfer& transfer);
template void OrvexPropertySheet::Transfer(RemapTransfer& transfer);
template void OrvexPropertySheet::Transfer(TypeTreeTransfer& transfer);
template void OrvexPropertySheet::Transfer(SwappedStreamReadTransfer& transfer);
template void OrvexPropertySheet::Transfer(CheckedReadTransfer& transfer);
