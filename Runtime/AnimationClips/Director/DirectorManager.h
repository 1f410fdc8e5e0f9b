#pragma once

#include <cstdint>

#include "Runtime/AnimationClips/Director/DirectorPlayerRecord.h"
#include "Runtime/CoreServices/Threads/LockFreeStack.h"
#include "Runtime/Mono/ScriptingWrappers.h"

// The managed callbacks one playable class overrides; an empty handle where it has none.
struct PlayableScriptMethods
{
    ScriptingMethodHandle prepareFrame;
    ScriptingMethodHandle processFrame;
    ScriptingMethodHandle onSetTime;
    ScriptingMethodHandle onSetPlayState;
};

// The scheduler of every playing director binding. Once per frame (and once per fixed step for
// fixed-stage records) it advances the bindings' time; at each of its seven stages it prepares
// the graphs of that stage, in jobs where no managed callback can run, tells players whose
// graph changed shape, and calls the batches players asked for. Registration requests made
// during a stage wait for the next one; created and released managed playables are collected
// at each stage's start.
class DirectorManager
{
public:
    static constexpr int kStageCount = 7;

    DirectorManager();
    ~DirectorManager();
    DirectorManager(const DirectorManager&) = delete;
    DirectorManager& operator=(const DirectorManager&) = delete;

    // At once outside a stage, else at the start of the next one.
    void RegisterRecord(DirectorPlayerRecord* record);
    void QueueUnregisterRecord(DirectorPlayerRecord* record);
    // Drops every entry of the player's own records now, so no stage sees it after it is gone.
    void RemovePlayer(DirectorPlayer* player);

    void ProcessStage(int32_t stage);
    // Advances every frame-time record by the frame's delta for its mode.
    void StepFrameTime();
    // Advances every fixed-time record by the fixed step.
    void StepFixedTime();
    // Destroys every managed playable and forgets the managed callback table.
    void Reset();
    // Every bound player hears OnEngineCleanup, then everything is reset.
    void CleanupEngine();

    // Any thread; the playables join or leave the live list at the next stage.
    void QueueCreatedPlayable(kinetra::animation::Playable* playable);
    void QueueReleasedPlayable(kinetra::animation::Playable* playable);

    // The 1-based entry of the class's callbacks, -1 when it overrides none. Main thread.
    int16_t GetMethodIndex(ScriptingClassPtr klass);
    // Null for an index that is not an entry.
    const PlayableScriptMethods* GetScriptMethods(int16_t index) const;

    const dynamic_array<StageEntry>& GetJobEntries(int32_t stage) const { return m_JobEntries[stage]; }
    const dynamic_array<StageEntry>& GetMainThreadEntries(int32_t stage) const { return m_MainThreadEntries[stage]; }
    const dynamic_array<StageBatch>& GetBatches(int32_t stage) const { return m_Batches[stage]; }
    const dynamic_array<DirectorPlayerRecord*>& GetFrameTimeRecords() const { return m_FrameTimeRecords; }
    const dynamic_array<DirectorPlayerRecord*>& GetFixedTimeRecords() const { return m_FixedTimeRecords; }
    const dynamic_array<kinetra::animation::Playable*>& GetLivePlayables() const { return m_LivePlayables; }
    bool IsProcessingStage() const { return m_Processing; }

private:
    struct MethodIndexEntry
    {
        ScriptingClassPtr klass;
        int16_t index;
    };

    void RegisterRecordNow(DirectorPlayerRecord* record);
    void UnregisterRecord(DirectorPlayerRecord* record);
    void DrainRecordQueues();
    void DrainPlayableQueues();
    void ForgetRoot(const kinetra::animation::Playable* playable);
    void PrepareStage(int32_t stage);
    void StepRecords(dynamic_array<DirectorPlayerRecord*>& records, bool fixedStep);
    StageBatch& FindOrAddBatch(int32_t stage, StageBatchFunction function);
    // The class's entry, or null.
    const MethodIndexEntry* FindMethodIndex(ScriptingClassPtr klass) const;
    void SetMethodIndex(ScriptingClassPtr klass, int16_t index);

    dynamic_array<StageEntry> m_JobEntries[kStageCount];
    dynamic_array<StageEntry> m_MainThreadEntries[kStageCount];
    dynamic_array<StageBatch> m_Batches[kStageCount];
    dynamic_array<DirectorPlayerRecord*> m_FrameTimeRecords{kMemDirector};
    dynamic_array<DirectorPlayerRecord*> m_FixedTimeRecords{kMemDirector};
    // Sorted by class.
    dynamic_array<MethodIndexEntry> m_MethodIndices{kMemDirector};
    dynamic_array<PlayableScriptMethods> m_ScriptMethods{kMemDirector};
    bool m_Processing = false;
    dynamic_array<kinetra::animation::Playable*> m_LivePlayables{kMemDirector};
    LockFreeStack m_RecordsToAdd;
    LockFreeStack m_RecordsToRemove;
    LockFreeStack m_CreatedPlayables;
    LockFreeStack m_ReleasedPlayables;
};

// Made by the engine's start-up pairs; null before start-up and after shutdown.
DirectorManager* GetDirectorManagerPtr();
DirectorManager& GetDirectorManager();
// For hosts that run without the start-up registry (tests, tools).
void CreateDirectorManager();
void DestroyDirectorManager();
