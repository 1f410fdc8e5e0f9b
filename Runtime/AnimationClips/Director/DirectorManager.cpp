/*
 * Drives playable graphs from the player loop. The installed hooks step the clocks of the
 * registered records and call ProcessStage at seven points, where queued changes are taken in, the
 * graphs bound to that stage are walked and the batched callbacks run. While a stage runs its
 * lists must not change, so new and removed records wait on lock-free stacks until the next drain;
 * created and released playables go through such stacks as well. Everything hangs on one manager
 * behind a global pointer, which the hooks test before use.
 */
#include "Runtime/AnimationClips/Director/DirectorManager.h"

#include <algorithm>

#include "Runtime/AnimationClips/Director/DirectorPlayer.h"
#include "Runtime/AnimationClips/Playables/PlayableNodePool.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/TimeManager.h"

using kinetra::animation::FrameData;
using kinetra::animation::Playable;
using kinetra::animation::PlayableTraverseContext;
using kinetra::animation::ReleasePlayable;
using kinetra::animation::TraversePlayableGraph;

namespace
{
DirectorManager* s_DirectorManager = nullptr;

// Queue elements carry one pointer each. Only the main thread pops, all at once, so a popped
// node is no longer seen by any other thread and may be freed.
void PushPointer(LockFreeStack& stack, void* pointer)
{
    auto* node = static_cast<AtomicNode*>(ORVEX_MALLOC_ALIGNED(kMemDirector, sizeof(AtomicNode), 16));
    if (node == nullptr)
        return;
    node->next = nullptr;
    node->StoreData(0, pointer);
    stack.Push(node);
}

// The queued pointers in the order they were pushed.
template <class T>
dynamic_array<T*> PopAllPointers(LockFreeStack& stack)
{
    dynamic_array<T*> pointers(kMemTempAlloc);
    for (AtomicNode* node = stack.PopAll(); node != nullptr;)
    {
        // The link must be read before the node is freed below.
        AtomicNode* next = node->LoadNext();
        pointers.push_back(static_cast<T*>(node->LoadData(0)));
        ORVEX_FREE(kMemDirector, node);
        node = next;
    }
    // The stack gives the newest first, so the list is turned round. For three pointers the first
    // and last are swapped and the loop stops at i = 1, j = 2 with the middle one in place; an
    // empty list fails the test at once.
    for (size_t i = 0, j = pointers.size(); i + 1 < j; ++i, --j)
        std::swap(pointers[i], pointers[j - 1]);
    return pointers;
}

// Fills the gap with the last element instead of shifting the rest, so the order of the array is
// not kept. Only the first match goes, and the result tells the caller whether there was one.
template <class T>
bool SwapRemove(dynamic_array<T>& array, const T& value)
{
    for (size_t i = 0; i < array.size(); ++i)
    {
        if (array[i] == value)
        {
            array[i] = array.back();
            array.pop_back();
            return true;
        }
    }
    return false;
}

void RemoveEntriesOf(dynamic_array<StageEntry>& entries, const DirectorPlayerRecord* record)
{
    for (size_t i = 0; i < entries.size();)
    {
        if (entries[i].record == record)
        {
            // The entry moved into this slot has not been tested yet, so i stays where it is.
            entries[i] = entries.back();
            entries.pop_back();
        }
        else
        {
            ++i;
        }
    }
}

// Walks the entry's graph; true when its shape changed since the last walk.
bool PrepareEntry(StageEntry& entry)
{
    PlayableTraverseContext context;
    context.visitor = &kinetra::animation::PreparePlayableVisitor;
    context.followPlaying = true;
    FrameData& frameData = entry.record->frameData;
    TraversePlayableGraph(context, frameData, entry.root, entry.player, entry.port, nullptr);
    if (context.topologyHash == entry.lastFingerprint)
        return false;
    // Bit 0 marks a changed graph. It stays set until TimeStepJob clears the flags at the record's
    // next time step.
    frameData.m_Flags |= 1u;
    entry.lastFingerprint = context.topologyHash;
    return true;
}

// Both arrays are indexed by the job's index. Each index writes only its own byte of changed, so
// the results need no lock.
struct PrepareJobData
{
    StageEntry* entries;
    uint8_t* changed;
};

void PrepareEntryJob(void* userData, uint32_t index)
{
    auto* data = static_cast<PrepareJobData*>(userData);
    data->changed[index] = PrepareEntry(data->entries[index]) ? 1 : 0;
}

struct TimeStepJobData
{
    DirectorPlayerRecord** records;
    float timeScale;
    float scaledDelta;
    float unscaledDelta;
    float fixedDelta;
    bool fixedStep;
};

// A fixed step overrides the record's own mode. Scaled and game time give the same delta here, and
// a mode not listed gives 0, so that clock stands still.
float RecordDelta(const TimeStepJobData& data, int32_t mode)
{
    if (data.fixedStep)
        return data.fixedDelta;
    if (mode == kDirectorTimeScaled || mode == kDirectorTimeGame)
        return data.scaledDelta;
    if (mode == kDirectorTimeUnscaled)
        return data.unscaledDelta;
    return 0.0f;
}

void TimeStepJob(void* userData, uint32_t index)
{
    auto* data = static_cast<TimeStepJobData*>(userData);
    DirectorPlayerRecord& record = *data->records[index];
    FrameData& frameData = record.frameData;
    frameData.m_Flags = 0;
    frameData.m_TimeScale = data->timeScale;
    frameData.m_UpdateId += 1;
    // Saved before the clock moves: a time of 2.0 with a delta of 0.5 leaves 2.0 as the previous
    // time and 2.5 as the current one.
    frameData.m_PreviousTime = frameData.m_Time;
    // The sum is kept in double, so small deltas are not lost once the time has grown large.
    frameData.m_Time += double(RecordDelta(*data, record.timeUpdateMode));
}

// One pass over `count` items in jobs when the engine has workers, on the calling thread
// otherwise. Items are handed out in runs of consecutive indices, a few runs per worker: a
// binding's walk is far shorter than the cost of scheduling one job for it.
class IndexedPass
{
public:
    static constexpr uint32_t kRunsPerWorker = 4;

