/*
 * Holds the lightmaps, light probes and GI settings of the open scenes and keeps renderer lightmap
 * indices valid as scenes come and go. Loading a scene additively appends its lightmaps and
 * systems to the active settings and offsets the indices of its renderers; unloading removes that
 * scene's range and shifts the renderers that pointed behind it. Scene ranges record which part of
 * the shared list belongs to which scene. Access to renderers goes through a table of hooks, and
 * the scene callbacks are registered by a static registrar at the end.
 */
#include "Runtime/Lighting/GI/LightmapSettings.h"

#include <algorithm>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Lighting/LightProbes.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/Scenes/AwakeQueue.h"
#include "Runtime/ShaderProperties/TextureHDRDecode.h"
#include "Runtime/TexturesImages/Texture.h"

namespace
{
constexpr int kLightmapSettingsVersion = 6;
constexpr int kRendererClassID = 25;
// The entries used here may be null and are tested before use, except in ShiftSceneRenderer, which
// relies on its caller having done so.
LightmapSettingsHooks gHooks;

// A missing texture yields the black texture's ID, or 0 if no hook supplies one, so each lightmap
// still gets an entry.
int32_t TextureIDOrBlack(const Texture2DReference& reference)
{
    if (Texture* texture = reference.Dereference())
        return texture->GetTextureID();
    return gHooks.blackTextureID != nullptr ? gHooks.blackTextureID() : 0;
}

// A visitor that returns false ends the whole walk, not just the current group.
template <class Visit>
void ForEachLoadedObject(AwakeQueue& objects, Visit&& visit)
{
    for (int group = 0; group < AfterLoadQueue::kGroupCount; ++group)
        for (size_t i = 0; i < objects.GetGroupSize(group); ++i)
            if (!visit(objects.GetEntry(group, i)))
                return;
}

// Lightmap removal moves static indices and system removal moves dynamic ones, so the two shifts
// are kept apart.
struct UnloadShift
{
    SceneDataShift lightmaps;
    SceneDataShift systems;
};

// Called once per renderer through the forEachSceneRenderer hook. The context is the UnloadShift
// that OnSceneUnloaded keeps on its stack, so it must not be kept after the walk.
void ShiftSceneRenderer(Object& renderer, void* context)
{
    const UnloadShift& shift = *static_cast<const UnloadShift*>(context);
    uint16_t staticIndex = 0;
    uint16_t dynamicIndex = 0;
    if (!gHooks.getRendererLightmapIndices(renderer, staticIndex, dynamicIndex))
        return;
    gHooks.setRendererLightmapIndices(renderer, ShiftLightmapIndex(staticIndex, shift.lightmaps),
                                      ShiftLightmapIndex(dynamicIndex, shift.systems));
}
}  // namespace

void SetLightmapSettingsHooks(const LightmapSettingsHooks& hooks)
{
    gHooks = hooks;
}

const LightmapSettingsHooks& GetLightmapSettingsHooks()
{
    return gHooks;
}

// Returns null both when no manager is registered and when the registered object is of another
// class.
LightmapSettings* FindLightmapSettings()
{
    Object* manager = GetManagerFromContext(kLightmapSettings);
    return manager != nullptr && manager->IsDerivedFrom(LightmapSettings::kClassID)
               ? static_cast<LightmapSettings*>(manager)
               : nullptr;
}

// Requires that the settings exist. Code that can run without them should call
// FindLightmapSettings and test for null.
LightmapSettings& GetLightmapSettings()
{
    return *FindLightmapSettings();
}

// The pointer refers to a member of the settings object and is valid only as long as that object
// is.
GISettings* GetGISettings()
{
    LightmapSettings* settings = FindLightmapSettings();
    return settings != nullptr ? &settings->GetGISettings() : nullptr;
}

LightmapSettings::LightmapSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

void LightmapSettings::Reset()
{
    Super::Reset();
    m_LightmapsMode = 1;
    m_RuntimeCPUUsage = 25;
    m_GISettings.Reset();
}

