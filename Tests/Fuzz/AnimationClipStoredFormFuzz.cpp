// Links: AnimationClips AnimationStateMachines MeshesRenderers Mono SceneGraph ObjectModel CoreServices
// Bytes read as a stored animation clip through the streamed read in both byte orders and
// through the checked read against the clip's own type tree and against the same tree marked as
// version 4 (the root-motion renaming and animation-type upgrades); each result answers its
// queries and is written back. The input is the object's bytes.
#include <cstdint>

#include "Runtime/AnimationClips/AnimationClasses.h"
#include "Runtime/AnimationClips/Bindings/AnimationSetBindings.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// Both trees are built once and kept for the life of the process. A non-null gCurrentTree also
// tells StartOnce that the setup is done.
TypeTree* gCurrentTree = nullptr;
TypeTree* gVersionFourTree = nullptr;

// The caller ends the clip's life with DeleteObject.
AnimationClip* NewClip()
{
    return static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

void StartOnce()
{
    if (gCurrentTree != nullptr)
        return;
    StartQuietRuntimeForFuzzing();
    // Classes are registered before they are initialized, and the message handler exists before
    // its tables are built.
    RegisterAnimationClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    if (!HasMessageHandler())
        CreateMessageHandler();
    Object::CallInitializeClass();
    GetMessageHandler().BuildHandlerTables();
    // The trees are generated from a live object, so one default clip is made for them and deleted
    // afterwards.
    AnimationClip* prototype = NewClip();
    gCurrentTree = new TypeTree();
    GenerateTypeTree(*prototype, "AnimationClip", *gCurrentTree, 0);
    gVersionFourTree = new TypeTree();
    GenerateTypeTree(*prototype, "AnimationClip", *gVersionFourTree, 0);
    // Only the version on the root node changes; the nodes below still describe the current
    // layout. The upgrade steps therefore run on data shaped like today's clip.
    gVersionFourTree->GetNodeForWriting(gVersionFourTree->Root()).m_Version = 4;
    DeleteObject(prototype);
}

void QueryAndWriteBack(AnimationClip& clip)
{
    // Storing into a volatile keeps the compiler from dropping the result as unused.
    volatile float sink = clip.GetLength() + clip.GetApparentSpeed() + clip.GetAverageAngularSpeed();
    (void)sink;
    volatile bool flags = clip.IsHumanMotion() || clip.IsLooping() || clip.IsLegacy();
    (void)flags;
    // A clip may have no muscle data, in which case there is no index array to look at.
    if (const kinetra::animation::ClipMuscleConstant* constant = clip.GetMuscleClip())
    {
        volatile int32_t first = constant->m_IndexArray[0];
        (void)first;
    }
    // The stored bindings and curve counts drive the set's maps: they must stay inside them.
    kinetra::memory::KinetraAllocator allocator(kMemAnimation);
    // The same clip is passed twice, so every binding turns up a second time and the merging of
    // duplicates is exercised as well.
    AnimationClip* clips[] = {&clip, &clip};
    // The set is destroyed with the allocator that built it.
    DestroyAnimationSetBindings(BuildClipsAnimationSetBindings(clips, 2, allocator), allocator);
    // The written bytes are thrown away: what matters is that writing gets through whatever state
    // the input left in the clip.
    dynamic_array<uint8_t> written(kMemTempAlloc);
    MemoryCacheWriter sink2(written);
    StreamWriteTransfer transfer(0);
    transfer.GetStream().Init(sink2);
    transfer.TransferRoot(clip, "AnimationClip");
    transfer.GetStream().Finish();
}

// One body serves both byte orders. The caller must pair the reader type with matching flags, as
// the swapped reader goes with the swap option.
template <class Reader>
void ReadStreamed(const dynamic_array<uint8_t>& bytes, uint32_t flags)
{
    AnimationClip* clip = NewClip();
    MemoryCacheReader source(bytes);
    {
        // The inner block ends the transfer before the clip is queried and deleted.
        Reader transfer(flags, kMemBaseObject);
        transfer.GetStream().Init(source, 0, bytes.size());
        transfer.TransferRoot(*clip, "AnimationClip");
        transfer.GetStream().End();
    }
    QueryAndWriteBack(*clip);
    DeleteObject(clip);
}

// The tree states how the bytes are laid out, and the read matches that against the clip's present
// fields. The same bytes can thus take a different path with each tree.
void ReadChecked(const dynamic_array<uint8_t>& bytes, const TypeTree& tree)
{
    AnimationClip* clip = NewClip();
    MemoryCacheReader source(bytes);
    {
        CheckedReadTransfer transfer(tree.Root(), 0);
        transfer.Init(source, 0, bytes.size());
        transfer.TransferRoot(*clip, "AnimationClip");
    }
    QueryAndWriteBack(*clip);
    DeleteObject(clip);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartOnce();
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    // Each of the four passes makes its own clip, so nothing read in one carries over into the
    // next. An empty input still goes through all four.
    ReadStreamed<StreamReadTransfer>(bytes, 0);
    ReadStreamed<SwappedStreamReadTransfer>(bytes, kTransferOptionSwapEndianess);
    ReadChecked(bytes, *gCurrentTree);
    ReadChecked(bytes, *gVersionFourTree);
    return 0;
}
