#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/Lighting/GI/EnlightenSceneMapping.h"
#include "Runtime/Lighting/GI/GISettings.h"
#include "Runtime/Lighting/GI/SceneDataRange.h"
#include "Runtime/Lighting/StoredReferences.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/Serialize/LabeledStlAllocator.h"

class AwakeQueue;
class LightProbes;
struct SphericalHarmonicsL2;
struct Vector3f;

struct LightmapData
{
    Texture2DReference m_Lightmap;
    Texture2DReference m_IndirectLightmap;

    static const char* GetTypeString() { return "LightmapData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Lightmap, "m_Lightmap");
        transfer.Transfer(m_IndirectLightmap, "m_IndirectLightmap");
    }
};

struct LightmapTextureIDs
{
    int32_t lightmap = 0;
    int32_t indirect = 0;
};

struct RealtimeAtlasTextureIDs
{
    int32_t textures[3] = {0, 0, 0};
};

// A scene's baked lightmaps, its light probes, its lightmaps mode, GI settings and real-time
// GI mapping. The active instance (context slot 25) holds those of every loaded scene: an
// additive load appends its scene's content and offsets the new renderers' lightmap indices;
// an unload cuts the scene's block out and shifts the indices of the renderers behind it.
// Lightmap indices 65534 and 65535 mean "no lightmap" and never move.
class LightmapSettings : public LevelGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(LightmapSettings, LevelGameManager, 157)
public:
    // 65534 and 65535 stay free as the reserved index values.
    static constexpr int32_t kMaxLightmaps = 65533;

    LightmapSettings(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AfterLoad(int mode) override;
    void CheckConsistency() override {}
    void Reset() override;

    EnlightenSceneMapping& GetEnlightenSceneMapping() { return m_EnlightenSceneMapping; }
    const EnlightenSceneMapping& GetEnlightenSceneMapping() const { return m_EnlightenSceneMapping; }
    const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    void SetLightmaps(const std::vector<LightmapData>& lightmaps);
    int32_t GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int32_t mode) { m_LightmapsMode = mode; }
    GISettings& GetGISettings() { return m_GISettings; }
    const GISettings& GetGISettings() const { return m_GISettings; }
    int32_t GetRuntimeCPUUsage() const { return m_RuntimeCPUUsage; }
    void SetRuntimeCPUUsage(int32_t percent) { m_RuntimeCPUUsage = percent; }
    const SceneDataRanges& GetLightmapSceneRanges() const { return m_LightmapSceneRanges; }

    void RebuildLightmapTextureIDs();
    // (0, 0) past the end.
    LightmapTextureIDs GetLightmapTextureIDs(int index) const;
    void SetRealtimeAtlasTextureIDs(const RealtimeAtlasTextureIDs* ids, int count);
    // (0, 0, 0) past the end.
    RealtimeAtlasTextureIDs GetRealtimeAtlasTextureIDs(int index) const;

    // Refused with an error when the total would pass kMaxLightmaps.
    void AppendLightmaps(int32_t sceneHandle, const std::vector<LightmapData>& lightmaps);
    SceneDataShift RemoveSceneLightmaps(int32_t sceneHandle);
    void ResetSceneRanges(int32_t sceneHandle);
    void MergeAdditiveScene(int32_t sceneHandle, AwakeQueue& loadedObjects);

    void SetLightProbes(LightProbes* probes);
    LightProbes* GetLightProbes() const;
    bool HasLightProbes() const;
    bool HasLightProbeTetrahedra() const;
    void GetInterpolatedLightProbe(const Vector3f& position, int& tetrahedronHint, SphericalHarmonicsL2& result) const;
    void GetLightProbeCoefficients(int probeIndex, SphericalHarmonicsL2& result) const;

    Vector4f GetLightmapDecodeValues() const;

    static void OnSceneIntegrated(int sceneHandle, AwakeQueue& loadedObjects, int loadMode);
    static void OnSceneUnloaded(int sceneHandle);
    // Registers and removes the two scene callbacks (the start-up table's init and cleanup).
    static void RegisterSceneCallbacks();
    static void UnregisterSceneCallbacks();

private:
    EnlightenSceneMapping m_EnlightenSceneMapping;
    PPtr<LightProbes> m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    int32_t m_LightmapsMode = 1;
    GISettings m_GISettings;
    int32_t m_RuntimeCPUUsage = 25;

    std::vector<LightmapTextureIDs, LabeledStlAllocator<LightmapTextureIDs>> m_LightmapTextureIDs{
        LabeledStlAllocator<LightmapTextureIDs>(kMemDynamicArray)};
    std::vector<RealtimeAtlasTextureIDs, LabeledStlAllocator<RealtimeAtlasTextureIDs>> m_RealtimeAtlasTextureIDs{
        LabeledStlAllocator<RealtimeAtlasTextureIDs>(kMemDynamicArray)};
    SceneDataRanges m_LightmapSceneRanges;
};

// The active instance (context slot 25), or null.
LightmapSettings* FindLightmapSettings();
LightmapSettings& GetLightmapSettings();
GISettings* GetGISettings();

Vector4f GetDynamicLightmapDecodeValues();

// What the lightmap settings reach in subsystems that are not here yet. Each may be null.
struct LightmapSettingsHooks
{
    // The two lightmap indices of a renderer (static in the low half of its 32-bit word).
    bool (*getRendererLightmapIndices)(Object& renderer, uint16_t& staticIndex, uint16_t& dynamicIndex) = nullptr;
    void (*setRendererLightmapIndices)(Object& renderer, uint16_t staticIndex, uint16_t dynamicIndex) = nullptr;
    // Visits every renderer registered in the renderer scene.
    void (*forEachSceneRenderer)(void (*visit)(Object& renderer, void* context), void* context) = nullptr;
    // The built-in black texture's ID.
    int32_t (*blackTextureID)() = nullptr;
    // The real-time GI runtime, when one is registered.
    void (*onSceneLoaded)(int sceneHandle) = nullptr;
    void (*refreshSystems)(const char* dataFolderPath) = nullptr;
};
void SetLightmapSettingsHooks(const LightmapSettingsHooks& hooks);
const LightmapSettingsHooks& GetLightmapSettingsHooks();