    // The jobs hold pointers to this object and to userData, so both must stay in place until Wait
    // returns. Without workers the whole pass is finished when Start returns.
    void Start(IndexedJobFunction function, void* userData, uint32_t count)
    {
        m_Function = function;
        m_UserData = userData;
        m_Count = count;
        if (count == 0)
            return;
        if (!HasGlobalJobScheduler() || GetJobWorkerCount() == 0)
        {
            for (uint32_t i = 0; i < count; ++i)
                function(userData, i);
            return;
        }
        // With 10 items and 2 workers, runs is min(10, 8) = 8, the run length rounds up to 2, and
        // (10 + 1) / 2 = 5 jobs are scheduled. The job count is worked out again from the length
        // because rounding up can leave fewer runs.
        const uint32_t runs = std::min(count, GetJobWorkerCount() * kRunsPerWorker);
        m_RunLength = (count + runs - 1) / runs;
        ScheduleIndexedJobs(m_Handle, &RunJob, this, (count + m_RunLength - 1) / m_RunLength, nullptr);
    }
    void Wait() { WaitForJobWaitHandle(m_Handle); }
    // A pass that goes out of scope still waits for its jobs. Data they use should be declared
    // before the pass, as the callers below do, so that it is destroyed after this wait.
    ~IndexedPass() { Wait(); }

private:
    static void RunJob(void* userData, uint32_t run)
    {
        auto* pass = static_cast<IndexedPass*>(userData);
        // The last run may be short: 9 items in runs of 2 make 5 runs, and the last one ends at 9
        // rather than 10.
        const uint32_t end = std::min(pass->m_Count, (run + 1) * pass->m_RunLength);
        for (uint32_t i = run * pass->m_RunLength; i < end; ++i)
            pass->m_Function(pass->m_UserData, i);
    }