// Used for both reading and writing, so the order of the fields is part of the data format. The
// corrections for old versions come last because they overwrite values that have just been read.
template <class TransferFunction>
void LightmapSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kLightmapSettingsVersion);
    transfer.Transfer(m_EnlightenSceneMapping, "m_EnlightenSceneMapping");
    transfer.Transfer(m_LightProbes, "m_LightProbes");
    transfer.Transfer(m_Lightmaps, "m_Lightmaps");
    transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
    transfer.Align();
    transfer.Transfer(m_GISettings, "m_GISettings");
    transfer.Transfer(m_RuntimeCPUUsage, "m_RuntimeCPUUsage");
    if (transfer.IsReading())
    {
        // The checks add up: version 1 data passes both, whereas version 3 data only has its mode
        // forced to 1.
        if (transfer.IsVersionSmallerOrEqual(3))
            m_LightmapsMode = 1;
        if (transfer.IsVersionSmallerOrEqual(1))
        {
            m_GISettings.m_EnableBakedLightmaps = true;
            m_GISettings.m_EnableRealtimeLightmaps = false;
        }
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(LightmapSettings)

void LightmapSettings::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // The texture IDs are not part of the transferred data, so they are derived again after each
    // load.
    RebuildLightmapTextureIDs();
}

void LightmapSettings::SetLightmaps(const std::vector<LightmapData>& lightmaps)
{
    m_Lightmaps = lightmaps;
    RebuildLightmapTextureIDs();
}

// Entry i of the ID list belongs to lightmap i. Whatever changes m_Lightmaps has to call this
// afterwards, or lookups return IDs for the old list.
void LightmapSettings::RebuildLightmapTextureIDs()
{
    m_LightmapTextureIDs.clear();
    m_LightmapTextureIDs.reserve(m_Lightmaps.size());
    for (const LightmapData& lightmap : m_Lightmaps)
        m_LightmapTextureIDs.push_back(
            LightmapTextureIDs{TextureIDOrBlack(lightmap.m_Lightmap), TextureIDOrBlack(lightmap.m_IndirectLightmap)});
}

LightmapTextureIDs LightmapSettings::GetLightmapTextureIDs(int index) const
{
    // An index outside the list, negative ones included, gives a default entry instead of failing.
    if (index < 0 || size_t(index) >= m_LightmapTextureIDs.size())
        return LightmapTextureIDs();
    return m_LightmapTextureIDs[size_t(index)];
}

void LightmapSettings::SetRealtimeAtlasTextureIDs(const RealtimeAtlasTextureIDs* ids, int count)
{
    // The IDs are copied, so the caller's array may go away afterwards. A null array or a count of
    // 0 or less just empties the list.
    m_RealtimeAtlasTextureIDs.clear();
    if (ids != nullptr && count > 0)
        m_RealtimeAtlasTextureIDs.assign(ids, ids + count);
}

RealtimeAtlasTextureIDs LightmapSettings::GetRealtimeAtlasTextureIDs(int index) const
{
    if (index < 0 || size_t(index) >= m_RealtimeAtlasTextureIDs.size())
        return RealtimeAtlasTextureIDs();
    return m_RealtimeAtlasTextureIDs[size_t(index)];
}

// Takes all the lightmaps or none. An empty list returns early, so such a scene gets no range
// here.
void LightmapSettings::AppendLightmaps(int32_t sceneHandle, const std::vector<LightmapData>& lightmaps)
{
    const int64_t count = int64_t(lightmaps.size());
    const int64_t total = int64_t(m_Lightmaps.size());
    if (count <= 0)
        return;
    // Written as limit + 1, so reaching exactly kMaxLightmaps is still accepted. The 64-bit counts
    // keep the sum from overflowing.
    if (count + total >= int64_t(kMaxLightmaps) + 1)
    {
        ErrorString(FormatString("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. ",
                                 int(count), int(kMaxLightmaps)));
        return;
    }
    m_Lightmaps.insert(m_Lightmaps.end(), lightmaps.begin(), lightmaps.end());
    // The old total is the index at which the new block starts.
    AppendSceneRange(sceneHandle, int32_t(total), int32_t(count), m_LightmapSceneRanges);
    RebuildLightmapTextureIDs();
}

