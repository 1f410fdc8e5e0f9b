/*
 * Copies and links the processing block shared between a material and its queue requests. Copies
 * take their own counted references to the handle record and package data, and the setters are the
 * one place where these counts change. CopyFromMaterial prepares a request's block from the
 * material's textures, and UpdateTexturesFromRecords carries the records back to the textures.
 */
#include "Runtime/TexturesImages/Procedural/ProceduralMaterialData.h"

#include "Runtime/TexturesImages/Procedural/ProceduralMaterial.h"
#include "Runtime/TexturesImages/Procedural/ProceduralTexture.h"
#include "Runtime/TexturesImages/Procedural/SubstanceHandleRecord.h"
#include "Runtime/TexturesImages/Procedural/SubstancePackageData.h"

ProceduralMaterialData::ProceduralMaterialData(const ProceduralMaterialData& other)
{
    *this = other;
}

ProceduralMaterialData& ProceduralMaterialData::operator=(const ProceduralMaterialData& other)
{
    // Assigning a block to itself would only copy every member onto itself.
    if (this == &other)
        return *this;
    // New references first, so a block assigned from a copy sharing its objects never drops
    // them to zero on the way.
    SetHandleRecord(other.m_HandleRecord);
    SetPackageData(other.m_PackageData);
    materialInstanceID = other.materialInstanceID;
    m_PrototypeName = other.m_PrototypeName;
    m_Flags = other.m_Flags;
    m_Inputs = other.m_Inputs;
    inputImages = other.inputImages;
    outputRecords = other.outputRecords;
    m_Hash = other.m_Hash;
    m_LoadingBehavior = other.m_LoadingBehavior;
    return *this;
}

ProceduralMaterialData::~ProceduralMaterialData()
{
    ReleaseLinks();
}

void ProceduralMaterialData::SetHandleRecord(SubstanceHandleRecord* record)
{
    // Adding before releasing keeps a record alive when it is set again: a count of 1 goes to 2
    // and back to 1, where the reverse order would reach 0.
    if (record != nullptr)
        record->AddRef();
    if (m_HandleRecord != nullptr)
        m_HandleRecord->Release();
    m_HandleRecord = record;
}

void ProceduralMaterialData::SetPackageData(SubstancePackageData* data)
{
    if (data != nullptr)
        data->AddRef();
    if (m_PackageData != nullptr)
        m_PackageData->Release(kMemSubstance);
    m_PackageData = data;
}

void ProceduralMaterialData::ReleaseLinks()
{
    SetHandleRecord(nullptr);
    SetPackageData(nullptr);
}

void ProceduralMaterialData::FreeInputImages()
{
    for (SubstanceInputImage& image : inputImages)
        image.FreeImage();
}

void ProceduralMaterialData::CopyFromMaterial(const ProceduralMaterial& material)
{
    *this = material.GetData();
    const auto& textures = material.GetTextures();
    for (SubstanceOutputRecord& record : outputRecords)
        for (const PPtr<ProceduralTexture>& texture : textures)
            if (texture.GetInstanceID() == record.outputKey)
            {
                // False makes output pass 0 treat the output as not uploaded and generate it
                // again. A record that matches none of the textures keeps the value copied from
                // the material.
                record.hasUploadedSize = texture.Dereference() != nullptr;
                break;
            }
}

void ProceduralMaterialData::UpdateTexturesFromRecords()
{
    for (SubstanceOutputRecord& record : outputRecords)
    {
        auto* texture = dynamic_cast<ProceduralTexture*>(PPtrDereference(record.outputKey));
        // The cast gives null both for a key that no longer resolves and for an object of another
        // class; such a record keeps its old upload state.
        if (texture == nullptr)
            continue;
        texture->SetOutputRecord(record);
        record.hasUploadedSize = texture->GetSourceWidth() != 0;
    }
}
