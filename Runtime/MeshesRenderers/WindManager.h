#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/WindSimulation.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"

// A wind tied to a place: trees inside its bounds feel the spherical wind sources that reach
// them as well as the global (directional) wind.
struct SpeedTreeLocalWind
{
    AABB bounds;
    SpeedTreeWind wind;
    uint8_t usedThisFrame = 0;
};

// The registry of winds, updated once a frame by the player loop just before the scripts'
// update. A wind marked used this frame is steered towards the scene's wind and advanced; the
// others only follow the clock, so they keep their outputs and their next advance sees only the
// time since the last frame. The tree renderers that own the winds create, register, mark and
// read them; nothing here creates a tree's wind.
class SpeedTreeWindManager
{
public:
    SpeedTreeWindManager();
    ~SpeedTreeWindManager();
    SpeedTreeWindManager(const SpeedTreeWindManager&) = delete;
    SpeedTreeWindManager& operator=(const SpeedTreeWindManager&) = delete;

    // The owner keeps the wind alive while it is registered.
    void RegisterWind(SpeedTreeWind* wind);
    void UnregisterWind(SpeedTreeWind* wind);
    void MarkWindUsed(SpeedTreeWind* wind);
    size_t GetWindCount() const { return m_Winds.size(); }

    // From the local-wind pool; null when the pool cannot grow.
    SpeedTreeLocalWind* CreateLocalWind(const AABB& bounds);
    void DestroyLocalWind(SpeedTreeLocalWind* wind);
    size_t GetLocalWindCount() const { return m_LocalWinds.size(); }

    void Update(float time);

    const Vector3f& GetGlobalWind() const { return m_GlobalWind; }

private:
    struct Entry
    {
        SpeedTreeWind* wind;
        uint8_t usedThisFrame;
    };

    static void Steer(SpeedTreeWind& wind, const Vector3f& v, float time);

    dynamic_array<Entry> m_Winds{kMemTerrain};
    std::vector<SpeedTreeLocalWind*, FixedLabelStlAllocator<SpeedTreeLocalWind*, kMemTerrain>> m_LocalWinds;
    Vector3f m_GlobalWind;
    float m_GlobalWindTime;
    float m_LastUpdateTime = 0.0f;
};

// Exists between start-up and shut-down.
SpeedTreeWindManager* GetSpeedTreeWindManager();

// The player loop's step: updates the manager with the time scripts read.
void SpeedTreeWindPlayerLoopStep();

// Shader property names of tree wind, in output order ("_ST_WindVector" ... "_ST_WindFrondRipple"),
// then "_ST_WindAnimation" and "_WindEnabled".
struct SpeedTreeWindPropertyNames
{
    FastPropertyName outputs[SpeedTreeWind::kOutputCount];
    FastPropertyName animation;
    FastPropertyName windEnabled;
};
const SpeedTreeWindPropertyNames& GetSpeedTreeWindPropertyNames();

// Layout hashes of the two wind property-sheet templates: "_WindEnabled" with all fifteen
// vectors, and "_WindEnabled" with "_ST_WindVector", "_ST_WindGlobal" and
// "_ST_WindBranchAdherences". 0 before start-up.
uint32_t GetFullWindPropertySheetHash();
uint32_t GetReducedWindPropertySheetHash();
