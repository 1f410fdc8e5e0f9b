// The processing queue's side that touches materials and textures: queueing requests, writing
// them back, animated materials and the integration of generated outputs. Main thread only.

#include <algorithm>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterial.h"
#include "Runtime/TexturesImages/Procedural/ProceduralTexture.h"
#include "Runtime/TexturesImages/Procedural/SubstanceSystem.h"

namespace
{
// Materials are remembered by instance ID and looked up at each use, so one destroyed in the
// meantime comes back as null, as does an object of another class.
ProceduralMaterial* LiveMaterial(int32_t instanceID)
{
    return dynamic_cast<ProceduralMaterial*>(Object::IDToPointer(instanceID));
}
}  // namespace

SubstanceRequest* SubstanceSystem::NewRequest(const ProceduralMaterial& material)
{
    SubstanceRequest* request = NewLabeled<SubstanceRequest>(kMemSubstance);
    request->CopyFromMaterial(material);
    // The worker reads the input textures through the main thread; it needs their sizes now.
    for (SubstanceInputImage& image : request->inputImages)
        if (auto* texture = dynamic_cast<Texture*>(Object::IDToPointer(image.textureInstanceID)))
        {
            // Clamped before the unsigned conversion: a size of -1 would otherwise become
            // 4294967295. An input whose texture is not found keeps the descriptor it was copied
            // with.
            image.descriptor.width = uint32_t(std::max(texture->GetSourceWidth(), 0));
            image.descriptor.height = uint32_t(std::max(texture->GetSourceHeight(), 0));
        }
    return request;
}

// Matches on command kind and material together, so a queued link request is not mistaken for a
// generation of the same material. The returned request still belongs to its queued command.
SubstanceRequest* SubstanceSystem::FindOutgoingRequest(int32_t kind, int32_t materialInstanceID) const
{
    for (const SubstanceCommand& command : m_Outgoing)
        if (command.kind == kind && command.request != nullptr && command.request->materialInstanceID == materialInstanceID)
            return command.request;
    return nullptr;
}

// A posted generation keeps its share of the material's request count until
// IntegrateMaterialResults lowers it. A generation refused as frozen or as a duplicate gets no
// results of its own, so its share is given back here; a release refused on the same grounds
// lowers nothing.
void QueueSubstance(SubstanceSystem* system, ProceduralMaterial* material, bool release)
{
    if (system == nullptr || material == nullptr || material->IsBroken())
        return;
    std::string frozen = material->FrozenMessage("QueueSubstance");
    if (!frozen.empty())
    {
        // Queueing runs from loading and the queue's own update, where a managed exception
        // would unwind through engine frames: the refusal is logged instead.
        ErrorStringObject(frozen, material->GetInstanceID());
        if (!release)
            material->DecrementRequestCount();
        return;
    }
    const ProceduralMaterialData& data = material->GetData();
    SubstanceHandle* handle = material->GetSubstanceHandle();
    if (handle == nullptr)
    {
        // Set before QueueForLinking, which fills its request from the material as it stands at
        // that moment.
        if (IsGamePlaying() && data.DefersGeneration())
            material->GetData().SetFlag(kProceduralGenerateDeferred);
        // True means a link request was already waiting, so this call added no work and its count
        // is given back. While playing, a material that keeps its baked outputs is left out of
        // this.
        if (system->QueueForLinking(material) && !(IsGamePlaying() && data.KeepsBakedOutputs()))
            material->DecrementRequestCount();
        return;
    }
    SubstanceCommand command;
    if (release)
    {
        system->ReleaseInputImagesOfHandle(handle);
        // Compared by handle record, not by material: two materials sharing a record need one
        // release command between them. The input images are freed above even when the command
        // turns out to be a duplicate.
        for (const SubstanceCommand& queued : system->GetOutgoingQueue())
            if (queued.kind == kCmdDeactivateBudget && queued.request != nullptr &&
                queued.request->GetHandleRecord() == data.GetHandleRecord())
                return;
        command.kind = kCmdDeactivateBudget;
    }
    else
    {
        if (system->FindOutgoingRequest(kCmdGenerate, material->GetInstanceID()) != nullptr)
        {
            material->DecrementRequestCount();
            return;
        }
        command.kind = kCmdGenerate;
    }
    command.request = SubstanceSystem::NewRequest(*material);
    command.materialInstanceID = material->GetInstanceID();
    system->PostOutgoing(command);
}

bool SubstanceSystem::QueueForLinking(ProceduralMaterial* material)
{
    if (material == nullptr || material->IsBroken() || material->GetSubstanceHandle() != nullptr)
        return false;
    if (FindOutgoingRequest(kCmdAddPending, material->GetInstanceID()) != nullptr)
        return true;
    SubstanceCommand command;
    command.kind = kCmdAddPending;
    command.request = NewRequest(*material);
    command.materialInstanceID = material->GetInstanceID();
    PostOutgoing(command);
    m_LinkRequests.fetch_add(1);
    return false;
}

