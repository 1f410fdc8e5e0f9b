/*
 * Opens sounds through the kit, shares loaded ones, advances their loading and destroys them once
 * their opening is over. An instance has a single m_ManagerNode, so it is in one of m_Loading,
 * m_Loaded and m_Disposal at a time. Update drives the moves between them on the audio main
 * thread: it polls loads, starts the playbacks that waited and finally deletes settled instances
 * from the disposal queue. DisposeSound merely queues, so code further up the call stack can go on
 * using the instance.
 */
#include "Runtime/Audio/Sound/SoundManager.h"

#include <chrono>
#include <cstring>
#include <vector>

#include "Platform/FMOD/FMOD.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Kit/AudioMainThread.h"
#include "Runtime/Audio/Kit/FMODCallCheck.h"
#include "Runtime/Audio/Sound/SoundChannel.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Threads/Thread.h"

namespace
{
constexpr int kCreateSoundExInfoSize = 216;
constexpr uint32_t kLoopStartOfCompressionFormat7 = 2112;
constexpr int kCompressionFormatWithEncoderDelay = 7;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The one sound manager: the audio manager makes and deletes it, and every handle, channel and
// clip asks for it many times a frame.
SoundManager* gSoundManager = nullptr;
}  // namespace

SoundManager* GetSoundManager()
{
    return gSoundManager;
}

// On success the kit sound is in m_FSB whether or not it has subsounds, and the caller sorts that
// out. A caller's own info gets its userdata overwritten, and length, fileOffset and subsoundIndex
// are then ignored.
FMOD_RESULT CreateFMODSoundInstance(SoundHandle::Instance** instance, const char* name, FMOD_MODE mode, SoundClip* clip,
                                    uint64_t length, uint64_t fileOffset, FMOD_CREATESOUNDEXINFO* info, int subsoundIndex)
{
    if (instance == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    FMOD_CREATESOUNDEXINFO engineInfo;
    bool engineBuilt = info == nullptr;
    if (engineBuilt)
    {
        // Fields left at zero take the kit's defaults, so the structure is cleared before the few
        // needed ones are set.
        std::memset(&engineInfo, 0, sizeof(engineInfo));
        engineInfo.cbsize = kCreateSoundExInfoSize;
        engineInfo.length = length;
        engineInfo.fileoffset = fileOffset;
        // Resources are sample banks whose subsounds are the clips: a clip decodes its own only,
        // not every clip of its scene in its own load type.
        if ((mode & FMOD_NONBLOCKING) == 0)
            engineInfo.suggestedsoundtype = FMOD_SOUND_TYPE_FSB;
        if (subsoundIndex >= 0)
        {
            engineInfo.inclusionlist = &subsoundIndex;
            engineInfo.inclusionlistnum = 1;
        }
        info = &engineInfo;
    }
    SoundHandle::Instance* created = NewLabeled<SoundHandle::Instance>(kMemAudio, mode, clip, (mode & FMOD_NONBLOCKING) != 0);
    *instance = created;
    info->userdata = &created->m_UserData;

    AudioManager* manager = FindAudioManager();
    FMOD::System* system = manager != nullptr ? manager->GetFMODSystem() : nullptr;
    FMOD::Sound* sound = nullptr;
    FMOD_RESULT result = system != nullptr ? system->createSound(name, mode, info, &sound) : FMOD_ERR_UNINITIALIZED;
    if (result == FMOD_ERR_FORMAT)
    {
        if (engineBuilt)
            engineInfo.suggestedsoundtype = FMOD_SOUND_TYPE_UNKNOWN;
        // The format error can only come from createSound, since a missing system gives
        // FMOD_ERR_UNINITIALIZED; system is therefore not null here.
        result = system->createSound(name, mode, info, &sound);
    }
    if (result != FMOD_OK)
    {
        ErrorString(FormatString("Error: Cannot create FMOD::Sound instance for resource %s, (%s)", name != nullptr ? name : "",
                                 FMODErrorText(result)));
        // Neither kit pointer is set yet, so the destructor has no kit sound to release.
        DeleteLabeled(created, kMemAudio);
        *instance = nullptr;
        return result;
    }
    created->m_FSB = sound;
    created->m_Sound = nullptr;
    return FMOD_OK;
}

SoundManager::SoundManager(FMOD::System* system) : m_System(system)
{
    gSoundManager = this;
}

SoundManager::~SoundManager()
{
    auto start = std::chrono::steady_clock::now();
    // Lets sounds that still open finish, which needs updates of both the manager and the kit. The
    // flush below has its own time limit, so the two waits can add up.
    while (!m_Loading.IsEmpty() && SecondsSince(start) < kFlushTimeLimitSeconds)
    {
        Update();
        m_System->update();
        if (!m_Loading.IsEmpty())
            Thread::SleepSeconds(0.01);
    }
    m_Loading.ForEach([this](SoundHandle::Instance* instance) { DisposeSound(instance); });
    m_Loaded.ForEach([this](SoundHandle::Instance* instance) { DisposeSound(instance); });
    FlushDisposedSounds();
    m_ModifiedClips.Clear();
    m_Channels.Clear();
    // Cleared at the end, because instances and handles going away above still ask for the
    // manager. The test leaves a manager made in the meantime in place.
    if (gSoundManager == this)
        gSoundManager = nullptr;
}

SoundHandle SoundManager::GetHandle(const StreamedResource& resource, int subsoundIndex, FMOD_MODE mode, uint32_t flags,
                                    SoundClip* clip, bool forceNew)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    if (!forceNew)
    {
        SoundHandle::Instance* shared = nullptr;
        // The first loaded, shareable instance with the same resource, index and mode wins. Flags
        // and clip of the request are not compared, so the result may name another clip in m_Clip.
        // Two requests made while a sound still opens get an instance each.
        m_Loaded.ForEach([&](SoundHandle::Instance* instance) {
            if (shared == nullptr && (instance->m_Flags & SoundHandle::Instance::kInstanceShareable) != 0 &&
                instance->m_Resource == resource && instance->m_SubsoundIndex == subsoundIndex && instance->m_Mode == mode)
                shared = instance;
        });
        if (shared != nullptr)
            return SoundHandle(shared->GetWeakData());
    }
    SoundHandle::Instance* instance = nullptr;
    if (CreateFMODSoundInstance(&instance, resource.m_Source.c_str(), mode, clip, resource.m_Size, resource.m_Offset, nullptr,
                                subsoundIndex) != FMOD_OK)
        return SoundHandle();
    SoundHandle::LoadState state = SoundHandle::kLoadingContainer;
    // A blocking open is complete by now, so the subsound is looked up at once. A non-blocking one
    // is left to UpdateLoadState, which makes the same choice.
    if ((mode & FMOD_NONBLOCKING) == 0)
    {
        instance->m_Sound = GetSubSoundOrNull(instance->m_FSB, subsoundIndex);
        if (instance->m_Sound == nullptr)
        {
            instance->m_Sound = instance->m_FSB;
            instance->m_FSB = nullptr;
        }
        state = SoundHandle::kLoaded;
    }
    return IntegrateFMODSound(instance, resource, flags, subsoundIndex, state);
}

