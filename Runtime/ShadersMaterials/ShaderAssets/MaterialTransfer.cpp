#include <map>
#include <string>

#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"

// Tags are stored as texts, ordered by the bytes of the tag name; in memory they are tag IDs.
template <class TransferFunction>
void Material::TransferTagMap(TransferFunction& transfer)
{
    std::map<std::string, std::string> tags;
    for (const auto& [nameID, valueID] : m_TagMap)
        tags.emplace(GetShaderTagName(nameID), GetShaderTagName(valueID));
    // A map read keeps the first of two equal names.
    transfer.Transfer(tags, "stringTagMap");
    if (!transfer.IsReading())
        return;
    m_TagMap.clear();
    for (const auto& [name, value] : tags)
    {
        const int32_t valueID = GetShaderTagID(value.c_str());
        const int32_t nameID = GetShaderTagID(name.c_str());
        m_TagMap[nameID] = valueID;
    }
}

template <class TransferFunction>
void Material::Transfer(TransferFunction& transfer)
{
    // A written material names every property of its shader.
    if (transfer.IsWriting())
        FillSavedPropertiesFromShader();
    Super::Transfer(transfer);
    transfer.SetVersion(6);
    PPtr<Shader> shader(m_Shader);
    transfer.Transfer(shader, "m_Shader");
    if (transfer.IsReading() || transfer.IsRemapPPtrTransfer())
        m_Shader = shader.GetInstanceID();
    transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
    transfer.Transfer(m_LightmapFlags, "m_LightmapFlags");
    transfer.Transfer(m_CustomRenderQueue, "m_CustomRenderQueue");
    TransferTagMap(transfer);
    transfer.Transfer(m_SavedProperties, "m_SavedProperties");
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Material)
