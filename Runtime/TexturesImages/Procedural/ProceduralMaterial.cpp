/*
 * Handles the main-thread life of a procedural material: loading, cloning, rebuilding, reloading
 * and teardown around its data block m_Data. AfterLoad fills the block from the package, inputs
 * and textures, then queues generation; RebuildTextures asks for more, and ApplyProcessedData
 * brings a finished block back. A set of live instance IDs lets ReloadAll reach the materials.
 * Cloned materials share the source's textures until their first rebuild, when
 * CloneTexturesAndQueue gives them their own.
 */
#include "Runtime/TexturesImages/Procedural/ProceduralMaterial.h"

#include <algorithm>
#include <set>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/TexturesImages/Procedural/ProceduralTexture.h"
#include "Runtime/TexturesImages/Procedural/SubstanceHandleRecord.h"
#include "Runtime/TexturesImages/Procedural/SubstancePackageData.h"
#include "Runtime/TexturesImages/Procedural/SubstanceSystem.h"

namespace
{
// Takes the object's name first, then the operation; both users below pass them in that order.
constexpr const char* kFrozenMessage =
    "ProceduralMaterial %s has been frozen with FreezeAndReleaseSourceData() and %s() cannot be used anymore.";

// The class has no registry record, so the object registry cannot find its instances by
// class: the live materials are kept here, by instance ID (main thread).
using LiveMaterialSet = std::set<int32_t, std::less<int32_t>, FixedLabelStlAllocator<int32_t, kMemSubstance>>;

LiveMaterialSet& LiveProceduralMaterials()
{
    static LiveMaterialSet materials;
    return materials;
}

// Baked outputs replace generation only while the game plays; otherwise such a material can still
// be generated.
bool IsPlayingWithBakedOutputs(const ProceduralMaterialData& data)
{
    return IsGamePlaying() && data.KeepsBakedOutputs();
}
}  // namespace

ProceduralMaterial::ProceduralMaterial(MemoryLabel label, ObjectCreationMode mode) : Material(label, mode) {}

ProceduralMaterial::~ProceduralMaterial()
{
    // CleanupBeforeDestroy erases the same ID; erasing one that is already gone does nothing, so
    // the destructor also covers an object that skipped the cleanup.
    LiveProceduralMaterials().erase(GetInstanceID());
    m_Data.ReleaseLinks();
    m_Data.FreeInputImages();
}

ORVEX_IMPLEMENT_OBJECT_FACTORY(ProceduralMaterial)

ProceduralMaterial* ProceduralMaterial::Produce(int mode, MemoryLabel label)
{
    auto* material = static_cast<ProceduralMaterial*>(CreateInstance(label, kCreateObjectDefault));
    if (material == nullptr)
        return nullptr;
    // The ID must exist before AfterLoad, which stores it in the live set and in m_Data.
    Object::AssignNewInstanceID(material);
    material->Reset();
    material->AfterLoad(mode);
    return material;
}

void ProceduralMaterial::CleanupBeforeDestroy()
{
    Material::CleanupBeforeDestroy();
    // Breaks the link from the textures back to this material, so they do not keep an owner that
    // is about to be destroyed.
    for (const PPtr<ProceduralTexture>& entry : m_Textures)
        if (auto* texture = dynamic_cast<ProceduralTexture*>(Object::IDToPointer(entry.GetInstanceID())))
            texture->ForgetOwnerMaterial(this);
    ReleaseLinkedData();
    SubstanceSystem* system = GetSubstanceSystem();
    if (system != nullptr && m_Data.HasFlag(kProceduralAnimated))
        system->RemoveAnimatedMaterial(GetInstanceID());
    LiveProceduralMaterials().erase(GetInstanceID());
}