SoundHandle SoundManager::IntegrateFMODSound(SoundHandle::Instance* instance, const StreamedResource& resource, uint32_t flags,
                                             int subsoundIndex, SoundHandle::LoadState state)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    instance->m_Flags = flags;
    instance->m_SubsoundIndex = subsoundIndex;
    instance->m_LoadState = state;
    instance->m_Resource = resource;
    // List and state must agree: GetHandle shares from m_Loaded without looking at the state, and
    // Update moves sounds on from m_Loading.
    if (state == SoundHandle::kLoaded)
        m_Loaded.PushBack(instance->m_ManagerNode);
    else
        m_Loading.PushBack(instance->m_ManagerNode);
    FMOD::Sound* sound = instance->m_FSB != nullptr ? instance->m_FSB : instance->m_Sound;
    SoundClip* clip = instance->m_Clip;
    if (sound != nullptr && clip != nullptr && clip->GetCompressionFormat() == kCompressionFormatWithEncoderDelay)
    {
        // Encoded data of this format starts with the encoder's delay: loops skip it.
        float frames = clip->GetStoredLength() * static_cast<float>(clip->GetStoredFrequency());
        // Both loop points count samples: 2 seconds at 44100 are 88200 frames, so the loop runs
        // from 2112 to 90312.
        unsigned int loopEnd = static_cast<unsigned int>(static_cast<float>(kLoopStartOfCompressionFormat7) + frames);
        sound->setLoopPoints(kLoopStartOfCompressionFormat7, FMOD_TIMEUNIT_PCM, loopEnd, FMOD_TIMEUNIT_PCM);
    }
    return SoundHandle(instance->GetWeakData());
}

