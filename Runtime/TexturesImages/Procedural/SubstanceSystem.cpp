/*
 * Runs procedural texture generation on one worker thread and brings the results back to the main
 * thread. The main thread collects commands in m_Outgoing and swaps them into m_WorkerBatch when
 * the worker is idle; answers return through m_Incoming under a small lock and are run by Update.
 * Finished pixels go from the engine callback to m_OutputMap, then by command to m_Results, and
 * are integrated for a limited number of materials at a time. Update must keep being called, as it
 * also serves the worker's texture read-backs.
 */
#include "Runtime/TexturesImages/Procedural/SubstanceSystem.h"

#include <algorithm>

#include "Platform/Substance/SubstanceEngine.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Threads/CurrentThread.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/PlatformIOS/DeviceInformation.h"
#include "Runtime/TexturesImages/Procedural/PackSubstances.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterial.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterialData.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/Procedural/SubstanceBudgetDescriptor.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
SubstanceSystem* gSubstanceSystem = nullptr;

// Materials whose results one update integrates, so a burst of finished materials spreads
// over frames.
constexpr size_t kIntegratedMaterialsPerUpdate = 40;
// A batch that held this many commands gives its storage back after running.
constexpr size_t kBatchKeepStorageBelow = 33;

}  // namespace

void* SubstanceWorkerMain(void* system)
{
    static_cast<SubstanceSystem*>(system)->RunWorker();
    return nullptr;
}

// Only this copy's pointer is nulled; other copies of the output would still point at the freed
// pixels.
void SubstanceSystem::FreeOutput(SubstanceTextureOutput& output)
{
    FreeLabeled(output.pixels, kMemSubstance);
    output.pixels = nullptr;
}

SubstanceSystem* GetSubstanceSystem()
{
    return gSubstanceSystem;
}

SubstanceSystem* CreateSubstanceSystem(int32_t budgetMode)
{
    // A later call answers the existing system and ignores its budget mode.
    if (gSubstanceSystem == nullptr)
        gSubstanceSystem = NewLabeled<SubstanceSystem>(kMemSubstance, budgetMode);
    return gSubstanceSystem;
}

void DestroySubstanceSystem()
{
    SubstanceSystem* system = gSubstanceSystem;
    if (system == nullptr)
        return;
    // Cleared before the destructor runs, so an output the worker completes meanwhile finds no
    // system and is freed by OnOutputCompleted.
    gSubstanceSystem = nullptr;
    DeleteLabeled(system, kMemSubstance);
}

SubstanceSystem::SubstanceSystem(int32_t budgetMode) : m_BudgetMode(budgetMode)
{
    SubstanceContextCallbacks callbacks;
    callbacks.allocate = &SubstanceSystem::OnMalloc;
    callbacks.outputCompleted = &SubstanceSystem::OnOutputCompleted;
    if (substanceContextInit(&m_EngineContext, callbacks) != 0)
    {
        ErrorString("Failed to initialize the substance engine context");
        // Construction carries on without a context: the worker still starts, but m_Enabled is not
        // raised here.
        m_EngineContext = nullptr;
    }
    // Both semaphores must exist before the worker starts, as it waits on the first at once.
    m_WorkSemaphore.Create();
    m_ReleaseSemaphore.Create();
    m_Worker.SetName("SubstanceWorker");
    m_Worker.Run(&SubstanceWorkerMain, this);
    // The kit is ready: requests posted from now on are computed, none is dropped for want of
    // the enabling command.
    if (m_EngineContext != nullptr)
        m_Enabled.store(1);
}

SubstanceSystem::~SubstanceSystem()
{
    // Set before the signal so the worker sees it on waking. A batch handed over but not yet begun
    // is left unrun and its contents are freed below.
    m_QuitWorker.store(true);
    m_WorkSemaphore.Signal();
    // A batch still running may wait for a texture read-back only this thread can serve.
    while (m_Worker.IsRunning())
    {
        ServiceTextureInputRequest();
        Thread::SleepSeconds(0.001);
    }
    m_Worker.Join();
    // The worker has ended, so the queues are read without a lock. A register command carries a
    // handle too, but does not own it, so just the release command gives one back.
    auto freeRequests = [this](dynamic_array<SubstanceCommand>& queue) {
        for (SubstanceCommand& command : queue)
            if (command.request != nullptr)
                DestroyRequest(command.request);
            else if (command.kind == kCmdTextureResult)
                FreeOutput(command.output);
            else if (command.kind == kCmdReleaseHandle)
                substanceHandleRelease(command.engineHandle);
    };
    freeRequests(m_Outgoing);
    freeRequests(m_WorkerBatch);
    freeRequests(m_Incoming);
    for (SubstanceRequest* request : m_PendingList)
        DestroyRequest(request);
    for (auto& entry : m_Results)
        for (SubstanceTextureResult& result : entry.second)
            FreeOutput(result.output);
    for (auto& entry : m_OutputMap)
        FreeOutput(entry.second);
    m_WorkSemaphore.Destroy();
    m_ReleaseSemaphore.Destroy();
    if (m_EngineContext != nullptr)
        substanceContextRelease(m_EngineContext);
}