void ProceduralMaterial::AfterLoad(int mode)
{
    Material::AfterLoad(mode);
    LiveProceduralMaterials().insert(GetInstanceID());
    m_Data.materialInstanceID = GetInstanceID();
    // Creates the output records that ResolveAlphaSources searches, and may set the broken flag
    // tested below, so the order of these steps matters.
    UpdateSubstanceData();
    ResolveAlphaSources();
    if (!m_Data.DefersGeneration() && !m_Data.IsBroken())
    {
        // A material that plays with baked outputs is still queued, but without counting a
        // request.
        if (!IsPlayingWithBakedOutputs(m_Data))
            m_RequestCount = 1;
        QueueThis(false);
    }
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->AddAnimatedMaterial(this);
}

void ProceduralMaterial::QueueThis(bool release)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        QueueSubstance(system, this, release);
}

std::string ProceduralMaterial::FrozenMessage(const char* operation) const
{
    if (!m_Data.HasFlag(kProceduralFrozen))
        return std::string();
    return FormatString(kFrozenMessage, GetName(), operation);
}

void ProceduralMaterial::CheckNotFrozen(const char* operation) const
{
    if (m_Data.HasFlag(kProceduralFrozen))
        RaiseInvalidOperationException(kFrozenMessage, GetName(), operation);
}

ProceduralMaterial* ProceduralMaterial::Clone()
{
    CheckNotFrozen("Clone");
    ProceduralMaterial* copy = Produce(4, kMemBaseObject);
    if (copy == nullptr)
        return nullptr;
    copy->m_SubstancePackage = m_SubstancePackage;
    copy->m_Data.m_PrototypeName = m_Data.m_PrototypeName;
    copy->m_Width = m_Width;
    copy->m_Height = m_Height;
    copy->m_GenerateMipmaps = m_GenerateMipmaps;
    copy->m_Textures = m_Textures;
    copy->m_AnimationUpdateRate = m_AnimationUpdateRate;
    copy->m_Data.m_Inputs = m_Data.m_Inputs;
    // The source's flags replace those of the new object, including the broken flag that an object
    // without textures gets in AfterLoad. Clearing kProceduralFixedBuiltIns keeps the clone's
    // built-in inputs from being fixed into its link.
    uint32_t flags = m_Data.m_Flags & ~(kProceduralTexturesToClone | kProceduralFixedBuiltIns | kProceduralKeepLinkedInPackage);
    copy->m_Data.m_Flags = flags | kProceduralTexturesToClone | kProceduralKeepLinkedInPackage;
    copy->m_Data.SetPackageData(m_Data.GetPackageData());
    copy->m_Data.m_LoadingBehavior = m_Data.m_LoadingBehavior;
    copy->m_Data.m_Hash = m_Data.m_Hash;
    copy->UpdateSubstanceData();
    return copy;
}

// Refreshes the data block from the material's references in the order package, image inputs,
// output records. A missing required reference sets the broken flag and ends the work there, so
// what follows keeps its earlier state.
void ProceduralMaterial::UpdateSubstanceData()
{
    if (m_Textures.empty())
    {
        m_Data.SetFlag(kProceduralBroken);
        return;
    }
    SubstancePackageData* package = nullptr;
    if (SubstanceArchive* archive = m_SubstancePackage.Dereference())
    {
        package = archive->GetPackageData();
    }
    else
    {
        // Without a package only baked outputs can be used; for those the work goes on with a null
        // package.
        m_SubstancePackage.SetInstanceID(0);
        if (!m_Data.KeepsBakedOutputs())
        {
            m_Data.SetFlag(kProceduralBroken);
            return;
        }
    }
    m_Data.SetPackageData(package);

    // Counts image inputs only, so inputImages[k] belongs to the k-th image input. With inputs
    // float, image, float, image, the images take slots 0 and 1.
    size_t imageIndex = 0;
    for (SubstanceInput& input : m_Data.m_Inputs)
    {
        if (input.internalType != kSubstanceInternalTypeImage)
            continue;
        Texture2D* texture = input.value.texture.Dereference();
        if (texture == nullptr)
            input.value.texture.SetInstanceID(0);
        if (m_Data.inputImages.size() < imageIndex + 1)
            m_Data.inputImages.emplace_back();
        // A missing texture still uses up its slot, with ID 0, so the images after it keep their
        // positions.
        m_Data.inputImages[imageIndex].textureInstanceID = texture != nullptr ? texture->GetInstanceID() : 0;
        ++imageIndex;
    }

    // Records and m_Textures run in parallel: record i describes texture i.
    m_Data.outputRecords.resize(m_Textures.size());
    for (size_t i = 0; i < m_Textures.size(); ++i)
    {
        ProceduralTexture* texture = m_Textures[i].Dereference();
        if (texture == nullptr)
        {
            m_Textures[i].SetInstanceID(0);
            m_Data.outputRecords[i] = SubstanceOutputRecord();
            m_Data.SetFlag(kProceduralBroken);
            return;
        }
        m_Data.outputRecords[i] = SubstanceOutputRecord::FromTexture(texture);
        texture->SetOwnerMaterial(this);
    }
}