SoundHandle SoundManager::GetHandleFromFMODSound(SoundHandle::Instance* instance, uint32_t flags, SoundClip*)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    if (instance == nullptr || (instance->m_FSB == nullptr && instance->m_Sound == nullptr))
        return SoundHandle();
    FMOD::Sound* playable = instance->m_FSB != nullptr ? instance->m_FSB : instance->m_Sound;
    SoundHandle::Instance* existing = nullptr;
    // A second call for the same instance ends here: the first moved its kit sound to m_Sound and
    // listed it in m_Loaded, so it is found and not listed again.
    m_Loaded.ForEach([&](SoundHandle::Instance* loaded) {
        if (existing == nullptr && loaded->m_Sound == playable)
            existing = loaded;
    });
    if (existing != nullptr)
        return SoundHandle(existing->GetWeakData());
    instance->m_Sound = playable;
    instance->m_FSB = nullptr;
    return IntegrateFMODSound(instance, StreamedResource(), flags, -1, SoundHandle::kLoaded);
}

FMOD_RESULT SoundManager::CreateSoundInternal(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* info, SoundHandle& handle,
                                              uint32_t flags, SoundClip* clip)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    SoundHandle::Instance* instance = nullptr;
    FMOD_RESULT result = CreateFMODSoundInstance(&instance, name, mode, clip, 0, 0, info);
    if (result != FMOD_OK)
    {
        handle = SoundHandle();
        return result;
    }
    // The opened sound is taken as playable without a subsound lookup, and clearing m_FSB keeps it
    // to one release.
    instance->m_Sound = instance->m_FSB;
    instance->m_FSB = nullptr;
    handle = IntegrateFMODSound(instance, StreamedResource(), flags, -1, SoundHandle::kLoaded);
    return FMOD_OK;
}

void SoundManager::DisposeSound(SoundHandle::Instance* instance)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    if (instance == nullptr || instance->m_Disposed)
        return;
    // Handles that Dispose has not cut still reach a queued instance until it is deleted, which is
    // why CreateChannel tests m_Disposed. The same mark makes a second call do nothing.
    m_Disposal.PushBack(instance->m_ManagerNode);
    instance->m_Disposed = true;
}

void SoundManager::UpdateChannels()
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    m_Channels.ForEach([](SoundChannelInstance* channel) { channel->Update(); });
}

// Reports and decides nothing: callers choose whether the playback is dropped or kept. A clip ID
// of 0 means that the sound has no clip.
void SoundManager::ReportPlayFailure(FMOD_RESULT result, int clipInstanceID)
{
    if (result == FMOD_ERR_CHANNEL_ALLOC)
        WarningStringObject("Ran out of virtual channels. Sound will not be played.", clipInstanceID);
    else if (result == FMOD_ERR_NOTREADY)
        WarningStringObject(FormatString("Streaming system overload -- deferring playback. FMOD Error: %s", FMODErrorText(result)),
                            clipInstanceID);
    else
        ErrorStringObject(FormatString("Sound could not be played. FMOD Error: %s", FMODErrorText(result)), clipInstanceID);
}

void SoundManager::StartPendingChannels(SoundHandle::Instance& instance)
{
    instance.m_PendingChannels.ForEach([&](SoundChannelInstance* channel) {
        if (channel->IsStoppedWhilePending())
        {
            // Ends the waiting only; the object stays in the instance's m_Channels.
            channel->m_PendingNode.Unlink();
            return;
        }
        FMOD::Channel* fmodChannel = nullptr;
        FMOD_RESULT result = m_System->playSound(FMOD_CHANNEL_FREE, instance.m_Sound, true, &fmodChannel);
        if (result != FMOD_OK || fmodChannel == nullptr)
        {
            // The channel stays linked whatever the error, so a later Update tries again.
            // StartChannel keeps one for FMOD_ERR_NOTREADY alone.
            ReportPlayFailure(result == FMOD_OK ? FMOD_ERR_INTERNAL : result, instance.ClipInstanceID());
            return;
        }
        channel->m_PendingNode.Unlink();
        // The kit channel comes first, as the buffered values are applied to it. The pause state
        // comes last: playSound left the channel paused, so nothing is heard before values and
        // volume are set.
        channel->SetFMODChannel(fmodChannel);
        channel->ApplyBufferedParameters();
        channel->UpdateVolume();
        channel->UpdatePauseState();
    });
}