void SubstanceSystem::RunWorker()
{
    for (;;)
    {
        m_WorkSemaphore.Wait();
        if (m_QuitWorker.load())
            return;
        ExecuteCommands(m_WorkerBatch);
        // Cleared only once the batch is empty again, since HandToWorker may swap new commands in
        // as soon as this reads 0.
        m_WorkerBusy.store(0);
    }
}

bool SubstanceSystem::IsBusy() const
{
    return m_PendingCommands.load() > 0 || m_PendingTextureResults.load() > 0 || m_PendingFences.load() > 0;
}

void SubstanceSystem::PostOutgoing(const SubstanceCommand& command)
{
    // Takes no lock, so it belongs to the thread that runs Update.
    m_PendingCommands.fetch_add(1);
    m_Outgoing.push_back(command);
}

// With lock false the caller must already hold the results lock; StartComputation does this to
// post several commands as one group.
void SubstanceSystem::PostResult(const SubstanceCommand& command, bool lock)
{
    m_PendingCommands.fetch_add(1);
    if (lock)
        LockResults();
    m_Incoming.push_back(command);
    if (lock)
        UnlockResults();
}

bool SubstanceSystem::TryLockResults()
{
    int32_t expected = 0;
    return m_IncomingLock.compare_exchange_strong(expected, 1);
}

void SubstanceSystem::LockResults()
{
    // Loops because a wake-up does not hand over the lock; it has to be won again.
    while (!TryLockResults())
    {
        m_ResultsWaiter.store(1);
        // The lock may have been released between the failed try and the waiter flag; only a
        // release that sees the flag signals, so look again before sleeping.
        if (TryLockResults())
        {
            int32_t waiting = 1;
            if (!m_ResultsWaiter.compare_exchange_strong(waiting, 0))
                m_ReleaseSemaphore.Wait();  // the main thread signalled for this flag: take the signal
            return;
        }
        m_ReleaseSemaphore.Wait();
    }
}

void SubstanceSystem::UnlockResults()
{
    // Leaves the waiter flag alone and wakes nobody: Update takes this lock by trying once and
    // does not sleep on it.
    m_IncomingLock.exchange(0);
}

void SubstanceSystem::ReleaseResultsLockFromMainThread()
{
    m_IncomingLock.exchange(0);
    // Swapping 1 for 0 lets one raised flag yield one signal. The lock is freed first so that the
    // woken thread can win it.
    int32_t waiting = 1;
    if (m_ResultsWaiter.compare_exchange_strong(waiting, 0))
        m_ReleaseSemaphore.Signal();
}

void SubstanceSystem::ReportError(const char* message, int32_t materialInstanceID, uint32_t code)
{
    SubstanceCommand command;
    command.kind = kCmdReportError;
    command.materialInstanceID = materialInstanceID;
    command.value = code;
    // Only the message pointer travels, so the text must stay alive until the main thread logs it;
    // a string literal does.
    command.message = message;
    PostResult(command, true);
}

void SubstanceSystem::Update(bool loading)
{
    // However many link requests came in since the last update, one command serves them all,
    // behind whatever m_Outgoing already holds.
    if (m_LinkRequests.exchange(0) > 0)
    {
        SubstanceCommand link;
        link.kind = kCmdLinkPending;
        PostOutgoing(link);
    }
    // If the worker is posting right now, its results wait for a later update instead of stalling
    // this one.
    if (TryLockResults())
    {
        // The results lock is held throughout, so nothing run from here may call PostResult with
        // lock set: it would wait for itself.
        ExecuteCommands(m_Incoming);
        ReleaseResultsLockFromMainThread();
    }
    HandToWorker();
    ServiceTextureInputRequest();
    // WaitForAll calls Update in a loop; leaving animation out then keeps the wait from being fed
    // new work.
    if (!m_Waiting.load() && !loading && IsGamePlaying())
        UpdateAnimatedMaterials();
    IntegrateTextureResults();
}

