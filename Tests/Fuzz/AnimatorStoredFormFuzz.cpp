// Links: AnimationClips AnimationStateMachines MeshesRenderers Mono SceneGraph ObjectModel CoreServices
// Bytes read as a stored Animator through the streamed read in both byte orders, through the
// checked read against the Animator's own type tree and against the same tree marked as
// version 2 (the former physics switch), then through the reference remapping; each result
// answers its queries and is written back. The input is the object's bytes.
#include <cstdint>

#include "Runtime/AnimationClips/AnimationClasses.h"
#include "Runtime/AnimationClips/Animator/Animator.h"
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