// Removes one scene's block and reports how later indices move. With ranges {0, 3}, {3, 2} and {5,
// 4}, removing the second erases entries 3 and 4, moves the third to start at 3 and returns {5,
// -2}: old indices from 5 on drop by 2.
SceneDataShift LightmapSettings::RemoveSceneLightmaps(int32_t sceneHandle)
{
    const int rangeIndex = FindSceneRangeIndex(m_LightmapSceneRanges, sceneHandle);
    if (rangeIndex < 0)
        return SceneDataShift();
    const SceneDataRange range = m_LightmapSceneRanges[size_t(rangeIndex)];
    const bool wasLast = size_t(rangeIndex) + 1 == m_LightmapSceneRanges.size();
    // Clamped to the list, so a range that reaches past its end erases only what exists.
    const size_t first = std::min(size_t(std::max(range.first, 0)), m_Lightmaps.size());
    const size_t end = std::min(first + size_t(std::max(range.count, 0)), m_Lightmaps.size());
    m_Lightmaps.erase(m_Lightmaps.begin() + first, m_Lightmaps.begin() + end);
    m_LightmapSceneRanges.erase(m_LightmapSceneRanges.begin() + rangeIndex);
    // Erasing has moved the next range into rangeIndex, so the loop starts there. It relies on the
    // ranges being stored in the order of their blocks.
    for (size_t i = size_t(rangeIndex); i < m_LightmapSceneRanges.size(); ++i)
        m_LightmapSceneRanges[i].first -= range.count;
    RebuildLightmapTextureIDs();
    // Nothing lies behind the last block, so no index has to move.
    if (wasLast)
        return SceneDataShift();
    return SceneDataShift{range.first + range.count, -range.count};
}

// Assigns everything currently in the list to this one scene, replacing the earlier division into
// ranges.
void LightmapSettings::ResetSceneRanges(int32_t sceneHandle)
{
    m_EnlightenSceneMapping.ResetSceneRanges(sceneHandle);
    SetSingleSceneRange(sceneHandle, int32_t(m_Lightmaps.size()), m_LightmapSceneRanges);
}

