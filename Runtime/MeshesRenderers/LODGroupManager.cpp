/*
 * Selects the active detail levels of each group for each camera, and remembers the last selection
 * because animated fades continue from it. Group records and the per-camera mask and fade arrays
 * share one index, with freed indices recycled. UpdateCamera computes a metric per group,
 * SelectLevel turns it into a mask, and AnimatedCrossFade moves that mask over several updates.
 * ComputeLODFade later reduces a group's mask and fade to the value for one renderer. Start-up and
 * shut-down hooks own the process's manager, while the constructor and destructor keep the list of
 * live managers.
 */
#include "Runtime/MeshesRenderers/LODGroupManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Utilities/HandlePool.h"
#include "Runtime/PlatformIOS/MonotonicClock.h"

namespace
{
// A camera culled twice within this many seconds gets its first answer again, so fades do not
// advance twice in one frame.
constexpr double kResultReuseSeconds = 0.001;

uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Copies the bytes instead of casting the pointer, which would break the language's aliasing
// rules. SelectLevel uses it to read a fade mode as a band width.
float BitsFloat(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

bool IsAnimatedFadeMode(uint32_t mode)
{
    return mode == kLODFadeAnimatedFromCoarser || mode == kLODFadeAnimatedBothWays;
}

// Every manager that exists, in the order they were made (the process's own first).
std::vector<LODGroupManager*>& LiveLODGroupManagers()
{
    // A function-local static is built on first use, so a manager constructed during static
    // initialisation still finds the list ready.
    static std::vector<LODGroupManager*> managers;
    return managers;
}

// Slots of LOD managers; the manager of this library takes the first.
HandlePool* gLODManagerPool = nullptr;
LODGroupManager* gLODGroupManager = nullptr;

void CreateLODGroupManager(void*)
{
    gLODManagerPool = NewLabeled<HandlePool>(kMemRenderer, kMemRenderer);
    // Pool indices are one higher than manager indices; DestroyLODGroupManager adds the 1 back
    // when it releases the slot.
    const int index = static_cast<int>(gLODManagerPool->AllocateIndex()) - 1;
    gLODGroupManager = NewLabeled<LODGroupManager>(kMemRenderer, index);
}

void DestroyLODGroupManager(void*)
{
    // The slot is released first because that needs both the manager, for its index, and the pool.
    // Deleting either one earlier would leave nothing valid to read.
    if (gLODGroupManager != nullptr && gLODManagerPool != nullptr)
        gLODManagerPool->ReleaseIndex(static_cast<uint32_t>(gLODGroupManager->GetManagerIndex() + 1));
    DeleteLabeled(gLODGroupManager, kMemRenderer);
    gLODGroupManager = nullptr;
    DeleteLabeled(gLODManagerPool, kMemRenderer);
    gLODManagerPool = nullptr;
}

InitCleanupRegistrar gLODGroupManagerInitCleanup(CreateLODGroupManager, DestroyLODGroupManager, 0, nullptr);
}

LODGroupManager* GetLODGroupManager()
{
    return gLODGroupManager;
}

const std::vector<LODGroupManager*>& GetLiveLODGroupManagers()
{
    return LiveLODGroupManagers();
}

LODGroupManager::LODGroupManager(int managerIndex, Clock clock)
    : m_ManagerIndex(managerIndex), m_Clock(clock != nullptr ? clock : &GetMonotonicSeconds)
{
    // The sentinel record takes index 0, so the first group added gets index 1 and 0 can serve as
    // the failure result of AddLODGroup.
    m_Groups.push_back(LODGroupRecord());
    LiveLODGroupManagers().push_back(this);
}

LODGroupManager::~LODGroupManager()
{
    std::vector<LODGroupManager*>& live = LiveLODGroupManagers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    for (CameraResult* result : m_CameraResults)
        DeleteLabeled(result, kMemRenderer);
}

// Searches the free list linearly, so the cost grows with the number of freed slots.
// RemoveLODGroup relies on it to ignore a second removal; otherwise one index would enter the free
// list twice and be handed to two groups.
bool LODGroupManager::IsLiveGroup(uint32_t index) const
{
    if (index == 0 || index >= m_Groups.size())
        return false;
    return std::find(m_FreeGroups.begin(), m_FreeGroups.end(), index) == m_FreeGroups.end();
}

// Takes the most recently freed index if there is one, otherwise appends a record. A returned 0
// means the append failed and no group was stored.
uint32_t LODGroupManager::AddLODGroup(const LODGroupRecord& record)
{
    uint32_t index;
    if (!m_FreeGroups.empty())
    {
        index = m_FreeGroups.back();
        m_FreeGroups.pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(m_Groups.size());
        m_Groups.push_back(LODGroupRecord());
        if (m_Groups.size() != index + 1u)
            return 0;  // out of memory, already reported: the group stays outside LOD
    }
    SetLODGroup(index, record);
    // The previous selection of a reused slot belongs to another group.
    for (CameraResult* result : m_CameraResults)
        if (index < result->masks.size())
        {
            result->masks[index] = 0;
            result->fades[index] = 0.0f;
        }
    return index;
}

bool LODGroupManager::SetLODGroup(uint32_t index, const LODGroupRecord& record)
{
    if (index == 0 || index >= m_Groups.size())
    {
        ErrorString("Invalid LOD group index");
        return false;
    }
    LODGroupRecord& stored = m_Groups[index];
    stored = record;
    // Threshold and fade arrays hold 8 levels: a larger count would read past them.
    stored.levelCount = std::clamp(stored.levelCount, 0, kMaximumLODLevels);
    return true;
}

void LODGroupManager::RemoveLODGroup(uint32_t index)
{
    if (!IsLiveGroup(index))
        return;
    // A free record has no levels and no forced mask, so it selects nothing until reused.
    m_Groups[index] = LODGroupRecord();
    m_FreeGroups.push_back(index);
}

void LODGroupManager::CollectManagers(const Camera*, dynamic_array<LODGroupManager*>& managers, uint32_t)
{
    const size_t slots =
        gLODManagerPool != nullptr ? std::max<size_t>(gLODManagerPool->GetEntryCount() - 1, 1) : size_t(1);
    // The list also reaches this manager's own index when the pool has fewer slots. With index 3
    // and a single slot it gets 4 entries, the first three null.
    const size_t size = std::max<size_t>(slots, static_cast<size_t>(m_ManagerIndex) + 1);
    managers.clear();
    managers.resize(size);
    if (managers.size() != size)
        return;
    for (LODGroupManager*& manager : managers)
        manager = nullptr;
    managers[static_cast<size_t>(m_ManagerIndex)] = this;
}

// Returns the camera's stored result or makes an empty one, and null when memory runs out. Cameras
// are matched by pointer alone, so RemoveCamera has to be called before a camera's address can be
// used by another one.
LODGroupManager::CameraResult* LODGroupManager::FindOrCreateResult(const Camera* camera)
{
    for (CameraResult* result : m_CameraResults)
        if (result->camera == camera)
            return result;
    CameraResult* result = NewLabeled<CameraResult>(kMemRenderer);
    if (result == nullptr)
        return nullptr;
    result->camera = camera;
    // Never computed: the first update always runs.
    result->lastTime = -1e30;
    m_CameraResults.push_back(result);
    // Confirms that the list really took the pointer. If it did not, nothing would own the result,
    // so it is deleted here.
    if (m_CameraResults.empty() || m_CameraResults.back() != result)
    {
        DeleteLabeled(result, kMemRenderer);
        return nullptr;
    }
    return result;
}

LODCameraResults LODGroupManager::UpdateCamera(const LODCameraParameters& parameters, const Camera* camera,
                                               float deltaTime)
{
    CameraResult* result = FindOrCreateResult(camera);
    if (result == nullptr)
        return LODCameraResults();

    // Groups may have been added since this camera was first seen: its arrays follow the record
    // count, new entries starting from no selection.
    const size_t groupCount = m_Groups.size();
    if (result->masks.size() < groupCount)
    {
        const size_t old = result->masks.size();
        result->masks.resize(groupCount);
        result->fades.resize(groupCount);
        if (result->masks.size() != groupCount || result->fades.size() != groupCount)
            return LODCameraResults();
        for (size_t i = old; i < groupCount; ++i)
        {
            result->masks[i] = 0;
            result->fades[i] = 0.0f;
        }
    }

    const double now = m_Clock();
    // Within the reuse interval the stored arrays are returned unchanged and lastTime stays as it
    // was. A group added in that interval keeps mask 0 until the next computation.
    if (now - result->lastTime >= kResultReuseSeconds)
    {
        result->lastTime = now;
        // Half the view height at distance 1, or half the orthographic height. A 60 degree field
        // of view gives tan(30°) = 0.577, so with a bias of 1 the scale is 1.155 and a group 10
        // units away gets metric 11.55. A bias of 2 halves the metric, so each level lasts twice
        // as far. Orthographic cameras give every group the same metric, whatever its distance.
        const double half = parameters.orthographic
                                ? static_cast<double>(parameters.orthographicSize)
                                : std::tan(static_cast<double>(parameters.fieldOfView) / 360.0 * 2.0 * M_PI * 0.5);
        const float scale = static_cast<float>(half + half) / m_LODBias;
        // The bit that matches the starting level: level 2 gives 4. The cap keeps the shift in
        // range for large levels; the level itself is passed on uncapped, and as a record has at
        // most 8 levels, a level of 8 or more ends in the culled branch.
        const uint32_t startBit = m_MaximumLODLevel > 7 ? 0x80u : (1u << m_MaximumLODLevel);
        // The share of a whole cross-fade that this update covers: 0.125 s of a 0.5 s duration is
        // 0.25, so a fade takes four such updates.
        const float step = deltaTime / m_CrossFadeDuration;
        result->fades[0] = 0.0f;
        for (uint32_t g = 1; g < groupCount; ++g)
        {
            float metric = scale;
            if (!parameters.orthographic)
                metric = std::sqrt(scale * scale * SqrMagnitude(m_Groups[g].referencePosition - parameters.position));
            SelectLevel(g, m_MaximumLODLevel, startBit, metric, step, *result);
        }
    }

    LODCameraResults answer;
    answer.masks = result->masks.data();
    answer.fades = result->fades.data();
    answer.count = groupCount;
    return answer;
}

// Picks the mask and fade of one group. On entry, result still holds the previous selection, which
// the animated branches compare with the new level, so neither value may be reset before they have
// run.
void LODGroupManager::SelectLevel(uint32_t group, int level, uint32_t bit, float metric, float step,
                                  CameraResult& result) const
{
    const LODGroupRecord& record = m_Groups[group];
    uint8_t& mask = result.masks[group];
    float& fade = result.fades[group];

    // A forced mask is tested first and so overrides the maximum level, the cull limit and any
    // running fade.
    if (record.forcedLevelMask != 0)
    {
        mask = static_cast<uint8_t>(record.forcedLevelMask);
        fade = 0.0f;
        return;
    }

    if (level >= record.levelCount || metric > record.cullLimit)
    {
        // Culled; an animated last level first fades out over the cross-fade duration.
        const uint8_t previous = mask;
        if (record.levelCount > 0 && IsAnimatedFadeMode(record.fadeModes[record.levelCount - 1]))
        {
            // The bit past the last level stands for "culled". With 3 levels, last is 4 and beyond
            // is 8: the mask goes from 4 to 12 with fade 1, the fade falls by step, and the mask
            // ends at 8. Keeping 8 rather than 0 lets AnimatedCrossFade recognise the group's
            // return as an arrival from a coarser level and fade it in.
            const uint8_t beyond = static_cast<uint8_t>(1u << record.levelCount);
            const uint8_t last = static_cast<uint8_t>(1u << (record.levelCount - 1));
            if (step > 0.0f && previous == last)
            {
                mask = static_cast<uint8_t>(beyond | last);
                fade = 1.0f;
                return;
            }
            if (step > 0.0f && previous == static_cast<uint8_t>(beyond | last))
            {
                fade -= step;
                if (fade > 0.0f)
                    return;
            }
            mask = beyond;
        }
        else
        {
            mask = 0;
        }
        fade = 0.0f;
        return;
    }

    // Moves to coarser levels until the metric lies below a threshold, shifting the bit along with
    // the level. The count is tested before the loop reads the next threshold, so unused
    // thresholds are never consulted.
    while (metric >= record.thresholds[level])
    {
        ++level;
        bit <<= 1;
        if (level >= record.levelCount)
        {
            mask = 0;
            fade = 0.0f;
            return;
        }
    }

    const float threshold = record.thresholds[level];
    const uint32_t mode = record.fadeModes[level];
    // One field carries both meanings. The special modes have the sign bit set and 0 reads as 0.0,
    // so none of them passes the test for a positive width.
    const float width = BitsFloat(mode);
    if (width > 0.0f)
    {
        // The band lies just below the threshold. With threshold 20 and width 4, metric 18
        // activates both levels with fade 2 / 4 = 0.5; at 16 or less only this level is active.
        // The fade falls towards 0 as the metric nears 20, where the next level takes over.
        if (width > threshold - metric)
        {
            mask = static_cast<uint8_t>(bit | (bit << 1));
            fade = (threshold - metric) / width;
        }
        else
        {
            mask = static_cast<uint8_t>(bit);
            fade = 0.0f;
        }
        return;
    }
    if (mode == kLODFadePositionWithinLevel)
    {
        // The fade runs from 0 at the start of the level to 1 at its end: between thresholds 10
        // and 20, metric 15 gives 0.5. Level 0 has no earlier threshold and uses its own base.
        const float previous = level > 0 ? record.thresholds[level - 1] : record.levelZeroFadeBase;
        mask = static_cast<uint8_t>(bit);
        fade = (metric - previous) / (threshold - previous);
        return;
    }
    if (IsAnimatedFadeMode(mode) && AnimatedCrossFade(mode, bit, step, mask, fade))
        return;
    mask = static_cast<uint8_t>(bit);
    fade = 0.0f;
}

// Advances a time-based fade towards the level in bit, and returns false when the caller should
// switch at once: no time step, or a previous mask that is not a neighbouring level or a fade with
// one. The fade is the weight of the finer level of the pair, so it falls when moving to a coarser
// level and rises when moving to a finer one.
bool LODGroupManager::AnimatedCrossFade(uint32_t mode, uint32_t bit, float step, uint8_t& mask, float& fade) const
{
    if (step <= 0.0f)
        return false;
    const uint8_t current = mask;
    // Only the both-ways mode has this bit. For level 1 (bit 2) arriving from level 0, the mask
    // goes from 1 to 3 with fade 1; at step 0.25 it becomes 2 after four further updates.
    if ((mode & 2u) != 0)
    {
        // Arriving from the finer level fades out the finer one.
        const uint8_t finer = static_cast<uint8_t>(bit >> 1);
        const uint8_t both = static_cast<uint8_t>(bit | finer);
        if (current == finer)
        {
            mask = both;
            fade = 1.0f;
            return true;
        }
        if (current == both)
        {
            fade -= step;
            if (fade <= 0.0f)
            {
                mask = static_cast<uint8_t>(bit);
                fade = 0.0f;
            }
            return true;
        }
    }
    const uint8_t coarser = static_cast<uint8_t>(bit << 1);
    const uint8_t both = static_cast<uint8_t>(bit | coarser);
    if (current == coarser)
    {
        mask = both;
        fade = 0.0f;
        return true;
    }
    // A fade reversed halfway also lands here: the mask already holds both levels, so the fade
    // rises from its present value instead of restarting.
    if (current == both)
    {
        fade += step;
        if (fade >= 1.0f)
        {
            mask = static_cast<uint8_t>(bit);
            fade = 0.0f;
        }
        return true;
    }
    return false;
}

// Deletes results by moving the last entry into the gap, so the index advances only when nothing
// was removed; otherwise the moved entry would go unchecked. Arrays handed out by UpdateCamera for
// a deleted camera become invalid.
void LODGroupManager::PurgeStaleCameras()
{
    const double now = m_Clock();
    for (size_t i = 0; i < m_CameraResults.size();)
    {
        if (now - m_CameraResults[i]->lastTime > m_CrossFadeDuration)
        {
            DeleteLabeled(m_CameraResults[i], kMemRenderer);
            m_CameraResults[i] = m_CameraResults.back();
            m_CameraResults.pop_back();
        }
        else
        {
            ++i;
        }
    }
}

void LODGroupManager::RemoveCamera(const Camera* camera)
{
    for (size_t i = 0; i < m_CameraResults.size(); ++i)
        if (m_CameraResults[i]->camera == camera)
        {
            DeleteLabeled(m_CameraResults[i], kMemRenderer);
            m_CameraResults[i] = m_CameraResults.back();
            m_CameraResults.pop_back();
            return;
        }
}

float ComputeLODFade(uint32_t group, uint32_t rendererMask, const uint8_t* masks, const float* fades)
{
    if (rendererMask == 0)
        return 0.0f;
    const uint32_t active = masks[group];
    const int activeCount = __builtin_popcount(active);
    if (activeCount == 1)
    {
        // Negating the value keeps this fade apart from the positive cross-fade values. A stored
        // fade can be below 0 when the maximum level skips finer ones: metric 5 in a level from 10
        // to 20 gives -0.5, which is returned as 0.
        const float v = fades[group];
        return v < 0.0f ? 0.0f : -v;
    }
    // A renderer listed in both active levels is drawn throughout the transition, so it does not
    // fade.
    if (activeCount != 2 || (rendererMask & active) == active)
        return 0.0f;
    // For active mask 6 this gives 4, and 2 for the finer level. It relies on the two bits being
    // adjacent, as the cross-fades above make them.
    const uint32_t highest = 1u << (31 - __builtin_clz(active));
    const uint32_t finer = highest >> 1;
    float g = fades[group];
    // The coarser level gets the complement: fade 0.3 gives 0.3 to the finer level's renderers and
    // 0.7 to the coarser level's. The clamps below keep the result away from 0, which would read
    // as no fade, and from 0.5 and 1.
    if ((rendererMask & finer) == 0)
        g = 1.0f - g;
    // The two halves of (0, 1) tell the render loops which of the two levels is drawn.
    if (g <= 0.5f)
        return std::min(std::max(g, 0.0001f), 0.4999f);
    return std::min(std::max(g, 0.5001f), 0.9999f);
}