void ProceduralMaterial::ResolveAlphaSources()
{
    for (SubstanceOutputRecord& record : m_Data.outputRecords)
    {
        // Skips outputs that want no alpha source and those whose source is already known.
        if (record.AlphaSource == 0 || SubstanceOutputRecord::PackageHalf(record.m_AlphaSourceUID) != 0)
            continue;
        // The first output of the wanted type wins. Just the package half is filled in here;
        // PrepareBlock derives the linked half when the block is packed. Without a match the half
        // stays 0.
        for (const SubstanceOutputRecord& source : m_Data.outputRecords)
            if (source.Type == record.AlphaSource)
            {
                record.m_AlphaSourceUID =
                    SubstanceOutputRecord::WithPackageHalf(record.m_AlphaSourceUID, SubstanceOutputRecord::PackageHalf(source.m_SubstanceTextureUID));
                break;
            }
    }
}

void ProceduralMaterial::RebuildTextures()
{
    // A fresh clone must get its own textures before generating, or it would write into those of
    // its source.
    if (m_Data.HasFlag(kProceduralTexturesToClone))
    {
        CloneTexturesAndQueue();
        return;
    }
    if (IsPlayingWithBakedOutputs(m_Data))
        return;
    ++m_RequestCount;
    QueueThis(false);
}

void ProceduralMaterial::MarkAllInputsDirty()
{
    for (SubstanceInput& input : m_Data.m_Inputs)
        input.flags |= kSubstanceInputDirty;
}

void ProceduralMaterial::CloneTexturesAndQueue()
{
    // Cleared before the baked check, so a clone that plays with baked outputs goes on sharing the
    // source's textures and later rebuilds do not come back here.
    m_Data.ClearFlag(kProceduralTexturesToClone);
    if (IsPlayingWithBakedOutputs(m_Data))
        return;
    for (PPtr<ProceduralTexture>& entry : m_Textures)
    {
        ProceduralTexture* source = entry.Dereference();
        ProceduralTexture* clone = source != nullptr ? ProceduralTexture::CloneForMaterial(*source, this) : nullptr;
        // A texture that could not be cloned becomes ID 0, which makes UpdateSubstanceData below
        // mark the material broken.
        entry.SetInstanceID(clone != nullptr ? clone->GetInstanceID() : 0);
    }
    MarkAllInputsDirty();
    m_Data.SetFlag(kProceduralAllOutputsDirty);
    // The output records still describe the source's textures, so they are rebuilt from the new
    // ones before queueing.
    UpdateSubstanceData();
    if (m_Data.DefersGeneration())
        m_Data.SetFlag(kProceduralGenerateDeferred);
    SubstanceSystem* system = GetSubstanceSystem();
    if (system != nullptr && !system->QueueForLinking(this))
        ++m_RequestCount;
}