// Merges the settings object found among the loaded objects into this one. If there is none, or it
// is this very object, nothing changes.
void LightmapSettings::MergeAdditiveScene(int32_t sceneHandle, AwakeQueue& loadedObjects)
{
    LightmapSettings* loaded = nullptr;
    ForEachLoadedObject(loadedObjects, [&loaded](const AfterLoadEntry& entry) {
        if (entry.object != nullptr && entry.object->IsDerivedFrom(kClassID))
            loaded = static_cast<LightmapSettings*>(entry.object);
        // Stops the walk at the first settings object found.
        return loaded == nullptr;
    });
    if (loaded == nullptr || loaded == this)
        return;

    if (!loaded->m_Lightmaps.empty() || loaded->m_EnlightenSceneMapping.GetSystemCount() > 0)
    {
        // A differing mode only causes a warning; the current mode stays in force for the merged
        // lightmaps.
        if (loaded->m_LightmapsMode != m_LightmapsMode)
        {
            WarningString(FormatString(
                "The loaded level has a different lightmaps mode than the current one. Current: %d. Loaded: %d. Will use: %d.",
                m_LightmapsMode, loaded->m_LightmapsMode, m_LightmapsMode));
        }
        // Both offsets must be read before anything is appended. With 3 lightmaps present the
        // offset is 3, which is where the loaded scene's first lightmap will land.
        const int32_t lightmapOffset = int32_t(m_Lightmaps.size());
        const int32_t atlasOffset = m_EnlightenSceneMapping.GetAtlasCount();
        if ((lightmapOffset != 0 || atlasOffset != 0) && gHooks.getRendererLightmapIndices != nullptr &&
            gHooks.setRendererLightmapIndices != nullptr)
        {
            ForEachLoadedObject(loadedObjects, [lightmapOffset, atlasOffset](const AfterLoadEntry& entry) {
                // Returning true moves on to the next entry. Comparing the looked-up object with
                // the entry leaves out objects whose instance ID no longer leads to them.
                if (entry.object == nullptr || !entry.object->IsDerivedFrom(kRendererClassID) ||
                    Object::IDToPointer(entry.instanceID) != entry.object)
                    return true;
                uint16_t staticIndex = 0;
                uint16_t dynamicIndex = 0;
                if (gHooks.getRendererLightmapIndices(*entry.object, staticIndex, dynamicIndex))
                    gHooks.setRendererLightmapIndices(*entry.object, OffsetLightmapIndex(staticIndex, lightmapOffset),
                                                      OffsetLightmapIndex(dynamicIndex, atlasOffset));
                return true;
            });
        }
        AppendLightmaps(sceneHandle, loaded->m_Lightmaps);
        if (loaded->m_EnlightenSceneMapping.GetSystemCount() > 0)
            m_EnlightenSceneMapping.AppendScene(sceneHandle, loaded->m_EnlightenSceneMapping);
    }

    // Stands outside the block above, so a scene with probes but no lightmaps still delivers them.
    // Probes are replaced, not merged, and an empty set leaves the current ones in place.
    LightProbes* probes = loaded->m_LightProbes.Dereference();
    if (probes != nullptr && probes->GetProbeCount() > 0)
        m_LightProbes = probes;
}

void LightmapSettings::SetLightProbes(LightProbes* probes)
{
    m_LightProbes = probes;
}

LightProbes* LightmapSettings::GetLightProbes() const
{
    return m_LightProbes.Dereference();
}

bool LightmapSettings::HasLightProbes() const
{
    const LightProbes* probes = GetLightProbes();
    return probes != nullptr && probes->GetProbeCount() > 0;
}

// Asks for tetrahedra, not probes, so it can be false while HasLightProbes is true.
bool LightmapSettings::HasLightProbeTetrahedra() const
{
    const LightProbes* probes = GetLightProbes();
    return probes != nullptr && probes->GetTetrahedronCount() > 0;
}

void LightmapSettings::GetInterpolatedLightProbe(const Vector3f& position, int& tetrahedronHint,
                                                 SphericalHarmonicsL2& result) const
{
    const LightProbes* probes = GetLightProbes();
    if (probes == nullptr)
    {
        // Without probes the result is zeroed rather than left as it was, and the hint is not
        // changed.
        result.SetZero();
        return;
    }
    // The probe query fills these in, but only the interpolated result is passed on.
    float weights[4];
    float extrusion = 0.0f;
    probes->GetInterpolatedProbe(position, tetrahedronHint, weights, extrusion, result,
                                 m_GISettings.m_IndirectOutputScale);
}

void LightmapSettings::GetLightProbeCoefficients(int probeIndex, SphericalHarmonicsL2& result) const
{
    const LightProbes* probes = GetLightProbes();
    if (probes == nullptr)
    {
        result.SetZero();
        return;
    }
    probes->GetProbeCoefficients(probeIndex, result, m_GISettings.m_IndirectOutputScale);
}

// Takes the first lightmap as representative of the whole list. With no lightmaps, or with the
// first one missing, it uses the values for format 0.
Vector4f LightmapSettings::GetLightmapDecodeValues() const
{
    if (!m_Lightmaps.empty())
    {
        if (const Texture* lightmap = m_Lightmaps[0].m_Lightmap.Dereference())
            return GetTextureHDRDecodeValues(lightmap->GetLightmapFormat(),
                                             GetEffectiveColorSpace() == 1 ? lightmap->GetStoredColorSpace() : 0);
    }
    return GetTextureHDRDecodeValues(0, 0);
}