void SubstanceSystem::HandToWorker()
{
    if (m_Outgoing.empty())
        return;
    int32_t idle = 0;
    // While the worker is busy, commands stay in m_Outgoing in their order and go with a later
    // batch. Claiming the flag before the swap keeps the worker's batch from changing under it.
    if (!m_WorkerBusy.compare_exchange_strong(idle, 1))
        return;
    std::swap(m_Outgoing, m_WorkerBatch);
    m_WorkSemaphore.Signal();
}

void SubstanceSystem::ExecuteCommands(dynamic_array<SubstanceCommand>& batch)
{
    for (size_t i = 0; i < batch.size(); ++i)
    {
        ExecuteCommand(batch[i]);
        // Lowered after the command has run, so whatever it posted is already counted and IsBusy
        // does not turn false in between.
        m_PendingCommands.fetch_sub(1);
    }
    // A batch of 33 or more that does not own external storage is replaced by a fresh array; one
    // of 32 is just cleared for reuse.
    if (batch.size() >= kBatchKeepStorageBelow && !batch.owns_external())
        batch = dynamic_array<SubstanceCommand>(batch.label());
    else
        batch.clear();
}

// Serves both threads: the worker runs what came through m_Outgoing, the main thread what came
// through m_Incoming.
void SubstanceSystem::ExecuteCommand(const SubstanceCommand& command)
{
    switch (command.kind)
    {
        case kCmdRegisterMaterial:
            RegisterMaterial(command.engineHandle, command.materialInstanceID);
            break;
        case kCmdDeactivateBudget:
            // The handle record is reached through the request, so the request is destroyed after
            // this call.
            SetMemoryBudget(command.request->GetHandleRecord(), false, false);
            DestroyRequest(command.request);
            break;
        case kCmdReportError:
            LogReportedError(command);
            break;
        case kCmdLinkPending:
            ProcessPendingList();
            break;
        case kCmdEnable:
            m_Enabled.store(1);
            break;
        case kCmdGenerate:
            StartComputation(command.request);
            break;
        case kCmdAddPending:
            m_PendingList.push_back(command.request);
            m_PendingListSize.store(int32_t(m_PendingList.size()));
            break;
        case kCmdQueueRelease:
            // If the ID no longer leads to a procedural material, the command does nothing.
            if (auto* material = dynamic_cast<ProceduralMaterial*>(PPtrDereference(command.materialInstanceID)))
                QueueSubstance(this, material, true);
            break;
        case kCmdApplyAndGenerate:
            if (ProceduralMaterial* material = ApplyRequestToMaterial(command.request))
                QueueSubstance(this, material, false);
            break;
        case kCmdApplyResults:
            ApplyRequestToMaterial(command.request);
            break;
        case kCmdGenerationFailed:
            DecrementRequestCount(command.materialInstanceID);
            break;
        case kCmdReleaseHandle:
            substanceHandleRelease(command.engineHandle);
            break;
        case kCmdTextureResult:
            // The pixels now belong to m_Results, gathered under the material's ID until
            // IntegrateTextureResults takes them.
            m_Results[command.materialInstanceID].push_back({int32_t(command.value), command.output});
            m_PendingTextureResults.fetch_add(1);
            break;
        case kCmdWaitFence:
            if (GfxDevice* device = PeekGfxDevice())
                device->WaitOnCPUFence(command.value);
            // Lowered with or without a device; otherwise IsBusy would stay true for good.
            m_PendingFences.fetch_sub(1);
            break;
        default:
            break;
    }
}

void SubstanceSystem::LogReportedError(const SubstanceCommand& command)
{
    // The material can be gone by the time its report arrives; the text then says INVALID and the
    // error is logged with object ID 0.
    Object* material = Object::IDToPointer(command.materialInstanceID);
    const char* name = material != nullptr ? material->GetName() : "INVALID";
    std::string text = FormatString("%s Material(%s) Error Code (%u)", command.message != nullptr ? command.message : "", name,
                                    command.value);
    ErrorStringObject(text, material != nullptr ? command.materialInstanceID : 0);
}