    IndexedJobFunction m_Function = nullptr;
    void* m_UserData = nullptr;
    uint32_t m_Count = 0;
    uint32_t m_RunLength = 1;
    JobWaitHandle m_Handle;
};

// The hooks are plain functions without arguments, so the stage number is built into a separate
// function for each.
template <int Stage>
void ProcessStageHook()
{
    if (s_DirectorManager != nullptr)
        s_DirectorManager->ProcessStage(Stage);
}

void FrameTimeHook()
{
    // The node pool is refilled even when there is no manager.
    kinetra::animation::GetPlayableNodePool().Refill();
    if (s_DirectorManager != nullptr)
        s_DirectorManager->StepFrameTime();
}

void FixedTimeHook()
{
    if (s_DirectorManager != nullptr)
        s_DirectorManager->StepFixedTime();
}

void ResetDirector()
{
    if (s_DirectorManager != nullptr)
        s_DirectorManager->Reset();
}

void CleanupDirectorForEngine()
{
    if (s_DirectorManager != nullptr)
        s_DirectorManager->CleanupEngine();
}

// Install and removal share one list, so a hook added here is also cleared when the manager goes.
void InstallDirectorHooks(bool install)
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.BeforeFixedUpdates = install ? &FrameTimeHook : nullptr;
    hooks.FixedStepBegin = install ? &FixedTimeHook : nullptr;
    hooks.AfterFixedBehaviours = install ? &ProcessStageHook<0> : nullptr;
    hooks.AfterPhysicsStep = install ? &ProcessStageHook<1> : nullptr;
    hooks.AfterBehaviourUpdate = install ? &ProcessStageHook<2> : nullptr;
    hooks.AfterDelayedCalls = install ? &ProcessStageHook<3> : nullptr;
    hooks.AfterDelayedCallsLate = install ? &ProcessStageHook<4> : nullptr;
    hooks.AfterLateUpdate = install ? &ProcessStageHook<5> : nullptr;
    hooks.BeforeRenderDirector = install ? &ProcessStageHook<6> : nullptr;
}

void InitDirectorManager(void*) { CreateDirectorManager(); }
void CleanupDirectorManager(void*) { DestroyDirectorManager(); }
InitCleanupRegistrar s_DirectorManagerRegistrar(&InitDirectorManager, &CleanupDirectorManager, 0, nullptr);
}  // namespace

DirectorManager::DirectorManager()
{
    for (int stage = 0; stage < kStageCount; ++stage)
    {
        m_JobEntries[stage] = dynamic_array<StageEntry>(kMemDynamicArray);
        m_MainThreadEntries[stage] = dynamic_array<StageEntry>(kMemDynamicArray);
        m_Batches[stage] = dynamic_array<StageBatch>(kMemDirector);
    }
    // Hooked up only once the stage lists are set up, since the hooks lead straight into them.
    InstallDirectorHooks(true);
    GetGlobalCallbacks().previousScenesUnloaded.Register(&ResetDirector);
    GetGlobalCallbacks().playerCleanup.Register(&CleanupDirectorForEngine);
}

DirectorManager::~DirectorManager()
{
    // Callbacks and hooks go first, so the player loop cannot enter a manager that is being taken
    // apart.
    GetGlobalCallbacks().previousScenesUnloaded.Unregister(&ResetDirector);
    GetGlobalCallbacks().playerCleanup.Unregister(&CleanupDirectorForEngine);
    InstallDirectorHooks(false);
    // No later stage will drain these queues, so released records still waiting in them are freed
    // now.
    DrainRecordQueues();
    Reset();
    // Records still registered belong to players that outlive the manager: forget them.
    for (DirectorPlayerRecord* record : m_FrameTimeRecords)
        record->registered = false;
    for (DirectorPlayerRecord* record : m_FixedTimeRecords)
        record->registered = false;
}

void DirectorManager::RegisterRecord(DirectorPlayerRecord* record)
{
    if (m_Processing)
        PushPointer(m_RecordsToAdd, record);
    else
        RegisterRecordNow(record);
}

// Queued even outside a stage. The drain frees the record only if it is marked released; otherwise
// it is just taken off the lists.
void DirectorManager::QueueUnregisterRecord(DirectorPlayerRecord* record)
{
    PushPointer(m_RecordsToRemove, record);
}

void DirectorManager::RegisterRecordNow(DirectorPlayerRecord* record)
{
    // A record can be released while it waits in the queue; listing it now would leave entries
    // pointing at freed memory.
    if (record->released)
        return;
    // The stage is corrected in the record itself because UnregisterRecord uses it again to find
    // the entries. A stage of 9, if out of range, becomes 2. Stage 0 records follow the fixed
    // clock, all others the frame clock.
    if (record->prepareStage < 0 || record->prepareStage >= kStageCount)
        record->prepareStage = 2;
    (record->prepareStage != 0 ? m_FrameTimeRecords : m_FixedTimeRecords).push_back(record);
    const int32_t stage = record->prepareStage;
    // Players, ports, roots and fingerprints are parallel arrays: index j is one binding in all of
    // them.
    for (size_t j = 0; j < record->players.size(); ++j)
    {
        StageEntry entry{record, record->players[j], record->ports[j], record->roots[j], record->fingerprints[j]};
        (record->frameData.m_AllNative ? m_JobEntries[stage] : m_MainThreadEntries[stage]).push_back(entry);
        // A player may ask for callbacks at stages other than its prepare stage, so the same entry
        // can be copied into batches of several stages. Requests with a bad stage or no function
        // are skipped.
        dynamic_array<StageCallback> callbacks(kMemTempAlloc);
        record->players[j]->AddStageCallbacks(callbacks);
        for (const StageCallback& callback : callbacks)
        {
            if (callback.stage < 0 || callback.stage >= kStageCount || callback.function == nullptr)
                continue;
            FindOrAddBatch(callback.stage, callback.function).entries.push_back(entry);
        }
    }
}