// Depends on the colour space at the time of the call, so a stored result goes stale if that
// changes.
Vector4f GetDynamicLightmapDecodeValues()
{
    return Vector4f(5.0f, GetEffectiveColorSpace() == 0 ? 0.45454547f : 1.0f, 0.0f, 0.0f);
}

void LightmapSettings::OnSceneIntegrated(int sceneHandle, AwakeQueue& loadedObjects, int loadMode)
{
    // Looked up on each call because this is a static callback with no object of its own.
    LightmapSettings* active = FindLightmapSettings();
    if (active != nullptr)
    {
        // Modes 1 and 5 load a scene beside the ones already open.
        if (loadMode == 1 || loadMode == 5)
            active->MergeAdditiveScene(sceneHandle, loadedObjects);
        else
            active->ResetSceneRanges(sceneHandle);
    }
    // Runs after the merge or reset, so the hook sees the updated settings. It is called even when
    // no settings exist.
    if (gHooks.onSceneLoaded != nullptr)
        gHooks.onSceneLoaded(sceneHandle);
}

// Removes the scene's systems and lightmaps first and collects both shifts, so that the renderers
// are corrected in a single walk.
void LightmapSettings::OnSceneUnloaded(int sceneHandle)
{
    LightmapSettings* active = FindLightmapSettings();
    if (active == nullptr)
        return;
    UnloadShift shift;
    EnlightenSceneMapping& mapping = active->m_EnlightenSceneMapping;
    // A negative range means the scene brought no systems; the systems shift then keeps its
    // default and no refresh is requested.
    const int range = mapping.FindSceneRange(sceneHandle);
    if (range >= 0)
    {
        shift.systems = mapping.RemoveSceneRange(range);
        if (gHooks.refreshSystems != nullptr)
            gHooks.refreshSystems("");
    }
    shift.lightmaps = active->RemoveSceneLightmaps(sceneHandle);
    // With both shifts at 0 no index has changed and the walk is skipped. The hook tests here are
    // the ones ShiftSceneRenderer depends on.
    if ((shift.systems.shift != 0 || shift.lightmaps.shift != 0) && gHooks.forEachSceneRenderer != nullptr &&
        gHooks.getRendererLightmapIndices != nullptr && gHooks.setRendererLightmapIndices != nullptr)
        gHooks.forEachSceneRenderer(&ShiftSceneRenderer, &shift);
}

void LightmapSettings::RegisterSceneCallbacks()
{
    GetGlobalCallbacks().afterSceneIntegration.Register(&LightmapSettings::OnSceneIntegrated);
    GetGlobalCallbacks().sceneRemoved.Register(&LightmapSettings::OnSceneUnloaded);
}

// Must name the same functions as RegisterSceneCallbacks, so a callback added there needs its
// counterpart here.
void LightmapSettings::UnregisterSceneCallbacks()
{
    GetGlobalCallbacks().afterSceneIntegration.Unregister(&LightmapSettings::OnSceneIntegrated);
    GetGlobalCallbacks().sceneRemoved.Unregister(&LightmapSettings::OnSceneUnloaded);
}

namespace
{
void RegisterLightmapSceneCallbacks(void*)
{
    LightmapSettings::RegisterSceneCallbacks();
}

void UnregisterLightmapSceneCallbacks(void*)
{
    LightmapSettings::UnregisterSceneCallbacks();
}

// A static object, so defining it is enough to hand both functions to the startup and cleanup
// handling.
const InitCleanupRegistrar gLightmapSceneCallbacks(&RegisterLightmapSceneCallbacks, &UnregisterLightmapSceneCallbacks, 0,
                                                   nullptr);
}  // namespace