void SubstanceSystem::DestroyRequest(SubstanceRequest* request)
{
    DeleteLabeled(request, kMemSubstance);
}

void SubstanceSystem::ProcessPendingList()
{
    if (m_PendingList.empty())
        return;
    std::vector<ProceduralMaterialData*> blocks(m_PendingList.begin(), m_PendingList.end());
    // All pending materials are linked in one call; the outcome is then read from each request.
    PackSubstances(blocks, m_EngineContext);
    bool generatesNow = false;
    for (SubstanceRequest* request : m_PendingList)
    {
        // A request that does not defer generates at once. A deferring one is applied without
        // generating while the game plays, unless it carries kProceduralGenerateDeferred; outside
        // play it generates too.
        bool deferred = request->DefersGeneration();
        SubstanceCommand command;
        command.request = request;
        command.materialInstanceID = request->materialInstanceID;
        // A request left without a handle (baked outputs are not linked) would only be queued
        // for linking again, and again: it goes back without a generation.
        if (request->IsBroken() || request->GetHandleRecord() == nullptr)
            command.kind = kCmdApplyResults;
        else if (request->HasFlag(kProceduralGenerateDeferred))
            command.kind = kCmdApplyAndGenerate;
        else if (IsGamePlaying() && deferred)
            command.kind = kCmdApplyResults;
        else
            command.kind = kCmdApplyAndGenerate;
        if (command.kind == kCmdApplyAndGenerate && !deferred)
            generatesNow = true;
        PostResult(command, true);
    }
    if (generatesNow)
    {
        SubstanceCommand release;
        release.kind = kCmdQueueRelease;
        release.materialInstanceID = m_PendingList.back()->materialInstanceID;
        PostResult(release, true);
    }
    m_PendingList.clear();
    m_PendingListSize.store(0);
}

void SubstanceSystem::StartComputation(SubstanceRequest* request)
{
    // Read now because the request may be destroyed below, while the failure command still needs
    // the ID.
    int32_t materialInstanceID = request->materialInstanceID;
    bool succeeded = false;
    if (m_Enabled.load() >= 1)
    {
        m_CurrentRequest = request;
        m_OutputMap.clear();
        succeeded = request->RunComputation(*this);
    }
    else
    {
        // Dropped before the queue was enabled: the material still hears that this request
        // ended, so its request counter comes back down.
        DestroyRequest(request);
        request = nullptr;
    }

    // One lock covers the whole group, so the main thread meets the request and its textures in
    // the same batch, request first.
    LockResults();
    if (request != nullptr)
    {
        SubstanceCommand apply;
        apply.kind = kCmdApplyResults;
        apply.request = request;
        apply.materialInstanceID = materialInstanceID;
        PostResult(apply, false);
    }
    if (succeeded)
    {
        for (auto& entry : m_OutputMap)
        {
            SubstanceCommand result;
            result.kind = kCmdTextureResult;
            result.materialInstanceID = materialInstanceID;
            // The key travels as unsigned and is cast back on arrival: -12 goes out as 4294967284
            // and comes back as -12.
            result.value = uint32_t(entry.first);
            result.output = entry.second;
            PostResult(result, false);
        }
        // Cleared without freeing, because the posted commands own the pixels now.
        m_OutputMap.clear();
    }
    else
    {
        for (auto& entry : m_OutputMap)
            FreeOutput(entry.second);
        m_OutputMap.clear();
        // After a failed computation this follows the apply command; for a dropped request it is
        // the sole reply.
        SubstanceCommand failed;
        failed.kind = kCmdGenerationFailed;
        failed.materialInstanceID = materialInstanceID;
        PostResult(failed, false);
    }
    UnlockResults();
    m_CurrentRequest = nullptr;
}

void SubstanceSystem::OnOutputCompleted(SubstanceHandle* handle, uint32_t outputUID, const SubstanceTextureOutput& output)
{
    (void)handle;
    SubstanceSystem* system = gSubstanceSystem;
    // The callback owns the pixels it receives, so each path below either stores or frees them.
    SubstanceTextureOutput received = output;
    if (system == nullptr)
    {
        FreeOutput(received);
        return;
    }
    auto record = system->m_ComputingOutputs.find(outputUID);
    if (record == system->m_ComputingOutputs.end() || record->second.outputKey == 0)
    {
        FreeOutput(received);
        return;
    }
    auto [slot, inserted] = system->m_OutputMap.emplace(record->second.outputKey, received);
    if (!inserted)
    {
        // When an output completes twice the newer pixels win, and the older ones would leak if
        // not freed here.
        FreeOutput(slot->second);
        slot->second = received;
    }
}