void ProceduralMaterial::ReleaseLinkedData()
{
    // Has to run before ReleaseLinks: the handle is reached through the record that ReleaseLinks
    // lets go.
    if (SubstanceHandle* handle = GetSubstanceHandle())
        if (SubstanceSystem* system = GetSubstanceSystem())
            system->UnregisterMaterial(handle, GetInstanceID());
    m_Data.ReleaseLinks();
    // The next engine handle starts without this material's values, so all inputs and outputs
    // count as changed.
    MarkAllInputsDirty();
    m_Data.SetFlag(kProceduralAllOutputsDirty);
}

// Null while no record is attached. The handle belongs to the record, so do not keep the pointer
// past ReleaseLinkedData.
SubstanceHandle* ProceduralMaterial::GetSubstanceHandle() const
{
    SubstanceHandleRecord* record = m_Data.GetHandleRecord();
    return record != nullptr ? record->engineHandle : nullptr;
}

void ProceduralMaterial::ReloadAll(bool release, bool upload)
{
    // Collects the pointers first, so the work below does not run while iterating the live set.
    dynamic_array<ProceduralMaterial*> materials(kMemTempAlloc);
    for (int32_t instanceID : LiveProceduralMaterials())
        if (auto* material = dynamic_cast<ProceduralMaterial*>(Object::IDToPointer(instanceID)))
            materials.push_back(material);
    if (materials.empty())
        return;
    SubstanceSystem* system = GetSubstanceSystem();
    // Lets running work finish before device textures are released underneath it.
    if (system != nullptr)
        system->WaitForAll(nullptr);
    for (ProceduralMaterial* material : materials)
    {
        bool regenerate = upload;
        if (release)
            for (PPtr<ProceduralTexture>& entry : material->m_Textures)
                if (ProceduralTexture* texture = entry.Dereference())
                {
                    int32_t state = texture->GetUploadState();
                    // A texture in another state keeps its device texture and turns off
                    // regeneration for the whole material, even when `upload` is set.
                    if (state == ProceduralTexture::kUploadBaked || state == ProceduralTexture::kUploadGenerated)
                    {
                        texture->ForgetUploadedSize();
                        texture->ReleaseDeviceTexture(false);
                    }
                    else
                    {
                        regenerate = false;
                    }
                }
        if (!regenerate)
            continue;
        // Baked outputs only need uploading again; the engine is not involved.
        if (material->m_Data.KeepsBakedOutputs())
        {
            for (PPtr<ProceduralTexture>& entry : material->m_Textures)
                if (ProceduralTexture* texture = entry.Dereference())
                    texture->ReuploadDeviceTexture();
            continue;
        }
        material->MarkAllInputsDirty();
        material->m_Data.SetFlag(kProceduralAllOutputsDirty);
        material->RebuildTextures();
    }
    // Waits once more, so the rebuilds queued above are done on return.
    if (system != nullptr)
        system->WaitForAll(nullptr);
}

void ProceduralMaterial::ApplyProcessedData(const ProceduralMaterialData& processed)
{
    // Values set while the request was on the worker win over the request's copies.
    SubstanceVector<SubstanceInput> current = m_Data.m_Inputs;
    // Replaces the whole block, which is why the current inputs were copied beforehand.
    m_Data = processed;
    size_t count = std::min(current.size(), m_Data.m_Inputs.size());
    for (size_t i = 0; i < count; ++i)
    {
        // Only the values are put back; flags, identifiers and engine indices stay as the worker
        // left them. If a request ran with 0.5 and the input was meanwhile set to 0.8, 0.8
        // remains.
        std::copy(current[i].value.scalar, current[i].value.scalar + 4, m_Data.m_Inputs[i].value.scalar);
        m_Data.m_Inputs[i].value.texture = current[i].value.texture;
    }
    // Comes last because it reads the records that arrived with the processed block.
    m_Data.UpdateTexturesFromRecords();
}
