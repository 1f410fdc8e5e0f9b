#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/CoreServices/Threads/Thread.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/PlatformIOS/Semaphore.h"
#include "Runtime/TexturesImages/Procedural/SubstanceBudgetDescriptor.h"
#include "Runtime/TexturesImages/Procedural/SubstanceCommand.h"
#include "Runtime/TexturesImages/Procedural/SubstanceHandleRecord.h"
#include "Runtime/TexturesImages/Procedural/SubstanceOutputRecord.h"

// Progress of SubstanceSystem::WaitForAll: `value` (when set) receives done * scale / total,
// or 1 when there is nothing to wait for.
struct SubstanceWaitProgress
{
    float* value = nullptr;
    float scale = 1.0f;
    float total = 0.0f;
    float done = 0.0f;
};

// The outputs of one computation by output key (the output texture's instance ID).
using SubstanceOutputMap = std::map<int32_t, SubstanceTextureOutput, std::less<int32_t>,
                                    FixedLabelStlAllocator<std::pair<const int32_t, SubstanceTextureOutput>, kMemSubstance>>;

// One finished output waiting to be uploaded into its texture.
struct SubstanceTextureResult
{
    int32_t textureInstanceID = 0;
    SubstanceTextureOutput output{};
};

// The engine-wide queue between the main thread and the processing worker: commands go out
// to the worker in batches, results and reports come back in the incoming queue, which the
// main thread executes when it can take the lock without waiting. Finished outputs are
// integrated at most 40 materials per update; a CPU fence follows the update that integrates
// the last pending output.
//
// The outgoing queue, the results and the animated list belong to the main thread; the
// pending list and the output map to the worker. Counters and flags are atomics; the handle
// registry is guarded because a handle record's last release may run on the worker.
struct ImageReference;
class ProceduralMaterial;

class SubstanceSystem
{
public:
    explicit SubstanceSystem(int32_t budgetMode);
    ~SubstanceSystem();
    SubstanceSystem(const SubstanceSystem&) = delete;
    SubstanceSystem& operator=(const SubstanceSystem&) = delete;

    void Update(bool loading);
    bool IsBusy() const;
    void WaitForAll(SubstanceWaitProgress* progress);

    // Main thread only; takes no lock.
    void PostOutgoing(const SubstanceCommand& command);
    void PostResult(const SubstanceCommand& command, bool lock);
    void ReportError(const char* message, int32_t materialInstanceID, uint32_t code);

    void SetMemoryBudget(SubstanceHandleRecord* record, bool activate, bool bump);
    void ActivateMemoryBudget(SubstanceHandleRecord* record);
    void OnHandleReleased(SubstanceHandleRecord* record);
    void ReleaseHandle(SubstanceHandle* handle);

    void RegisterMaterial(SubstanceHandle* handle, int32_t materialInstanceID);
    bool UnregisterMaterial(SubstanceHandle* handle, int32_t materialInstanceID);
    bool IsMaterialRegistered(SubstanceHandle* handle, int32_t materialInstanceID) const;

    // Queues `material` for linking unless it is broken or linked; true when it already was.
    bool QueueForLinking(ProceduralMaterial* material);
    // Frees the input images of every live material linked on `handle`.
    void ReleaseInputImagesOfHandle(SubstanceHandle* handle);
    // Animated materials (flag 0x4) get the game time once per update while playing.
    void AddAnimatedMaterial(ProceduralMaterial* material);
    void RemoveAnimatedMaterial(int32_t materialInstanceID);
    size_t GetAnimatedMaterialCount() const { return m_AnimatedMaterials.size(); }
    // The queued request of `kind` for the material, or null.
    SubstanceRequest* FindOutgoingRequest(int32_t kind, int32_t materialInstanceID) const;
    // Main thread: a heap request filled from the material.
    static SubstanceRequest* NewRequest(const ProceduralMaterial& material);

    // Allocation for kit buffers and cached outputs; null (logged) when it fails.
    static void* OnMalloc(size_t size, size_t alignment);
    static void FreeOutput(SubstanceTextureOutput& output);

    // Scene loads started since the queue was made; counted on the loading thread, read by nothing yet.
    void CountSceneLoad() { m_SceneLoads.fetch_add(1); }
    int32_t GetSceneLoadCount() const { return m_SceneLoads.load(); }

    SubstanceContext* GetEngineContext() const { return m_EngineContext; }
    int32_t GetBudgetMode() const { return m_BudgetMode; }
    bool IsEnabled() const { return m_Enabled.load() > 0; }
    SubstanceHandleRecord* GetActiveBudgetRecord() const { return m_ActiveBudgetRecord.load(); }
    const dynamic_array<SubstanceCommand>& GetOutgoingQueue() const { return m_Outgoing; }
    int32_t GetPendingCommandCount() const { return m_PendingCommands.load(); }
    int32_t GetPendingTextureResultCount() const { return m_PendingTextureResults.load(); }
    int32_t GetPendingFenceCount() const { return m_PendingFences.load(); }
    size_t GetResultMaterialCount() const { return m_Results.size(); }
    // Worker only: the outputs of the running computation, by linked UID.
    std::map<uint32_t, SubstanceOutputRecord>& GetComputingOutputs() { return m_ComputingOutputs; }
    // Worker only: the running computation's outputs so far.
    const SubstanceOutputMap& GetComputedOutputs() const { return m_OutputMap; }
    // Worker only: the outputs restored from the output cache become the computation's; any
    // held output the new map does not carry is freed.
    void SetComputedOutputs(const SubstanceOutputMap& outputs);