// Keeps one batch per function in each stage, so the function is called once with all its entries.
// Use the reference at once: adding another batch may move the array.
StageBatch& DirectorManager::FindOrAddBatch(int32_t stage, StageBatchFunction function)
{
    for (StageBatch& batch : m_Batches[stage])
        if (batch.function == function)
            return batch;
    StageBatch* batch = m_Batches[stage].emplace_back();
    batch->function = function;
    return *batch;
}

void DirectorManager::UnregisterRecord(DirectorPlayerRecord* record)
{
    // A record found in neither list was never listed or is already gone. Stopping here lets a
    // record be removed directly and then come up again in the queue.
    if (!SwapRemove(m_FrameTimeRecords, record) && !SwapRemove(m_FixedTimeRecords, record))
        return;
    const int32_t stage = record->prepareStage;
    RemoveEntriesOf(m_JobEntries[stage], record);
    // Both lists are searched, so the removal does not rely on m_AllNative being the same as at
    // registration.
    RemoveEntriesOf(m_MainThreadEntries[stage], record);
    for (dynamic_array<StageBatch>& batches : m_Batches)
        for (StageBatch& batch : batches)
            RemoveEntriesOf(batch.entries, record);
}

void DirectorManager::RemovePlayer(DirectorPlayer* player)
{
    // Mid-stage the lists are being walked (by jobs too): the player's record, released next,
    // stays listed until the next stage drains it, and the passes skip released records.
    if (m_Processing)
        return;
    // Only records that belong to this player alone are taken out; one shared with other players
    // stays listed for them.
    const auto removeOwnRecords = [this, player](dynamic_array<DirectorPlayerRecord*>& records) {
        for (size_t i = 0; i < records.size();)
        {
            DirectorPlayerRecord* record = records[i];
            if (record->players.size() == 1 && record->players[0] == player)
                UnregisterRecord(record);  // swaps another record into slot i
            else
                ++i;
        }
    };
    removeOwnRecords(m_FrameTimeRecords);
    removeOwnRecords(m_FixedTimeRecords);
}

void DirectorManager::DrainRecordQueues()
{
    // Additions come before removals: a record queued for both is listed and then removed, whereas
    // the other order would leave it listed.
    for (DirectorPlayerRecord* record : PopAllPointers<DirectorPlayerRecord>(m_RecordsToAdd))
        RegisterRecordNow(record);
    for (DirectorPlayerRecord* record : PopAllPointers<DirectorPlayerRecord>(m_RecordsToRemove))
    {
        UnregisterRecord(record);
        if (record->released)
            FreeDirectorPlayerRecord(record);
    }
}

void DirectorManager::DrainPlayableQueues()
{
    for (Playable* playable : PopAllPointers<Playable>(m_CreatedPlayables))
        m_LivePlayables.push_back(playable);
    // Releases come after creations, so a playable made and released between two drains is in the
    // live list before it is removed. Every binding must forget it before it is deleted.
    for (Playable* playable : PopAllPointers<Playable>(m_ReleasedPlayables))
    {
        SwapRemove(m_LivePlayables, playable);
        ForgetRoot(playable);
        playable->ReleaseScriptObject();
        DeleteLabeled(playable, kMemDirector);
    }
}

// A released root leaves its bindings with nothing to walk rather than a freed graph.
void DirectorManager::ForgetRoot(const Playable* playable)
{
    const auto clear = [playable](dynamic_array<StageEntry>& entries) {
        for (StageEntry& entry : entries)
            if (entry.root == playable)
                entry.root = nullptr;
    };
    for (int stage = 0; stage < kStageCount; ++stage)
    {
        clear(m_JobEntries[stage]);
        clear(m_MainThreadEntries[stage]);
        for (StageBatch& batch : m_Batches[stage])
            clear(batch.entries);
    }
    // Records keep their own copy of each root, and RegisterRecordNow makes new entries from it,
    // so clearing the entries alone is not enough.
    for (dynamic_array<DirectorPlayerRecord*>* records : {&m_FrameTimeRecords, &m_FixedTimeRecords})
        for (DirectorPlayerRecord* record : *records)
            for (Playable*& root : record->roots)
                if (root == playable)
                    root = nullptr;
}

