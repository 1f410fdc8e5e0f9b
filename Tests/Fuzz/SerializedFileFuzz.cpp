// Links: SceneGraph ObjectModel AssetLoading CoreServices ShaderAssets
// Serialized files with every class the player registers and the shader asset classes: the header and metadata (types and
// their stored trees, objects, script types, externals), then every object of a class that has
// a factory read as the player reads it (through its stored tree when the file's layout
// differs from the class's) and once more through the class's own fixed layout in each byte
// order. The input is the file.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/ClassRecord.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/ObjectModel/SerializedObjectReadRun.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/SceneGraph/Player/PlaceholderGlobalManagers.h"
#include "Runtime/SceneGraph/Player/PlayerClasses.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
const char kFilePath[] = "mem:/fuzz/input.assets";
// Each object costs a production and a destruction; a table of thousands says no more.
const size_t kMostObjectsRead = 64;

void ReadThroughTheFixedLayout(Object& object, const dynamic_array<uint8_t>& bytes, const SerializedObjectInfo& info)
{
    MemoryCacheReader source(bytes);
    {
        StreamReadTransfer transfer(kTransferOptionReadFromSerializedFile, kMemBaseObject);
        transfer.GetStream().Init(source, info.byteStart, info.byteSize);
        object.TransferRead(transfer);
        transfer.GetStream().End();
    }
    {
        SwappedStreamReadTransfer transfer(kTransferOptionReadFromSerializedFile | kTransferOptionSwapEndianess,
                                           kMemBaseObject);
        transfer.GetStream().Init(source, info.byteStart, info.byteSize);
        object.TransferSwappedRead(transfer);
        transfer.GetStream().End();
    }
}

void ReadEveryObject(SerializedFile& file, const dynamic_array<uint8_t>& bytes)
{
    size_t read = 0;
    // One run for the whole file, as a load reads it: the objects after the first of each type
    // take the run's way for types it already knows.
    SerializedObjectReadRun run(file, false, false);
    for (const SerializedObjectInfo& info : file.GetObjects())
    {
        const ClassRecord* record = Object::FindClassRecord(info.classID);
        if (record == nullptr || record->factory == nullptr)
            continue;
        if (++read > kMostObjectsRead)
            return;
        Object* object = Object::Produce(info.classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (object == nullptr)
            continue;
        const TypeTree* storedTree = nullptr;
        bool checked = false;
        run.Read(file, info.pathID, &storedTree, &checked, *object);
        ReadThroughTheFixedLayout(*object, bytes, info);
        DeleteObject(object);
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallRuntimeFileSystemHooks();
    RegisterPlayerEngineClasses();
    RegisterShaderAssetClasses();
    BindPlaceholderGlobalManagers();
    StartQuietRuntimeForFuzzing();
    GetFileSystem()->AcquireMemoryFileSystem();
    CreatePersistentManager();
    InitializeEngineNoGraphics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!WriteBytesToFile(data, size, kFilePath))
        return 0;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    SerializedFile* file = NewLabeled<SerializedFile>(kMemSerialization);
    if (file->InitializeRead(kFilePath, nullptr, kSerializedFileCacheBlockSize, 0, 0, -1) == kSerializedFileOpened)
        ReadEveryObject(*file, bytes);
    file->Release();
    return 0;
}
