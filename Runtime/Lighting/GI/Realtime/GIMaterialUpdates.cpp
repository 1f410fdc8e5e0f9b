/*
 * Keeps the kit's albedo and emission in step with the renderers through two sets of system GUIDs.
 * Material changes put a system into the recompute set; ProcessAlbedoRecomputes renders it and
 * passes it on to the send set, which SendAlbedoUpdates issues and empties. A plain emission
 * colour is written into the system's data and goes straight to the send set. Processing has to
 * run before sending for a material change to go out in the same round.
 */
#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/Lighting/GI/EnlightenSceneMapping.h"
#include "Runtime/Lighting/GI/GISettings.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/GI/Realtime/GIAlbedoUpdate.h"
#include "Runtime/ObjectModel/Object.h"

namespace
{
const EnlightenSystemInformation* SystemOfRenderer(const EnlightenSceneMapping& mapping,
                                                   const EnlightenRendererInformation& renderer)
{
    // The sign is tested before the cast, since a negative id cast to size_t would become a huge
    // number. An id equal to the system count is refused as well.
    if (renderer.systemId < 0 || size_t(renderer.systemId) >= mapping.m_Systems.size())
        return nullptr;
    return &mapping.m_Systems[size_t(renderer.systemId)];
}

const EnlightenSceneMapping* SceneMapping()
{
    LightmapSettings* settings = FindLightmapSettings();
    return settings != nullptr ? &settings->GetEnlightenSceneMapping() : nullptr;
}
}  // namespace

bool EnlightenRuntimeManager::UpdateRendererEmission(Object* renderer, const ColorRGBA* colour)
{
    const EnlightenSceneMapping* mapping = SceneMapping();
    const EnlightenRendererInformation* record =
        mapping != nullptr ? mapping->FindRendererInformation(renderer != nullptr ? renderer->GetInstanceID() : 0)
                           : nullptr;
    const EnlightenSystemInformation* system = record != nullptr ? SystemOfRenderer(*mapping, *record) : nullptr;
    if (system == nullptr || colour == nullptr)
        return false;
    RadiosityData* data = m_DataStore.FindSystemData(system->radiositySystemHash);
    if (!UpdateInstanceEmission(record->instanceHash, data, *colour))
        return false;
    // The data is looked up by the radiosity hash, but the queue is keyed by the input system
    // hash.
    m_SystemsToSend.insert(ToGeoGuid(system->inputSystemHash));
    return true;
}

bool EnlightenRuntimeManager::UpdateRendererMaterials(int rendererInstanceID)
{
    const EnlightenSceneMapping* mapping = SceneMapping();
    const Hash128 system = mapping != nullptr ? mapping->GetInputSystemHashOfRenderer(rendererInstanceID) : Hash128();
    if (system == Hash128())
        return false;
    // The queue is a set, so several changed renderers of one system cost a single rendering.
    m_SystemsToRecompute.insert(ToGeoGuid(system));
    return true;
}

void EnlightenRuntimeManager::UpdateAllMaterials()
{
    for (const auto& entry : m_Systems)
        m_SystemsToRecompute.insert(entry.first);
}

// A system whose rendering failed waits until it is queued again.
void EnlightenRuntimeManager::ProcessAlbedoRecomputes()
{
    const GISettings* settings = GetGISettings();
    const bool emission = settings != nullptr && settings->m_EnableRealtimeLightmaps;
    for (const Geo::GeoGuid& guid : m_SystemsToRecompute)
        if (RenderSystemAlbedo(*this, guid, emission, 0))
            m_SystemsToSend.insert(guid);
    m_SystemsToRecompute.clear();
}

// Counted once per frame that sent anything, whatever the number of systems.
void EnlightenRuntimeManager::SendAlbedoUpdates()
{
    if (m_SystemsToSend.empty())
        return;
    for (const Geo::GeoGuid& guid : m_SystemsToSend)
        if (!IssueAlbedoUpdate(*this, guid))
            ErrorString("Failed to issue albedo update.");
    ++m_AlbedoUpdateCount;
    // Cleared even where an update failed, so a failed system goes out again only after something
    // queues it anew.
    m_SystemsToSend.clear();
}
