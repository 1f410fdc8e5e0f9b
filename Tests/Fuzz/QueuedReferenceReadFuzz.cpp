// Links: SceneGraph ObjectModel AssetLoading CoreServices
// A game object or a transform read as the loading thread reads a scene's objects: with the
// load's preallocated range in place, so that references to its queued objects are taken
// straight from their table slots and all others go the general way. The range holds a queued
// game object (local identifier 1), a queued transform (2) and a slot not filled yet (3). The
// first byte picks the class (bit 0), the byte order (bit 1) and whether the slots keep their
// objects' classes, as a load's do, or have had them cleared (bit 2); the rest is the object's
// data.
#include <cstdint>
#include <type_traits>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/LoadingReferenceRange.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/SceneGraph/Player/PlaceholderGlobalManagers.h"
#include "Runtime/SceneGraph/Player/PlayerClasses.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
constexpr uint32_t kLoadingReadOptions =
    kTransferOptionFileReferences | kTransferOptionReadFromSerializedFile | kTransferOptionLoadingPath;

template <class Reader>
void ReadObject(Object& object, const dynamic_array<uint8_t>& bytes)
{
    MemoryCacheReader source(bytes);
    constexpr bool kSwapped = std::is_same_v<Reader, SwappedStreamReadTransfer>;
    Reader transfer(kLoadingReadOptions | (kSwapped ? kTransferOptionSwapEndianess : 0), kMemBaseObject);
    transfer.GetStream().Init(source, 0, bytes.size());
    if constexpr (kSwapped)
        object.TransferSwappedRead(transfer);
    else
        object.TransferRead(transfer);
    transfer.GetStream().End();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterPlayerEngineClasses();
    BindPlaceholderGlobalManagers();
    StartQuietRuntimeForFuzzing();
    InitializeEngineNoGraphics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool transform = (data[0] & 1) != 0;
    const bool swapped = (data[0] & 2) != 0;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data + 1, data + size);

    Object* queuedGameObject = Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    Object* queuedTransform = Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    Object* objects[4] = {nullptr, queuedGameObject, queuedTransform, nullptr};
    uint32_t states[4] = {};
    if ((data[0] & 4) == 0)
    {
        ThreadedActivationEntry(objects[1], states[1]).Start(queuedGameObject != nullptr ? queuedGameObject->GetClassID() : 0, true);
        ThreadedActivationEntry(objects[2], states[2]).Start(queuedTransform != nullptr ? queuedTransform->GetClassID() : 0, true);
    }
    Object** const objectPages[1] = {objects};
    uint32_t* const statePages[1] = {states};
    const LoadingReferenceRange range{1000, 3, LoadingTablePages{objectPages, statePages}};
    t_LoadingReferenceRange = &range;

    Object* read = Object::Produce(transform ? Transform::kClassID : GameObject::kClassID, 0, kMemBaseObject,
                                   kCreateObjectDefault);
    if (read != nullptr)
    {
        if (swapped)
            ReadObject<SwappedStreamReadTransfer>(*read, bytes);
        else
            ReadObject<StreamReadTransfer>(*read, bytes);
        // The read object only points at the queued ones; they are never changed by the read.
        DeleteObject(read);
    }
    t_LoadingReferenceRange = nullptr;
    DeleteObject(queuedTransform);
    DeleteObject(queuedGameObject);
    return 0;
}
