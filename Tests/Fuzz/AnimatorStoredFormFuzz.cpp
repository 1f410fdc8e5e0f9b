// Links: AnimationClips AnimationStateMachines MeshesRenderers Mono SceneGraph ObjectModel CoreServices
// Bytes read as a stored Animator through the streamed read in both byte orders, through the
// checked read against the Animator's own type tree and against the same tree marked as
// version 2 (the former physics switch), then through the reference remapping; each result
// answers its queries and is written back. The settings read then go to an animator on a small
// hierarchy with a fixture controller, which loads and plays one frame of both of its batches.
// The input is the object's bytes.
#include <cstdint>

#include "Runtime/AnimationClips/AnimationClasses.h"
#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Animator/AnimatorUpdate.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Tests/AnimatorTestControllers.h"
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
TypeTree* gAnimatorTree = nullptr;
TypeTree* gVersionTwoAnimatorTree = nullptr;
AnimatorController* gController = nullptr;

Animator* NewFuzzedAnimator()
{
    return static_cast<Animator*>(Object::Produce(Animator::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Every reference is kept as it is; the remapping only has to walk them safely.
struct KeepEveryReference : GenerateIDFunctor
{
    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t) override { return oldInstanceID; }
};

void StartAnimatorFuzzingOnce()
{
    if (gAnimatorTree != nullptr)
        return;
    StartQuietRuntimeForFuzzing();
    RegisterTransformClasses();
    RegisterAnimationClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    if (!HasMessageHandler())
        CreateMessageHandler();
    Object::CallInitializeClass();
    GetMessageHandler().BuildHandlerTables();
    Animator* prototype = NewFuzzedAnimator();
    gAnimatorTree = new TypeTree();
    GenerateTypeTree(*prototype, "Animator", *gAnimatorTree, 0);
    gVersionTwoAnimatorTree = new TypeTree();
    GenerateTypeTree(*prototype, "Animator", *gVersionTwoAnimatorTree, 0);
    gVersionTwoAnimatorTree->GetNodeForWriting(gVersionTwoAnimatorTree->Root()).m_Version = 2;
    DeleteObject(prototype);
    const GenericBinding position = PositionBinding("Child");
    AnimationClip* clip =
        NewDenseClip({{position, {0.0f, 1.0f}}, {position, {0.0f, 0.0f}}, {position, {0.0f, 0.0f}}}, 1.0f, true);
    TestControllerBuilder builder;
    builder.AddClip(clip);
    builder.AddState(1, 0, true);
    gController = builder.Finish();
}

// The read settings on an animator of a root with one child, loaded with the fixture
// controller, then one frame of both batches.
void PlayReadSettings(const Animator& read)
{
    GameObject* root = CreateGameObjectWithTransform("Root");
    GameObject* child = CreateGameObjectWithTransform("Child");
    GetTransformOf(*child)->SetParent(GetTransformOf(*root), kTransformKeepLocalValues);
    std::string error;
    auto* animator = static_cast<Animator*>(AddComponent(*root, Animator::kClassID, &error));
    if (animator != nullptr)
    {
        animator->SetCullingMode(read.GetCullingMode());
        animator->SetUpdateMode(read.GetUpdateMode());
        animator->SetApplyRootMotion(read.GetApplyRootMotion());
        animator->SetHasTransformHierarchy(read.HasTransformHierarchy());
        animator->SetControllerReference(PPtr<RuntimeAnimatorController>(gController));
        animator->AfterLoad(kAfterLoadFromFile);
        if (DirectorPlayerRecord* record = animator->GetRecord())
        {
            record->frameData.m_PreviousTime = record->frameData.m_Time;
            record->frameData.m_Time += 0.25;
            dynamic_array<StageEntry> entries(kMemTempAlloc);
            entries.push_back(StageEntry{record, animator, 0, nullptr, 0});
            UpdateAnimatorsInJobs(entries, true, true, false);
        }
    }
    DestroyObjectImmediate(root, true);
}

void RemapQueryAndWriteBack(Animator& animator)
{
    KeepEveryReference keep;
    RemapTransfer remap(keep, 0, true);
    remap.TransferRoot(animator, "Animator");
    volatile uint32_t modes = uint32_t(animator.GetCullingMode()) ^ uint32_t(animator.GetUpdateMode()) ^
                              uint32_t(animator.GetAvatarInstanceID()) ^
                              uint32_t(animator.GetControllerReference().GetInstanceID());
    (void)modes;
    dynamic_array<uint8_t> written(kMemTempAlloc);
    MemoryCacheWriter sink(written);
    StreamWriteTransfer transfer(0);
    transfer.GetStream().Init(sink);
    transfer.TransferRoot(animator, "Animator");
    transfer.GetStream().Finish();
}

template <class Reader>
void ReadAnimatorStreamed(const dynamic_array<uint8_t>& bytes, uint32_t flags)
{
    Animator* animator = NewFuzzedAnimator();
    MemoryCacheReader source(bytes);
    {
        Reader transfer(flags, kMemBaseObject);
        transfer.GetStream().Init(source, 0, bytes.size());
        transfer.TransferRoot(*animator, "Animator");
        transfer.GetStream().End();
    }
    RemapQueryAndWriteBack(*animator);
    PlayReadSettings(*animator);
    DeleteObject(animator);
}

void ReadAnimatorChecked(const dynamic_array<uint8_t>& bytes, const TypeTree& tree)
{
    Animator* animator = NewFuzzedAnimator();
    MemoryCacheReader source(bytes);
    {
        CheckedReadTransfer transfer(tree.Root(), 0);
        transfer.Init(source, 0, bytes.size());
        transfer.TransferRoot(*animator, "Animator");
    }
    RemapQueryAndWriteBack(*animator);
    PlayReadSettings(*animator);
    DeleteObject(animator);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartAnimatorFuzzingOnce();
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    ReadAnimatorStreamed<StreamReadTransfer>(bytes, 0);
    ReadAnimatorStreamed<SwappedStreamReadTransfer>(bytes, kTransferOptionSwapEndianess);
    ReadAnimatorChecked(bytes, *gAnimatorTree);
    ReadAnimatorChecked(bytes, *gVersionTwoAnimatorTree);
    return 0;
}