void DirectorManager::ProcessStage(int32_t stage)
{
    if (stage < 0 || stage >= kStageCount)
        return;
    DrainRecordQueues();
    DrainPlayableQueues();
    // From here RegisterRecord queues its records and RemovePlayer leaves the lists alone. The
    // queues are drained before this point because draining changes those lists.
    m_Processing = true;
    PrepareStage(stage);
    for (size_t b = 0; b < m_Batches[stage].size(); ++b)
    {
        StageBatch& batch = m_Batches[stage][b];
        // Batches stay in place when their last entry is removed, so empty ones have to be
        // skipped.
        if (!batch.entries.empty())
            batch.function(batch.entries);
    }
    m_Processing = false;
}

// Jobs walk the all-native entries while this thread walks the others. Changes found by the jobs
// are only noted in a byte per entry and reported after the wait.
void DirectorManager::PrepareStage(int32_t stage)
{
    dynamic_array<StageEntry>& jobEntries = m_JobEntries[stage];
    dynamic_array<uint8_t> changed(kMemTempAlloc);
    changed.resize(jobEntries.size());
    PrepareJobData jobData{jobEntries.data(), changed.data()};
    IndexedPass pass;
    // The jobs start only if there is a result byte for each entry, as they write to it without a
    // check.
    if (changed.size() == jobEntries.size())
        pass.Start(&PrepareEntryJob, &jobData, uint32_t(jobEntries.size()));
    // A managed callback may destroy a player on the way: its record is then released.
    for (StageEntry& entry : m_MainThreadEntries[stage])
        if (!entry.record->released && PrepareEntry(entry) && !entry.record->released)
            entry.player->OnGraphTopologyChanged(entry.record->frameData, entry.root, entry.port);
    // The results and the entries' fingerprints belong to the jobs until this returns.
    pass.Wait();
    // Players hear of a changed graph on the main thread, whatever thread walked it.
    for (size_t i = 0; i < changed.size(); ++i)
        if (changed[i] != 0 && !jobEntries[i].record->released)
            jobEntries[i].player->OnGraphTopologyChanged(jobEntries[i].record->frameData, jobEntries[i].root,
                                                         jobEntries[i].port);
}

void DirectorManager::StepRecords(dynamic_array<DirectorPlayerRecord*>& records, bool fixedStep)
{
    TimeManager* time = GetTimeManagerPtr();
    // With no time manager the deltas stay 0: the records still get a new update id, but their
    // clocks do not move.
    TimeStepJobData data{records.data(), 1.0f, 0.0f, 0.0f, 0.0f, fixedStep};
    if (time != nullptr)
    {
        data.timeScale = time->GetTimeScale();
        data.scaledDelta = time->GetDeltaTime();
        data.unscaledDelta = float(time->GetUnscaledDeltaTime());
        data.fixedDelta = time->GetFixedDeltaTime();
    }
    IndexedPass pass;
    pass.Start(&TimeStepJob, &data, uint32_t(records.size()));
    pass.Wait();
}

void DirectorManager::StepFrameTime() { StepRecords(m_FrameTimeRecords, false); }

void DirectorManager::StepFixedTime() { StepRecords(m_FixedTimeRecords, true); }

void DirectorManager::Reset()
{
    // Both tables go together, because the indices in the first refer to positions in the second.
    m_MethodIndices.clear();
    m_ScriptMethods.clear();
    // Playables created since the last stage are live too: take them in first.
    for (Playable* playable : PopAllPointers<Playable>(m_CreatedPlayables))
        m_LivePlayables.push_back(playable);
    // Works on a copy, so the live list may change while playables are being released.
    dynamic_array<Playable*> live(m_LivePlayables);
    for (Playable* playable : live)
        ReleasePlayable(playable);
    // Deletes what was just released now instead of leaving it for the next stage.
    DrainPlayableQueues();
}

void DirectorManager::CleanupEngine()
{
    // Players are told before the reset, while their playables have not yet been released by it.
    for (dynamic_array<DirectorPlayerRecord*>* records : {&m_FrameTimeRecords, &m_FixedTimeRecords})
        for (DirectorPlayerRecord* record : *records)
            for (DirectorPlayer* player : record->players)
                player->OnEngineCleanup();
    Reset();
}