void SoundManager::Update()
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    UpdateChannels();
    m_Loading.ForEach([this](SoundHandle::Instance* instance) {
        instance->UpdateLoadState();
        if (instance->GetLoadState() == SoundHandle::kLoaded)
        {
            // Worked out before StartPendingChannels, which unlinks stopped channels. allStopped
            // stays true for an empty list, so hadPending is what keeps a sound that loaded with
            // nobody waiting. Two waiting channels, both stopped, get the sound disposed of; with
            // one still wanted it moves to m_Loaded.
            bool hadPending = !instance->m_PendingChannels.IsEmpty();
            bool allStopped = true;
            instance->m_PendingChannels.ForEach(
                [&](SoundChannelInstance* channel) { allStopped = allStopped && channel->IsStoppedWhilePending(); });
            StartPendingChannels(*instance);
            if (hadPending && allStopped)
                DisposeSound(instance);
            else
                m_Loaded.PushBack(instance->m_ManagerNode);
        }
        else if (instance->GetLoadState() == SoundHandle::kLoadFailed)
        {
            // A failed sound counts as settled, so it is deleted at the end of this same Update,
            // along with its waiting channels, and its handles turn empty.
            DisposeSound(instance);
        }
    });
    // Channels deferred by a busy stream system would otherwise never start: retry them on
    // loaded sounds too, until they start or are stopped.
    m_Loaded.ForEach([this](SoundHandle::Instance* instance) {
        if (!instance->m_PendingChannels.IsEmpty())
            StartPendingChannels(*instance);
    });
    // Advancing comes before destroying, so an instance that settles now is deleted in the same
    // call.
    AdvanceDisposedLoads();
    DestroySettledDisposals();
}

void SoundManager::AdvanceDisposedLoads()
{
    // An instance disposed while it still opens keeps its place in the queue and its load state
    // advancing until it settles, so it is destroyed once the kit is done with it.
    m_Disposal.ForEach([](SoundHandle::Instance* instance) {
        if (!instance->IsSettled())
            instance->UpdateLoadState();
    });
}

void SoundManager::DestroySettledDisposals()
{
    m_Disposal.ForEach([](SoundHandle::Instance* instance) {
        // The destructor unlinks m_ManagerNode, so ForEach has to cope with the current entry
        // vanishing. Handles that still refer to the instance do not hold this up.
        if (instance->IsSettled())
            DeleteLabeled(instance, kMemAudio);
    });
}

void SoundManager::FlushDisposedSounds()
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    auto start = std::chrono::steady_clock::now();
    while (!m_Disposal.IsEmpty())
    {
        // A full Update, so sounds that are loading or playing advance during the flush as well.
        Update();
        m_System->update();
        if (m_Disposal.IsEmpty())
            break;
        // Past the limit even unsettled instances are deleted, so the queue is empty on return
        // either way.
        if (SecondsSince(start) >= kFlushTimeLimitSeconds)
        {
            ErrorString(FormatString("Gave up waiting for %d sounds that are still opening; releasing them now.",
                                     static_cast<int>(m_Disposal.Size())));
            m_Disposal.ForEach([](SoundHandle::Instance* instance) { DeleteLabeled(instance, kMemAudio); });
            break;
        }
        Thread::SleepSeconds(0.01);
    }
}

void SoundManager::RegisterModifiedClip(SoundClip* clip)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    m_ModifiedClips.PushBack(clip->m_ModifiedClipsNode);
}

void SoundManager::UnloadDynamicClip(SoundClip* clip)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    // The sound goes with all its siblings; the clip then leaves the list, so OnExitPlayMode does
    // not visit it.
    DynamicUnload(clip->GetSoundHandle().GetInstance());
    clip->m_ModifiedClipsNode.Unlink();
}

void SoundManager::DynamicUnload(SoundHandle::Instance* instance)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    if (instance == nullptr)
        return;
    // Collected first, because Dispose takes a member out of the ring and points its m_SiblingNext
    // at itself, which would cut the walk short. The pointers stay valid in the second loop, as
    // Dispose queues without deleting. A lone instance gives a ring of one.
    std::vector<SoundHandle::Instance*> ring;
    SoundHandle::Instance* at = instance;
    do
    {
        ring.push_back(at);
        at = at->m_SiblingNext;
    } while (at != instance);
    for (SoundHandle::Instance* member : ring)
        member->Dispose();
}

void SoundManager::OnExitPlayMode()
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    m_ModifiedClips.ForEach([](SoundClip* clip) {
        // Only a clip that is loaded on demand and not preloaded is unloaded; the other three
        // combinations reload.
        if (clip->GetPreloadAudioData() || !clip->IsLoadedOnDemand())
        {
            clip->m_ModifiedClipsNode.Unlink();
            clip->ReloadFromDisk();
        }
        else
        {
            clip->UnloadAudioData();
        }
    });
}
