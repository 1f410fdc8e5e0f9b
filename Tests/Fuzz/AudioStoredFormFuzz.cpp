// Links: Audio FMOD Mono SceneGraph ObjectModel AssetLoading CoreServices
// Serialized files holding stored audio manager settings, audio clips and audio sources (any
// stored version of a source): each such object is
// read as the player reads it (through its stored tree when the file's layout differs) and
// through the class's fixed layout in both byte orders; the settings are then repaired and the
// clip loaded as the player loads it (prepared, integrated and settled by the sound manager, or
// made on demand) and played for a few mixed blocks; a source is repaired and runs its spatial
// arithmetic at a few distances. A clip's resource is the input file itself,
// at whatever offset and size it names. The input is the file.
#include <chrono>
#include <cstdint>
#include <thread>

#include "Platform/FMOD/FMODTesting.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/Audio/Sound/SoundManager.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/ManagerContext.h"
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
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
const char kFilePath[] = "mem:/fuzz/audio.assets";
const size_t kMostObjectsRead = 16;
AudioManager* gManager = nullptr;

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
        SwappedStreamReadTransfer transfer(kTransferOptionReadFromSerializedFile | kTransferOptionSwapEndianess, kMemBaseObject);
        transfer.GetStream().Init(source, info.byteStart, info.byteSize);
        object.TransferSwappedRead(transfer);
        transfer.GetStream().End();
    }
}

void SettleSounds()
{
    SoundManager* sounds = gManager->GetSoundManager();
    for (int pass = 0; pass < 200 && sounds->LoadingCount() > 0; ++pass)
    {
        sounds->Update();
        if (sounds->LoadingCount() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sounds->Update();
}

void UseClip(AudioClip& clip)
{
    StreamedResource resource = clip.GetResource();
    resource.m_Source = kFilePath;
    clip.SetResource(resource, clip.GetSubsoundIndex(), clip.GetCompressionFormat());
    clip.AfterLoadPrepare();
    clip.AfterLoad(2);
    SettleSounds();
    clip.GetLength();
    clip.GetFrequency();
    SoundChannel channel = clip.CreateChannel(false, 0);
    FMOD::Test_MixBlocks(gManager->GetFMODSystem(), 2);
    if (SoundChannelInstance* playing = channel.GetInstance())
        playing->Stop();
    clip.AfterLoad(0);
    clip.LoadAudioData();
    clip.UnloadAudioData();
    SettleSounds();
}

void UseSource(AudioSource& source)
{
    source.CheckConsistency();
    for (float distance : {0.0f, 0.5f, 10.0f, 1e30f})
        source.EvaluateRolloff(distance);
    source.GetDistanceAttenuation();
    source.Update3DState();
    source.ApplyParameters();
}

bool IsAudioClassID(int classID)
{
    return classID == AudioManager::kClassID || classID == AudioClip::kClassID || classID == AudioSource::kClassID;
}

void UseObject(Object& object)
{
    if (object.GetClassID() == AudioManager::kClassID)
    {
        auto& settings = static_cast<AudioManager&>(object);
        settings.CheckConsistency();
        settings.IsPaused(false);
    }
    else if (object.GetClassID() == AudioClip::kClassID)
    {
        UseClip(static_cast<AudioClip&>(object));
    }
    else if (object.GetClassID() == AudioSource::kClassID)
    {
        UseSource(static_cast<AudioSource&>(object));
    }
}

void ReadEveryAudioObject(SerializedFile& file, const dynamic_array<uint8_t>& bytes)
{
    size_t read = 0;
    SerializedObjectReadRun run(file, false, false);
    for (const SerializedObjectInfo& info : file.GetObjects())
    {
        if (!IsAudioClassID(info.classID))
            continue;
        if (++read > kMostObjectsRead)
            return;
        Object* object = Object::Produce(info.classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (object == nullptr)
            continue;
        const TypeTree* storedTree = nullptr;
        bool checked = false;
        run.Read(file, info.pathID, &storedTree, &checked, *object);
        UseObject(*object);
        ReadThroughTheFixedLayout(*object, bytes, info);
        UseObject(*object);
        DeleteObject(object);
        SettleSounds();
    }
}
}  // namespace

// The Vorbis library behind the sound-file library leaks its stream info when a damaged Ogg
// stream fails to open; that is outside this code, so the leak checker is told to pass it over.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:vorbis_info_init\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallRuntimeFileSystemHooks();
    RegisterAudioClasses();
    RegisterPlayerEngineClasses();
    BindPlaceholderGlobalManagers();
    StartQuietRuntimeForFuzzing();
    GetFileSystem()->AcquireMemoryFileSystem();
    CreatePersistentManager();
    InitializeEngineNoGraphics();
    gManager = static_cast<AudioManager*>(Object::Produce(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gManager->Reset();
    SetManagerInContext(kAudioManager, gManager);
    gManager->AfterLoad(kAfterLoadFromFile);
    FMOD::Test_StopOutput(gManager->GetFMODSystem());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (gManager->GetSoundManager() == nullptr || !WriteBytesToFile(data, size, kFilePath))
        return 0;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    SerializedFile* file = NewLabeled<SerializedFile>(kMemSerialization);
    if (file->InitializeRead(kFilePath, nullptr, kSerializedFileCacheBlockSize, 0, 0, -1) == kSerializedFileOpened)
        ReadEveryAudioObject(*file, bytes);
    file->Release();
    return 0;
}