void DirectorManager::QueueCreatedPlayable(Playable* playable) { PushPointer(m_CreatedPlayables, playable); }

void DirectorManager::QueueReleasedPlayable(Playable* playable) { PushPointer(m_ReleasedPlayables, playable); }

// The table is sorted by class pointer, which the binary search needs. The search stops at the
// first entry not below the key, so equality must still be checked.
const DirectorManager::MethodIndexEntry* DirectorManager::FindMethodIndex(ScriptingClassPtr klass) const
{
    const MethodIndexEntry* found =
        std::lower_bound(m_MethodIndices.begin(), m_MethodIndices.end(), klass,
                         [](const MethodIndexEntry& entry, ScriptingClassPtr key) { return entry.klass < key; });
    return found != m_MethodIndices.end() && found->klass == klass ? found : nullptr;
}

void DirectorManager::SetMethodIndex(ScriptingClassPtr klass, int16_t index)
{
    MethodIndexEntry* position =
        std::lower_bound(m_MethodIndices.begin(), m_MethodIndices.end(), klass,
                         [](const MethodIndexEntry& entry, ScriptingClassPtr key) { return entry.klass < key; });
    if (position != m_MethodIndices.end() && position->klass == klass)
    {
        position->index = index;
        return;
    }
    const MethodIndexEntry entry{klass, index};
    // Inserted at the position the search found, which keeps the table sorted.
    m_MethodIndices.insert(position, &entry, &entry + 1);
}

// Looks for the class itself, then for the class left after generic definitions are skipped, and
// searches the methods only if both are new. The result is a position counted from 1 for
// GetScriptMethods, or -1 when the class has none of the four methods.
int16_t DirectorManager::GetMethodIndex(ScriptingClassPtr klass)
{
    if (const MethodIndexEntry* found = FindMethodIndex(klass))
        return found->index;
    ScriptingClassPtr playableBase = GetCoreScriptingClasses().playable;
    ScriptingClassPtr lookup = ScriptingClassSkipGenericDefinitions(klass, playableBase);
    if (const MethodIndexEntry* found = FindMethodIndex(lookup))
        return found->index;
    PlayableScriptMethods methods;
    methods.prepareFrame = ScriptingClassFindMethodUpTo("PrepareFrame", lookup, playableBase);
    methods.processFrame = ScriptingClassFindMethodUpTo("ProcessFrame", lookup, playableBase);
    methods.onSetTime = ScriptingClassFindMethodUpTo("OnSetTime", lookup, playableBase);
    methods.onSetPlayState = ScriptingClassFindMethodUpTo("OnSetPlayState", lookup, playableBase);
    int16_t index = -1;
    if (!methods.prepareFrame.IsEmpty() || !methods.processFrame.IsEmpty() || !methods.onSetTime.IsEmpty() ||
        !methods.onSetPlayState.IsEmpty())
    {
        m_ScriptMethods.push_back(methods);
        // Taken after the push, so the first set gets index 1 although it sits at position 0.
        index = int16_t(m_ScriptMethods.size());
    }
    // A result of -1 is stored too, so a class without these methods is not searched again.
    SetMethodIndex(lookup, index);
    if (lookup != klass)
        SetMethodIndex(klass, index);
    return index;
}

// Index 1 gives element 0; 0, -1 and anything past the end give null. The pointer should not be
// kept across GetMethodIndex, which may add an element, or Reset, which clears the array.
const PlayableScriptMethods* DirectorManager::GetScriptMethods(int16_t index) const
{
    if (index <= 0 || size_t(index) > m_ScriptMethods.size())
        return nullptr;
    return &m_ScriptMethods[size_t(index) - 1];
}

DirectorManager* GetDirectorManagerPtr() { return s_DirectorManager; }

// May be called only while the manager exists, as the pointer is not tested.
DirectorManager& GetDirectorManager() { return *s_DirectorManager; }

void CreateDirectorManager()
{
    if (s_DirectorManager == nullptr)
        s_DirectorManager = NewLabeled<DirectorManager>(kMemDirector);
}

void DestroyDirectorManager()
{
    DirectorManager* manager = s_DirectorManager;
    s_DirectorManager = nullptr;
    if (manager == nullptr)
        return;
    // Released playables and records go through the queues, which need the manager still.
    s_DirectorManager = manager;
    // The destructor is run apart from freeing the memory, so the global pointer can stay set
    // while playables are released and is null again before the memory goes.
    manager->~DirectorManager();
    s_DirectorManager = nullptr;
    FreeLabeled(manager, kMemDirector);
}