    // Worker only: asks the main thread for `texture`'s pixels in `destination` (an RGBA32 view
    // the worker owns) and waits until the next update has served it. A texture that cannot be
    // read fills the image red (logged, naming the material).
    void ReadTextureInput(int32_t materialInstanceID, int32_t textureInstanceID, ImageReference* destination);

    // The incoming-queue lock as the worker takes it: waits until it is free.
    void LockResults();
    void UnlockResults();

private:
    friend void* SubstanceWorkerMain(void* system);

    void RunWorker();
    void ExecuteCommands(dynamic_array<SubstanceCommand>& batch);
    void ExecuteCommand(const SubstanceCommand& command);
    bool TryLockResults();
    void ReleaseResultsLockFromMainThread();
    void HandToWorker();
    void LogReportedError(const SubstanceCommand& command);
    void ProcessPendingList();
    void StartComputation(SubstanceRequest* request);
    void IntegrateTextureResults();
    void IntegrateMaterialResults(int32_t materialInstanceID, dynamic_array<SubstanceTextureResult>& results);
    void PostFence();
    void ServiceTextureInputRequest();
    void DestroyRequest(SubstanceRequest* request);
    ProceduralMaterial* ApplyRequestToMaterial(SubstanceRequest* request);
    void UpdateAnimatedMaterials();
    void DecrementRequestCount(int32_t materialInstanceID);

    static void OnOutputCompleted(SubstanceHandle* handle, uint32_t outputUID, const SubstanceTextureOutput& output);

    dynamic_array<SubstanceCommand> m_Outgoing{kMemSubstance};
    dynamic_array<SubstanceCommand> m_WorkerBatch{kMemSubstance};
    dynamic_array<SubstanceCommand> m_Incoming{kMemSubstance};
    std::atomic<int32_t> m_PendingCommands{0};
    std::atomic<int32_t> m_WorkerBusy{0};
    std::atomic<int32_t> m_IncomingLock{0};
    std::atomic<int32_t> m_ResultsWaiter{0};
    Semaphore m_WorkSemaphore;
    Semaphore m_ReleaseSemaphore;
    std::atomic<int32_t> m_LinkRequests{0};
    dynamic_array<SubstanceRequest*> m_PendingList{kMemSubstance};
    std::atomic<int32_t> m_PendingListSize{0};  // the worker's list as the main thread may read it
    SubstanceRequest* m_CurrentRequest = nullptr;
    SubstanceOutputMap m_OutputMap;
    std::map<int32_t, dynamic_array<SubstanceTextureResult>, std::less<int32_t>,
             FixedLabelStlAllocator<std::pair<const int32_t, dynamic_array<SubstanceTextureResult>>, kMemSubstance>>
        m_Results;
    std::atomic<int32_t> m_PendingTextureResults{0};
    std::atomic<int32_t> m_PendingFences{0};
    std::atomic<int32_t> m_Enabled{0};
    int32_t m_ReadBackMaterial = 0;
    int32_t m_ReadBackTexture = 0;
    ImageReference* m_ReadBackImage = nullptr;
    std::atomic<int32_t> m_ReadBackRequested{0};
    std::atomic<SubstanceHandleRecord*> m_ActiveBudgetRecord{nullptr};
    int32_t m_BudgetMode = 0;
    std::atomic<bool> m_Waiting{false};
    mutable Mutex m_RegistryMutex;
    std::map<SubstanceHandle*, std::set<int32_t, std::less<int32_t>, FixedLabelStlAllocator<int32_t, kMemSubstance>>,
             std::less<SubstanceHandle*>,
             FixedLabelStlAllocator<std::pair<SubstanceHandle* const, std::set<int32_t, std::less<int32_t>, FixedLabelStlAllocator<int32_t, kMemSubstance>>>, kMemSubstance>>
        m_HandleRegistry;
    std::map<uint32_t, SubstanceOutputRecord> m_ComputingOutputs;
    SubstanceContext* m_EngineContext = nullptr;
    std::atomic<bool> m_QuitWorker{false};
    std::atomic<int32_t> m_SceneLoads{0};
    dynamic_array<int32_t> m_AnimatedMaterials{kMemSubstance};
    Thread m_Worker;
};

// Queues a generation (release false) or, after a material's first generation, the release of
// its handle's input images and memory budget (release true). A duplicate of a queued request is
// refused. Frozen materials are logged and not queued.
void QueueSubstance(SubstanceSystem* system, ProceduralMaterial* material, bool release);

// The one queue, or null when none was created.
SubstanceSystem* GetSubstanceSystem();
// Makes the queue with its worker and kit context and enables it before any request; answers
// the existing queue when there is one.
SubstanceSystem* CreateSubstanceSystem(int32_t budgetMode);
// Stops the worker after its batch and destroys the queue, freeing what it still holds.
void DestroySubstanceSystem();
