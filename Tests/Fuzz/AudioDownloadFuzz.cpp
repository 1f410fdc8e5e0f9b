// Links: Audio FMOD Networking Mono SceneGraph ObjectModel AssetLoading CoreServices
// Downloads of every audio type the clips know (trackers and an unknown type included), streamed
// or not, arriving in pieces: the input's first byte picks the type, the second the stream and
// compressed flags, the rest is the download's bytes, cut into pieces by its own values. After
// each piece the kit's file callbacks open, read and seek what has arrived; a streamed clip makes
// its sound part-way, every clip once complete, and each plays for a few mixed blocks.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/FMOD/FMODTesting.h"
#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Clips/AudioClipLegacyData.h"
#include "Runtime/Audio/Tests/AudioDownloadDouble.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/Player/PlaceholderGlobalManagers.h"
#include "Runtime/SceneGraph/Player/PlayerClasses.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
AudioManager* gManager = nullptr;

const char* const kExtensions[] = {"wav", "mp3", "MP2", "ogg", "xm", "it", "s3m", "mod", "bin", ""};

void ProbeCallbacks(AudioDownloadDouble& download, const uint8_t* data, size_t size)
{
    AudioDownloadSoundName name;
    name.download = &download;
    unsigned long long fileSize = 0;
    void* handle = nullptr;
    void* state = nullptr;
    if (AudioClip::DownloadOpen(&name.emptyText, 0, &fileSize, &handle, &state) != FMOD_OK)
        return;
    uint8_t buffer[512];
    for (size_t i = 0; i < std::min<size_t>(size, 8); ++i)
    {
        unsigned int got = 0;
        AudioClip::DownloadSeek(handle, (unsigned long long)(data[i]) * 16u, state);
        AudioClip::DownloadRead(handle, buffer, 1u + data[i] % sizeof(buffer), &got, state);
    }
    AudioClip::DownloadClose(handle, state);
}

void PlayFor(AudioClip& clip, int blocks)
{
    SoundChannel channel = clip.CreateChannel(false);
    FMOD::Test_MixBlocks(gManager->GetFMODSystem(), blocks);
    gManager->Update();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterAudioClasses();
    RegisterPlayerEngineClasses();
    BindPlaceholderGlobalManagers();
    StartQuietRuntimeForFuzzing();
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
    if (gManager->GetSoundManager() == nullptr || size < 2)
        return 0;
    const char* extension = kExtensions[data[0] % (sizeof(kExtensions) / sizeof(kExtensions[0]))];
    bool stream = (data[1] & 1) != 0;
    bool compressed = (data[1] & 2) != 0;
    const uint8_t* payload = data + 2;
    size_t total = size - 2;

    AudioDownloadDouble download(std::string("http://fuzz.test/input.") + extension);
    auto* clip = static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    clip->Reset();
    clip->AfterLoad(0);
    if (clip->InitStream(&download, nullptr, stream, compressed, 0))
    {
        size_t at = 0;
        int pieces = 0;
        while (at < total)
        {
            size_t piece = std::min(total - at, size_t(1 + (payload[at] * 37u) % 997u));
            download.Receive(std::vector<uint8_t>(payload + at, payload + at + piece),
                             at + piece == total ? 1.0f : float(at + piece) / float(total));
            at += piece;
            ProbeCallbacks(download, payload, total);
            if (stream && ++pieces == 2 && clip->RecreateSound())
                PlayFor(*clip, 2);
        }
        if (download.GetProgress() == 1.0f && clip->RecreateSound())
            PlayFor(*clip, 3);
    }
    clip->ReleaseSound();
    DeleteObject(clip);
    return 0;
}
