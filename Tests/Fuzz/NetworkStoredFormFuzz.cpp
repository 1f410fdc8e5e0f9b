// Links: Networking
// The network manager's settings and a network view's fields as stored: arbitrary bytes through
// the streamed reader in both byte orders and through the checked reader over each class's own
// tree. The first byte picks the class; the rest is the object's stored bytes. A short or
// oversized table ends the read; anything else than reading or stopping is a fault.
#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkView.h"
#include "Runtime/Networking/Multiplayer/NetworkingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
Object* gObjects[2] = {nullptr, nullptr};
const char* const kClassNames[2] = {"NetworkManager", "NetworkView"};
TypeTree gTrees[2];

void StartStoredFormFuzz()
{
    StartQuietRuntimeForFuzzing();
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterMonoClasses();
    RegisterNetworkingClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeClass();
    Object::CallPostInitializeClass();
    gObjects[0] = Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    gObjects[1] = Object::Produce(NetworkView::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    GenerateTypeTree(*static_cast<NetworkManager*>(gObjects[0]), kClassNames[0], gTrees[0], 0);
    GenerateTypeTree(*static_cast<NetworkView*>(gObjects[1]), kClassNames[1], gTrees[1], 0);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartStoredFormFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int which = data[0] & 1;
    Object& object = *gObjects[which];
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data + 1, data + size);
    MemoryCacheReader source(bytes);
    {
        StreamReadTransfer transfer(kTransferOptionReadFromSerializedFile, kMemBaseObject);
        transfer.GetStream().Init(source, 0, bytes.size());
        object.TransferRead(transfer);
        transfer.GetStream().End();
    }
    {
        SwappedStreamReadTransfer transfer(kTransferOptionReadFromSerializedFile | kTransferOptionSwapEndianess, kMemBaseObject);
        transfer.GetStream().Init(source, 0, bytes.size());
        object.TransferSwappedRead(transfer);
        transfer.GetStream().End();
    }
    {
        CheckedReadTransfer transfer(gTrees[which].Root(), kTransferOptionReadFromSerializedFile);
        transfer.Init(source, 0, bytes.size());
        object.TransferCheckedRead(transfer);
    }
    return 0;
}