void SubstanceSystem::IntegrateTextureResults()
{
    // With 100 materials waiting, three updates take 40, 40 and 20.
    size_t count = std::min(m_Results.size(), kIntegratedMaterialsPerUpdate);
    for (size_t i = 0; i < count; ++i)
    {
        auto first = m_Results.begin();
        IntegrateMaterialResults(first->first, first->second);
        m_Results.erase(first);
    }
    // The fence goes in once no texture result is pending, and IsBusy stays true until the worker
    // has waited on it.
    if (count >= 1 && m_PendingTextureResults.load() == 0)
        PostFence();
}

void SubstanceSystem::PostFence()
{
    m_PendingFences.fetch_add(1);
    SubstanceCommand fence;
    fence.kind = kCmdWaitFence;
    if (GfxDevice* device = PeekGfxDevice())
        fence.value = device->InsertCPUFence();
    PostOutgoing(fence);
}

void SubstanceSystem::SetMemoryBudget(SubstanceHandleRecord* record, bool activate, bool bump)
{
    if (record == nullptr || record->engineHandle == nullptr)
        return;
    // Raised before the level is read, so with activate set a level of 1 is applied as 2.
    if (bump)
        ++record->activeBudgetLevel;
    int32_t level = activate ? record->activeBudgetLevel : record->inactiveBudgetLevel;
    SubstanceBudgetDescriptor descriptor = MakeSubstanceBudgetDescriptor(m_BudgetMode, GetProcessorCount(), level, activate);
    if (substanceHandleSetMemoryBudget(record->engineHandle, 0, descriptor.data(), nullptr, 0) != 0)
        ErrorString("Failed to set substance memory budget");
    // A bump only sets the budget; other calls also start the handle.
    if (!bump && substanceHandleStart(record->engineHandle, 0) != 0)
        ErrorString("Failed to update substance memory budget");
}

void SubstanceSystem::ActivateMemoryBudget(SubstanceHandleRecord* record)
{
    SubstanceHandleRecord* previous = m_ActiveBudgetRecord.exchange(nullptr);
    // A previous record on the same engine handle is not lowered, as the budget set next goes to
    // that very handle.
    if (previous != nullptr && previous->engineHandle != record->engineHandle)
        SetMemoryBudget(previous, false, false);
    SetMemoryBudget(record, true, false);
    m_ActiveBudgetRecord.store(record);
}

void SubstanceSystem::OnHandleReleased(SubstanceHandleRecord* record)
{
    {
        Mutex::AutoLock lock(m_RegistryMutex);
        m_HandleRegistry.erase(record->engineHandle);
    }
    SubstanceHandleRecord* expected = record;
    // Clears the active record only if it is still this one; left in place, ActivateMemoryBudget
    // would later read a released record.
    m_ActiveBudgetRecord.compare_exchange_strong(expected, nullptr);
}

void SubstanceSystem::ReleaseHandle(SubstanceHandle* handle)
{
    // The busy worker may be computing with this handle, so the release queues up behind its
    // batch.
    if (CurrentThreadIsMainThread() && m_WorkerBusy.load() > 0)
    {
        SubstanceCommand command;
        command.kind = kCmdReleaseHandle;
        command.engineHandle = handle;
        PostOutgoing(command);
        return;
    }
    substanceHandleRelease(handle);
}

void SubstanceSystem::RegisterMaterial(SubstanceHandle* handle, int32_t materialInstanceID)
{
    Mutex::AutoLock lock(m_RegistryMutex);
    m_HandleRegistry[handle].insert(materialInstanceID);
}

bool SubstanceSystem::UnregisterMaterial(SubstanceHandle* handle, int32_t materialInstanceID)
{
    Mutex::AutoLock lock(m_RegistryMutex);
    auto entry = m_HandleRegistry.find(handle);
    // True just when the ID was registered. An emptied set stays in the registry until
    // OnHandleReleased erases the handle's entry.
    return entry != m_HandleRegistry.end() && entry->second.erase(materialInstanceID) != 0;
}

bool SubstanceSystem::IsMaterialRegistered(SubstanceHandle* handle, int32_t materialInstanceID) const
{
    Mutex::AutoLock lock(m_RegistryMutex);
    auto entry = m_HandleRegistry.find(handle);
    return entry != m_HandleRegistry.end() && entry->second.count(materialInstanceID) != 0;
}

