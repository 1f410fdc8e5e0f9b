/*
 * Keeps the tree-wind manager, its pool of local winds and the matching shader names and layout
 * hashes from start-up to shut-down. The player-loop step hands the current time to Update, which
 * samples the scene's wind sources, steers and advances the winds marked as used, and moves only
 * the clock of the others. Registered winds belong to their callers, while local winds are built
 * in pool blocks and belong to the manager.
 */
#include "Runtime/MeshesRenderers/WindManager.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Utilities/MemoryPool.h"
#include "Runtime/MeshesRenderers/WindSource.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
constexpr int kLocalWindBlockSize = 1904;
constexpr int kLocalWindChunkSize = 38080;
static_assert(sizeof(SpeedTreeLocalWind) <= kLocalWindBlockSize, "a local wind must fit a pool block");

// Indexed by output number, so the order must match the kWind constants.
const char* const kOutputNames[SpeedTreeWind::kOutputCount] = {
    "_ST_WindVector",      "_ST_WindGlobal",       "_ST_WindBranch",        "_ST_WindBranchTwitch",
    "_ST_WindBranchWhip",  "_ST_WindBranchAnchor", "_ST_WindBranchAdherences", "_ST_WindTurbulences",
    "_ST_WindLeaf1Ripple", "_ST_WindLeaf1Tumble",  "_ST_WindLeaf1Twitch",   "_ST_WindLeaf2Ripple",
    "_ST_WindLeaf2Tumble", "_ST_WindLeaf2Twitch",  "_ST_WindFrondRipple",
};

SpeedTreeWindPropertyNames gNames;
MemoryPool* gLocalWindPool = nullptr;
SpeedTreeWindManager* gManager = nullptr;
uint32_t gFullSheetHash = 0;
uint32_t gReducedSheetHash = 0;

uint32_t BuildWindPropertySheet(const int* outputs, int outputCount)
{
    // The sheet is thrown away and only its hash is kept. UpdateHash has to run after the last
    // property is set and before GetHash.
    ShaderPropertySheet sheet(kMemTerrain);
    sheet.Reserve(static_cast<size_t>(outputCount) + 1);
    sheet.SetFloat(gNames.windEnabled, 0.0f, false);
    for (int i = 0; i < outputCount; ++i)
        sheet.SetVector(gNames.outputs[outputs[i]], Vector4f(0.0f, 0.0f, 0.0f, 0.0f), false);
    sheet.UpdateHash();
    return sheet.GetHash();
}

void InitializeSpeedTreeWind(void*)
{
    // The names come first because the sheet templates further down are built from them.
    for (int i = 0; i < SpeedTreeWind::kOutputCount; ++i)
        gNames.outputs[i].Init(kOutputNames[i]);
    gNames.animation.Init("_ST_WindAnimation");
    gNames.windEnabled.Init("_WindEnabled");

    gLocalWindPool = NewLabeled<MemoryPool>(kMemTerrain, true, "SpeedTreeLocalWind", kLocalWindBlockSize,
                                            kLocalWindChunkSize, kMemTerrain, 16);
    gManager = NewLabeled<SpeedTreeWindManager>(kMemTerrain);

    // The hook point has one slot; a module that took it first keeps it.
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    if (hooks.BeforeBehaviourUpdate == nullptr)
        hooks.BeforeBehaviourUpdate = &SpeedTreeWindPlayerLoopStep;

    int all[SpeedTreeWind::kOutputCount];
    for (int i = 0; i < SpeedTreeWind::kOutputCount; ++i)
        all[i] = i;
    gFullSheetHash = BuildWindPropertySheet(all, SpeedTreeWind::kOutputCount);
    const int reduced[] = {kWindVector, kWindGlobal, kWindBranchAdherences};
    gReducedSheetHash = BuildWindPropertySheet(reduced, 3);
}

void CleanupSpeedTreeWind(void*)
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    // Cleared only if the slot holds this module's own step, so a hook set by another module
    // survives.
    if (hooks.BeforeBehaviourUpdate == &SpeedTreeWindPlayerLoopStep)
        hooks.BeforeBehaviourUpdate = nullptr;
    // The manager's destructor gives its remaining local winds back to the pool, so the pool must
    // outlive it.
    DeleteLabeled(gManager, kMemTerrain);
    gManager = nullptr;
    DeleteLabeled(gLocalWindPool, kMemTerrain);
    gLocalWindPool = nullptr;
    gFullSheetHash = gReducedSheetHash = 0;
}

InitCleanupRegistrar gSpeedTreeWindInitCleanup(InitializeSpeedTreeWind, CleanupSpeedTreeWind, 1, nullptr);
}

SpeedTreeWindManager* GetSpeedTreeWindManager()
{
    return gManager;
}

const SpeedTreeWindPropertyNames& GetSpeedTreeWindPropertyNames()
{
    return gNames;
}