void SubstanceSystem::ReleaseInputImagesOfHandle(SubstanceHandle* handle)
{
    // The IDs are copied under the lock and the materials touched after it is dropped, so freeing
    // their images neither holds up the worker at the registry mutex nor runs material code inside
    // it.
    dynamic_array<int32_t> materials(kMemTempAlloc);
    {
        Mutex::AutoLock lock(m_RegistryMutex);
        auto entry = m_HandleRegistry.find(handle);
        if (entry == m_HandleRegistry.end())
            return;
        for (int32_t instanceID : entry->second)
            materials.push_back(instanceID);
    }
    for (int32_t instanceID : materials)
        if (ProceduralMaterial* material = LiveMaterial(instanceID))
            material->GetData().FreeInputImages();
}

// Consumes the request: it is destroyed whether or not the material still exists, so the caller
// must not use it afterwards.
ProceduralMaterial* SubstanceSystem::ApplyRequestToMaterial(SubstanceRequest* request)
{
    ProceduralMaterial* material = dynamic_cast<ProceduralMaterial*>(PPtrDereference(request->materialInstanceID));
    if (material != nullptr)
    {
        material->ApplyProcessedData(*request);
        // The handle's materials are the ones whose input images its release frees.
        if (SubstanceHandle* handle = material->GetSubstanceHandle())
            RegisterMaterial(handle, material->GetInstanceID());
        // Looked up afresh, so the caller gets null instead of a stale pointer if the material
        // went away while its data was applied.
        material = LiveMaterial(request->materialInstanceID);
    }
    DestroyRequest(request);
    return material;
}

void SubstanceSystem::DecrementRequestCount(int32_t materialInstanceID)
{
    if (ProceduralMaterial* material = LiveMaterial(materialInstanceID))
        material->DecrementRequestCount();
}

void SubstanceSystem::AddAnimatedMaterial(ProceduralMaterial* material)
{
    if (material == nullptr || !material->GetData().HasFlag(kProceduralAnimated))
        return;
    int32_t instanceID = material->GetInstanceID();
    // One entry per material: a second one would run its animation update twice in the same pass.
    if (std::find(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), instanceID) == m_AnimatedMaterials.end())
        m_AnimatedMaterials.push_back(instanceID);
}

void SubstanceSystem::RemoveAnimatedMaterial(int32_t materialInstanceID)
{
    auto found = std::find(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), materialInstanceID);
    if (found != m_AnimatedMaterials.end())
        m_AnimatedMaterials.erase(found);
}

void SubstanceSystem::UpdateAnimatedMaterials()
{
    TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr)
        return;
    const float now = float(time->GetCurTime());
    for (size_t i = 0; i < m_AnimatedMaterials.size();)
    {
        auto* material = dynamic_cast<ProceduralMaterial*>(PPtrDereference(m_AnimatedMaterials[i]));
        if (material == nullptr)
        {
            // After the erase the next entry sits at index i, so i stays put: with entries A,
            // gone, C, erasing index 1 moves C there, and stepping on would skip it for this
            // update.
            m_AnimatedMaterials.erase(m_AnimatedMaterials.begin() + std::ptrdiff_t(i));
            continue;
        }
        material->UpdateAnimation(now);
        ++i;
    }
}

// Handles the results of one material together: its request count drops once per call, while the
// pending-result count drops once per texture. Three outputs lower m_PendingTextureResults by 3
// whether or not the material is still alive.
void SubstanceSystem::IntegrateMaterialResults(int32_t materialInstanceID, dynamic_array<SubstanceTextureResult>& results)
{
    ProceduralMaterial* material = LiveMaterial(materialInstanceID);
    if (material == nullptr)
    {
        for (SubstanceTextureResult& result : results)
            FreeOutput(result.output);
        m_PendingTextureResults.fetch_sub(int32_t(results.size()));
        return;
    }
    for (SubstanceTextureResult& result : results)
    {
        // A texture gone before its output arrived frees the output here; an uploaded one
        // after every texture of the material has had its upload (outputs may share buffers).
        if (auto* texture = dynamic_cast<ProceduralTexture*>(Object::IDToPointer(result.textureInstanceID)))
            texture->UploadSubstanceOutput(result.output);
        else
            FreeOutput(result.output);
        m_PendingTextureResults.fetch_sub(1);
    }
    ProceduralMaterialData& data = material->GetData();
    if (data.HasFlag(kProceduralFirstComputation))
    {
        data.ClearFlag(kProceduralFirstComputation);
        if (SubstanceHandleRecord* record = data.GetHandleRecord())
            record->DecrementPending();
    }
    material->DecrementRequestCount();
    // Distinct buffers are gathered before the first is freed: outputs pointing at A, A and B free
    // A and B once each. Null pixels are left out.
    dynamic_array<void*> uploaded(kMemTempAlloc);
    for (SubstanceTextureResult& result : results)
        if (result.output.pixels != nullptr && std::find(uploaded.begin(), uploaded.end(), result.output.pixels) == uploaded.end())
            uploaded.push_back(result.output.pixels);
    for (void* pixels : uploaded)
        FreeLabeled(pixels, kMemSubstance);
}