void* SubstanceSystem::OnMalloc(size_t size, size_t alignment)
{
    void* pointer = AllocateLabeledWithOptions(size, alignment, kMemSubstance, kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__);
    if (pointer == nullptr)
        ErrorString(FormatString("Could not allocate %d bytes in OnMalloc (SubstanceSystem)", int(size)));
    return pointer;
}

void SubstanceSystem::WaitForAll(SubstanceWaitProgress* progress)
{
    m_Waiting.store(true);
    int32_t before = m_PendingListSize.load();
    if (progress != nullptr)
        progress->total += float(before);
    while (IsBusy())
    {
        // The main thread has to drive Update itself here, or results would never be run; another
        // thread just sleeps and polls.
        if (CurrentThreadIsMainThread())
            Update(false);
        if (progress != nullptr)
        {
            int32_t remaining = m_PendingListSize.load();
            // Progress follows the shrinking pending list. Starting from 0 done of 5, a drop from
            // 5 to 3 pending makes done 2, and with a scale of 1 the value is 0.4.
            progress->done = std::min(progress->done + float(before) - float(remaining), progress->total);
            if (progress->value != nullptr)
                *progress->value = progress->total == 0.0f ? 1.0f : progress->done * progress->scale / progress->total;
            before = remaining;
        }
        Thread::SleepSeconds(0.001);
    }
    m_Waiting.store(false);
}

void SubstanceSystem::ReadTextureInput(int32_t materialInstanceID, int32_t textureInstanceID, ImageReference* destination)
{
    m_ReadBackMaterial = materialInstanceID;
    m_ReadBackTexture = textureInstanceID;
    m_ReadBackImage = destination;
    // Raised last, once the three fields are set, because the main thread reads them as soon as it
    // sees the flag.
    m_ReadBackRequested.store(1);
    // Sleeps until ServiceTextureInputRequest answers, so the thread that runs Update must not
    // call this.
    m_ReleaseSemaphore.Wait();
}

namespace
{
// True for a Texture2D that still holds its pixel data; it only decides which error text a failed
// read-back logs.
bool KeepsPixelsInMemory(Texture* texture)
{
    Texture2D* texture2D = dynamic_cast<Texture2D*>(texture);
    return texture2D != nullptr && texture2D->GetSharedData() != nullptr && texture2D->GetSharedData()->HasData();
}
}  // namespace

void SubstanceSystem::ServiceTextureInputRequest()
{
    int32_t requested = 1;
    if (!m_ReadBackRequested.compare_exchange_strong(requested, 0))
        return;
    ImageReference& image = *m_ReadBackImage;
    Texture* texture = dynamic_cast<Texture*>(Object::IDToPointer(m_ReadBackTexture));
    if (texture != nullptr && texture->CopyToImage(image, 2))
    {
        FlipImageY(image);
    }
    else
    {
        if (texture != nullptr)
        {
            Object* material = Object::IDToPointer(m_ReadBackMaterial);
            const char* name = material != nullptr ? material->GetName() : "";
            const char* format = KeepsPixelsInMemory(texture)
                                     ? "ProceduralMaterial(%s): Texture input is compressed in undecompressable format, you should switch it to RAW, then reimport the material"
                                     : "ProceduralMaterial(%s): Unexpected error (Texture input is not in RAM), try a reimport";
            ErrorStringObject(FormatString(format, name), texture->GetInstanceID());
        }
        // The waiting computation gets solid red in place of the input that could not be read.
        ClearImage(image, ColorRGBA32(255, 0, 0, 255), 3);
    }
    // Signalled on success and failure alike, or the waiting thread would sleep forever.
    m_ReleaseSemaphore.Signal();
}

void SubstanceSystem::SetComputedOutputs(const SubstanceOutputMap& outputs)
{
    if (&outputs == &m_OutputMap)
        return;
    for (auto& entry : m_OutputMap)
    {
        auto replacement = outputs.find(entry.first);
        // Buffers are compared key by key. Going from {7: A, 9: B} to {7: A, 9: C} frees B and
        // keeps A, which the new map still uses.
        if (replacement == outputs.end() || replacement->second.pixels != entry.second.pixels)
            FreeOutput(entry.second);
    }
    m_OutputMap = outputs;
}
