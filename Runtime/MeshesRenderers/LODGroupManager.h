#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Camera;

// Level-of-detail selection for every LOD group, per culling camera.
//
// Each group record says where the group is, at which metric each of its (up to 8) levels ends
// and how a level fades into the next. For a camera, UpdateCamera turns the camera's position and
// field of view into a metric per group and picks the active level mask (8 bits, one per level;
// two adjacent bits during a cross-fade) and a fade value. Culling then draws a renderer of a
// group when its own level mask, kept in its scene node, meets masks[group]; ComputeLODFade
// tells the render loops how far it is faded.
//
//     uint32_t group = GetLODGroupManager()->AddLODGroup(record);    // index kept by the group
//     LODCameraResults r = manager.UpdateCamera(parameters, camera, deltaTime);
//     bool drawn = (r.masks[group] & rendererMask) != 0;
//
// Record 0 is a sentinel meaning "no group": renderers outside any group carry index 0 and mask
// 0 and no LOD test applies to them.

constexpr int kMaximumLODLevels = 8;

// Fade-mode bit patterns of a level; a positive float is a cross-fade band width instead.
constexpr uint32_t kLODFadePositionWithinLevel = 0x80000000u;   // the bits of -0.0
constexpr uint32_t kLODFadeAnimatedFromCoarser = 0x80000001u;
constexpr uint32_t kLODFadeAnimatedBothWays = 0x80000003u;

struct LODGroupRecord
{
    Vector3f referencePosition;      // world position whose distance drives the selection
    float levelZeroFadeBase = 0.0f;  // lower end of level 0 for the position-within-level fade
    float cullLimit = 0.0f;          // a metric above it culls the whole group
    int32_t levelCount = 0;          // 0..8
    float thresholds[kMaximumLODLevels] = {};  // level i is used while the metric is below thresholds[i]
    uint32_t fadeModes[kMaximumLODLevels] = {};
    int32_t forcedLevelMask = 0;     // non-zero: used as is, no selection
};

// What the camera hands in; the camera fills it.
struct LODCameraParameters
{
    bool orthographic = false;
    Vector3f position;
    float fieldOfView = 60.0f;  // vertical, degrees
    float orthographicSize = 5.0f;
};

// One entry per group record, entry 0 the sentinel (mask 0, fade 0). Valid until the manager's
// next call for the same camera or the next change of its group count.
struct LODCameraResults
{
    const uint8_t* masks = nullptr;
    const float* fades = nullptr;
    size_t count = 0;
};

class LODGroupManager
{
public:
    using Clock = double (*)();

    // The clock times the per-camera results; tests pass their own.
    explicit LODGroupManager(int managerIndex, Clock clock = nullptr);
    ~LODGroupManager();
    LODGroupManager(const LODGroupManager&) = delete;
    LODGroupManager& operator=(const LODGroupManager&) = delete;

    int GetManagerIndex() const { return m_ManagerIndex; }

    // Groups. A removed index is reused by a later add; results kept for cameras grow with the
    // record count, and a reused index starts from no previous selection.
    uint32_t AddLODGroup(const LODGroupRecord& record);
    // False (with an error) for index 0 or an index that was never handed out.
    bool SetLODGroup(uint32_t index, const LODGroupRecord& record);
    void RemoveLODGroup(uint32_t index);
    size_t GetLODGroupRecordCount() const { return m_Groups.size(); }
    const LODGroupRecord& GetLODGroupRecord(uint32_t index) const { return m_Groups[index]; }

    float GetLODBias() const { return m_LODBias; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    int GetMaximumLODLevel() const { return m_MaximumLODLevel; }
    // Negative levels count as 0.
    void SetMaximumLODLevel(int level) { m_MaximumLODLevel = level < 0 ? 0 : level; }
    float GetCrossFadeDuration() const { return m_CrossFadeDuration; }
    void SetCrossFadeDuration(float seconds) { m_CrossFadeDuration = seconds; }

    // Fills `managers` with one null entry per LOD manager slot and this manager at its own
    // slot. Flags bit 0 keeps optional modules from adding theirs (none exists).
    void CollectManagers(const Camera* camera, dynamic_array<LODGroupManager*>& managers, uint32_t flags);
    // Computes the camera's masks and fades, at most once per millisecond per camera.
    LODCameraResults UpdateCamera(const LODCameraParameters& parameters, const Camera* camera, float deltaTime);
    // Drops the results of cameras not updated for longer than the cross-fade duration.
    void PurgeStaleCameras();
    void RemoveCamera(const Camera* camera);
    size_t GetCameraCount() const { return m_CameraResults.size(); }

private:
    struct CameraResult
    {
        const Camera* camera = nullptr;
        double lastTime = 0.0;
        dynamic_array<uint8_t> masks{kMemRenderer};
        dynamic_array<float> fades{kMemRenderer};
    };

    CameraResult* FindOrCreateResult(const Camera* camera);
    void SelectLevel(uint32_t group, int level, uint32_t bit, float metric, float step, CameraResult& result) const;
    bool AnimatedCrossFade(uint32_t mode, uint32_t bit, float step, uint8_t& mask, float& fade) const;
    bool IsLiveGroup(uint32_t index) const;

    int m_ManagerIndex;
    Clock m_Clock;
    dynamic_array<LODGroupRecord> m_Groups{kMemRenderer};
    dynamic_array<uint32_t> m_FreeGroups{kMemRenderer};
    float m_LODBias = 1.0f;
    int m_MaximumLODLevel = 0;
    float m_CrossFadeDuration = 0.5f;
    dynamic_array<CameraResult*> m_CameraResults{kMemRenderer};
};

// How far a renderer of the group is faded, from the camera's masks and fades:
// 0 when it is not in a group or no fade applies; a non-positive value for the
// position-within-level fade of a single active level; during a two-level cross-fade a value in
// (0, 0.5) for the finer level's renderers and in (0.5, 1) for the coarser level's.
float ComputeLODFade(uint32_t group, uint32_t rendererMask, const uint8_t* masks, const float* fades);

// The process's manager (created at start-up, destroyed at shut-down); null outside that span.
LODGroupManager* GetLODGroupManager();
// Every manager alive now, the process's own among them; the quality settings reach them all.
const std::vector<LODGroupManager*>& GetLiveLODGroupManagers();