uint32_t GetFullWindPropertySheetHash()
{
    return gFullSheetHash;
}

uint32_t GetReducedWindPropertySheetHash()
{
    return gReducedSheetHash;
}

void SpeedTreeWindPlayerLoopStep()
{
    TimeManager* time = GetTimeManagerPtr();
    if (gManager != nullptr && time != nullptr)
        gManager->Update(static_cast<float>(time->GetCurTime()));
}

// Never computed: differs from any update time.
SpeedTreeWindManager::SpeedTreeWindManager() : m_GlobalWindTime(-INFINITY) {}

SpeedTreeWindManager::~SpeedTreeWindManager()
{
    // These were made by placement new, so the destructor is called by hand before the block goes
    // back. Registered winds are left alone.
    for (SpeedTreeLocalWind* local : m_LocalWinds)
    {
        local->~SpeedTreeLocalWind();
        if (gLocalWindPool != nullptr)
            gLocalWindPool->Deallocate(local);
    }
}

void SpeedTreeWindManager::RegisterWind(SpeedTreeWind* wind)
{
    // A second registration changes nothing, which lets UnregisterWind stop at its first match.
    for (const Entry& entry : m_Winds)
        if (entry.wind == wind)
            return;
    m_Winds.push_back(Entry{wind, 0});
}

void SpeedTreeWindManager::UnregisterWind(SpeedTreeWind* wind)
{
    for (size_t i = 0; i < m_Winds.size(); ++i)
        if (m_Winds[i].wind == wind)
        {
            // The last entry fills the gap, so a removal does not keep the order of the winds.
            m_Winds[i] = m_Winds.back();
            m_Winds.pop_back();
            return;
        }
}

void SpeedTreeWindManager::MarkWindUsed(SpeedTreeWind* wind)
{
    for (Entry& entry : m_Winds)
        if (entry.wind == wind)
            entry.usedThisFrame = 1;
}

SpeedTreeLocalWind* SpeedTreeWindManager::CreateLocalWind(const AABB& bounds)
{
    if (gLocalWindPool == nullptr)
        return nullptr;
    void* memory = gLocalWindPool->Allocate(sizeof(SpeedTreeLocalWind));
    if (memory == nullptr)
        return nullptr;
    SpeedTreeLocalWind* local = new (memory) SpeedTreeLocalWind();
    local->bounds = bounds;
    m_LocalWinds.push_back(local);
    return local;
}

void SpeedTreeWindManager::DestroyLocalWind(SpeedTreeLocalWind* wind)
{
    // The pointer is looked up before it is used, so null or a wind that is not in the list is
    // ignored.
    auto found = std::find(m_LocalWinds.begin(), m_LocalWinds.end(), wind);
    if (found == m_LocalWinds.end())
        return;
    m_LocalWinds.erase(found);
    wind->~SpeedTreeLocalWind();
    gLocalWindPool->Deallocate(wind);
}

void SpeedTreeWindManager::Steer(SpeedTreeWind& wind, const Vector3f& v, float time)
{
    // The length of v becomes the strength and its unit vector the direction: (0, 3, 4) gives
    // strength 5 along (0, 0.6, 0.8). SetTarget comes before Advance so that a change starts at
    // the previous time and already progresses in this step.
    const float length = Magnitude(v);
    if (length <= 1e-6f)
    {
        // No wind: keep facing the same way while the strength falls to 0.
        const Vector3f& d = wind.GetTargetDirection();
        wind.SetTarget(d.x, d.y, d.z, 0.0f);
    }
    else
    {
        const Vector3f d = v / length;
        wind.SetTarget(d.x, d.y, d.z, length);
    }
    wind.Advance(true, time);
}

void SpeedTreeWindManager::Update(float time)
{
    // The sample is kept under the time of the previous update, so it is taken again only after an
    // update that moved the clock.
    if (m_GlobalWindTime != m_LastUpdateTime)
    {
        m_GlobalWind = SampleWindSources(AABB::zero, 0);
        m_GlobalWindTime = m_LastUpdateTime;
    }
    for (Entry& entry : m_Winds)
    {
        if (entry.usedThisFrame != 0)
        {
            Steer(*entry.wind, m_GlobalWind, time);
            // The mark lasts for one update; a wind must be marked again before the next one to
            // keep moving.
            entry.usedThisFrame = 0;
        }
        else
        {
            entry.wind->SetTime(time);
        }
    }
    for (SpeedTreeLocalWind* local : m_LocalWinds)
    {
        if (local->usedThisFrame != 0)
        {
            // Local sources add to the global wind: (1, 0, 0) with a local (0, 0, 2) steers
            // towards (1, 0, 2).
            Steer(local->wind, m_GlobalWind + SampleWindSources(local->bounds, 1), time);
            local->usedThisFrame = 0;
        }
        else
        {
            local->wind.SetTime(time);
        }
    }
    m_LastUpdateTime = time;
}
