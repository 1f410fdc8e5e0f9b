// Links: AnimationStateMachines Mono SceneGraph ObjectModel AssetLoading CoreServices
// Bytes read as a stored animator controller through the streamed read in both byte orders and
// through the checked read against the controller's own type tree; each result is loaded and
// then run: bindings after load, controller memory and workspace, and ten frames of every state
// machine against the recording playable graph. The input is the object's bytes.
#include <cstdint>
#include <vector>

#include "Runtime/AnimationStateMachines/Behaviours/StateMachineBehaviourMessages.h"
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/AnimationStateMachines/Controller/ControllerConstant.h"
#include "Runtime/AnimationStateMachines/StateMachine/StateMachineEvaluation.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationClipDouble.h"
#include "Runtime/AnimationStateMachines/Tests/StateMachineRig.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Tests/Fuzz/FuzzSupport.h"

using namespace kinetra;
using namespace kinetra::animation;

namespace
{
// Every input is read into three controllers, one after the other, and each is produced, filled,
// loaded, run and deleted before the next exists, so nothing passes between them through the
// object. StartOnce has to come first, because it sets up the two globals the passes share:
// gServices supplies the mixers in RunStateMachines, and gTree describes the layout for
// CheckedReadAndRun. Both are kept between inputs, while the heap, memory and workspace of a run
// last only for one call of RunStateMachines.
RecordingAnimationServices* gServices = nullptr;
TypeTree* gTree = nullptr;

void StartOnce()
{
    // The entry point is called many times in one process, so gServices also serves as the mark
    // that the start-up work is done.
    if (gServices != nullptr)
        return;
    StartQuietRuntimeForFuzzing();
    RegisterAnimatorControllerClasses();
    RegisterNativeClass<TestAnimationClip>(&TestAnimationClip::InitializeClass, nullptr, nullptr);
    RegisterAllClasses();
    Object::InitializeAllClasses();
    if (!HasMessageHandler())
        CreateMessageHandler();
    Object::CallInitializeClass();
    GetMessageHandler().BuildHandlerTables();
    gServices = new RecordingAnimationServices();
    SetAnimationRuntimeServices(gServices);
    // The prototype is needed only while GenerateTypeTree walks it; gTree is used long after it is
    // deleted.
    auto* prototype = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gTree = new TypeTree();
    GenerateTypeTree(*prototype, "AnimatorController", *gTree, 0);
    DeleteObject(prototype);
}

void RunStateMachines(AnimatorController& controller)
{
    const ControllerConstant* constant = controller.GetControllerConstant();
    // Leaving here comes before anything is allocated, so there is nothing to release.
    if (constant == nullptr)
        return;
    memory::KinetraAllocator heap(kMemAnimation);
    ControllerMemory* memory = CreateControllerMemory(*constant, heap);
    ControllerWorkspace* workspace = CreateControllerWorkspace(*constant, heap);
    ControllerInput* input = CreateControllerInput(*constant, heap);
    TestBehaviourSender sender;
    StateMachineBehaviourContext context;
    context.m_Sender = &sender;
    std::vector<Playable*> mixers;
    // The null tests sit in the loop condition, so that a failed creation skips the machines but
    // still reaches the clean-up below. The index picks matching entries in the constant, the
    // memory and the workspace.
    for (uint32_t i = 0; memory != nullptr && workspace != nullptr && i < memory->m_StateMachineCount; ++i)
    {
        const StateMachineConstant* machine = constant->m_StateMachineArray[i].Get();
        StateMachineMemory* machineMemory = GetStateMachineMemory(*memory, i);
        StateMachineWorkspace* machineWorkspace = workspace->m_StateMachineWorkspaces[i];
        StateMachineOutput* output = workspace->m_StateMachineOutputs[i];
        // A machine with any part missing is passed over, and the ones after it still run.
        if (machine == nullptr || machineMemory == nullptr || machineWorkspace == nullptr || output == nullptr)
            continue;
        // These belong to the whole controller: each machine's workspace borrows the same value
        // list and trigger marks, and must have them before its first evaluation.
        machineWorkspace->m_ValueConstant = constant->m_Values.Get();
        machineWorkspace->m_TriggerMarks = workspace->m_ConsumedTriggers;
        machineWorkspace->m_TriggerMarkCount = workspace->m_ConsumedTriggerCount;
        mixers.assign(machineMemory->m_MotionSetCount, nullptr);
        for (Playable*& mixer : mixers)
            mixer = gServices->CreateMixerPlayable(heap);
        // The output points straight into the vector's storage, so this pointer holds only until
        // the next machine's assign or the end of the function.
        output->m_MotionSetMixers = mixers.data();
        output->m_MotionSetMixerCount = uint32_t(mixers.size());
        std::vector<float> weights(mixers.size(), 1.0f);
        StateMachineInput machineInput;
        machineInput.m_Values = memory->m_Values.Get();
        machineInput.m_MotionSetWeights = weights.data();
        machineInput.m_MotionSetWeightCount = uint32_t(weights.size());
        machineInput.m_GotoStateInfo = input != nullptr && input->m_LayerCount != 0 ? input->m_GotoStateInfos.Get() : nullptr;
        machineInput.m_BehaviourContext = &context;
        machineInput.m_Allocator = &heap;
        for (int frame = 0; frame < 10; ++frame)
        {
            // Frame 5 passes no time, which puts a zero step in the middle of a run; the other
            // nine frames add up to 9/60, or 0.15 seconds. The machine's memory carries over from
            // frame to frame, and only frame 0 is marked 1.
            machineInput.m_DeltaTime = frame == 5 ? 0.0f : 1.0f / 60.0f;
            machineInput.m_FirstEval = frame == 0 ? 1 : 2;
            EvaluateStateMachine(*machine, machineInput, *output, *machineMemory, *machineWorkspace);
        }
    }
    // gServices outlives this call but heap does not, so the list is emptied while heap still
    // exists.
    gServices->playables.clear();
    // Released in reverse order of creation, with the same heap that was used to create them.
    DestroyControllerInput(input, heap);
    DestroyControllerWorkspace(workspace, heap);
    DestroyControllerMemory(memory, heap);
}

template <class Reader>
void ReadAndRun(const dynamic_array<uint8_t>& bytes, uint32_t flags)
{
    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    MemoryCacheReader source(bytes);
    {
        // The inner block ends the transfer before AfterLoad runs, while source, declared outside
        // it, outlives the transfer that reads from it.
        Reader transfer(flags, kMemBaseObject);
        transfer.GetStream().Init(source, 0, bytes.size());
        transfer.TransferRoot(*controller, "AnimatorController");
        transfer.GetStream().End();
    }
    controller->AfterLoad(kAfterLoadFromFile);
    RunStateMachines(*controller);
    DeleteObject(controller);
}

void CheckedReadAndRun(const dynamic_array<uint8_t>& bytes)
{
    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    MemoryCacheReader source(bytes);
    {
        // Here gTree, not the input, says how the bytes are laid out. The root name below is the
        // one the tree was generated with.
        CheckedReadTransfer transfer(gTree->Root(), 0);
        transfer.Init(source, 0, bytes.size());
        transfer.TransferRoot(*controller, "AnimatorController");
    }
    controller->AfterLoad(kAfterLoadFromFile);
    RunStateMachines(*controller);
    DeleteObject(controller);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartOnce();
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    ReadAndRun<StreamReadTransfer>(bytes, 0);
    // The reader type and the flag have to change together. On a little-endian machine, a stored
    // 01 00 00 00 is 1 to the plain read and 16777216 to this one.
    ReadAndRun<SwappedStreamReadTransfer>(bytes, kTransferOptionSwapEndianess);
    CheckedReadAndRun(bytes);
    return 0;
}
