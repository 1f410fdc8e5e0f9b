/*
 * Keeps kit sounds alive while they are referenced, follows their opening and starts playbacks on
 * them. Handles and the instance itself hold references on shared data; when the instance's own is
 * the last, a settled instance is queued with the manager, not deleted on the spot. The manager
 * polls UpdateLoadState until a sound is loaded or failed, and playbacks asked for earlier wait in
 * m_PendingChannels. A sound limited to one playback opens a sibling for the next, linked in a
 * ring so that all can be unloaded together.
 */
#include "Runtime/Audio/Sound/SoundHandle.h"

#include "Platform/FMOD/FMOD.h"
#include "Runtime/Audio/Sound/SoundClip.h"
#include "Runtime/Audio/Kit/AudioMainThread.h"
#include "Runtime/Audio/Kit/FMODCallCheck.h"
#include "Runtime/Audio/Sound/SoundChannel.h"
#include "Runtime/Audio/Sound/SoundManager.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"

namespace
{
const char* const kSource = "Runtime/Audio/sound/SoundManager";
}  // namespace

SoundHandle::SoundHandle(WeakPtr<Instance>::SharedData* data) : m_Data(data)
{
    if (m_Data != nullptr)
        m_Data->AddRef();
}

SoundHandle::SoundHandle(const SoundHandle& other) : m_Data(other.m_Data)
{
    if (m_Data != nullptr)
        m_Data->AddRef();
}

SoundHandle& SoundHandle::operator=(const SoundHandle& other)
{
    if (m_Data == other.m_Data)
        return *this;
    // Read and counted before Drop, so that nothing the drop sets off can free the new shared
    // data.
    WeakPtr<Instance>::SharedData* incoming = other.m_Data;
    if (incoming != nullptr)
        incoming->AddRef();
    Drop();
    m_Data = incoming;
    return *this;
}

SoundHandle::~SoundHandle() { Drop(); }

void SoundHandle::Drop()
{
    if (m_Data == nullptr)
        return;
    // The handle is emptied and the target read before Release, since data may be gone after it.
    // The instance is asked last, when the count no longer includes this handle.
    WeakPtr<Instance>::SharedData* data = m_Data;
    m_Data = nullptr;
    Instance* live = data->GetTarget();
    data->Release();
    if (live != nullptr)
        live->ReleaseIfNotReferenced();
}

SoundHandle::Instance* SoundHandle::GetInstance() const
{
    return m_Data != nullptr ? m_Data->GetTarget() : nullptr;
}

SoundHandle::LoadState SoundHandle::GetLoadState() const
{
    Instance* instance = GetInstance();
    return instance != nullptr ? instance->GetLoadState() : kUnloaded;
}

float SoundHandle::GetLengthMS() const
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    Instance* instance = GetInstance();
    if (instance == nullptr || instance->GetLoadState() != kLoaded)
        return 0.0f;
    unsigned int length = 0;
    ORVEX_FMOD_CHECK(kSource, "instance->m_Sound->getLength(&length, FMOD_TIMEUNIT_MS)",
                     instance->m_Sound->getLength(&length, FMOD_TIMEUNIT_MS));
    return static_cast<float>(length);
}

float SoundHandle::GetFrequency() const
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    Instance* instance = GetInstance();
    if (instance == nullptr || instance->GetLoadState() != kLoaded)
        return 0.0f;
    float frequency = 0.0f;
    ORVEX_FMOD_CHECK(kSource, "instance->m_Sound->getDefaults(&frequency, NULL, NULL, NULL)",
                     instance->m_Sound->getDefaults(&frequency, nullptr, nullptr, nullptr));
    return frequency;
}

SoundChannel SoundHandle::CreateChannel(bool paused)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    Instance* instance = GetInstance();
    if (instance == nullptr || instance->GetLoadState() == kLoadFailed)
        return SoundChannel();
    // Passed by reference, because a sound limited to one playback may re-point this handle at a
    // newly opened sibling.
    return instance->CreateChannel(*this, paused);
}

void SoundHandle::Release()
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    *this = SoundHandle();
}

SoundHandle::Instance::Instance(FMOD_MODE mode, SoundClip* clip, bool nonBlocking)
    : m_LoadState(nonBlocking ? kLoadingContainer : kLoadingSubSound), m_Mode(mode), m_Clip(clip)
{
    m_UserData = SoundUserDataGeneric::For(this);
    m_WeakData = new (kMemAudio) WeakPtr<Instance>::SharedData(kMemAudio, this);
}

SoundHandle::Instance::~Instance()
{
    // A channel's handle dropped below must not queue this instance again.
    m_Disposed = true;
    // The front is fetched anew in each round, because stopping or deleting a channel takes it out
    // of the list.
    while (SoundChannelInstance* channel = m_Channels.Front())
    {
        if (channel->GetFMODChannel() == nullptr)
        {
            DeleteLabeled(channel, kMemAudio);
            continue;
        }
        channel->Stop();
        // The kit's end callback destroyed it; one whose callback could not tell is freed here.
        if (m_Channels.Front() == channel)
            DeleteLabeled(channel, kMemAudio);
    }
    ClearWeakData();
    LeaveSiblingRing();
    // With a container held, m_Sound is a subsound that goes with it, so just one of the two is
    // released.
    if (m_FSB != nullptr)
        ORVEX_FMOD_CHECK(kSource, "m_FSB->release()", m_FSB->release());
    else if (m_Sound != nullptr)
        ORVEX_FMOD_CHECK(kSource, "m_Sound->release()", m_Sound->release());
    m_ManagerNode.Unlink();
    m_PendingChannels.Clear();
}

int SoundHandle::Instance::ClipInstanceID() const
{
    return m_Clip != nullptr ? m_Clip->GetClipInstanceID() : 0;
}

void SoundHandle::Instance::ClearWeakData()
{
    if (m_WeakData == nullptr)
        return;
    WeakPtr<Instance>::SharedData* data = m_WeakData;
    m_WeakData = nullptr;
    data->ClearTarget();
    data->Release();
}

void SoundHandle::Instance::LinkSiblingBefore(Instance& sibling)
{
    // `this` joins the ring of `sibling`, just before it.
    LeaveSiblingRing();
    // With a ring A, B and A as the sibling, B's next and A's previous become this, giving A, B,
    // this. The sibling's old previous is used before the last line overwrites it. A lone sibling
    // is its own previous, so the same steps make a ring of two.
    m_SiblingNext = &sibling;
    m_SiblingPrevious = sibling.m_SiblingPrevious;
    sibling.m_SiblingPrevious->m_SiblingNext = this;
    sibling.m_SiblingPrevious = this;
}

void SoundHandle::Instance::LeaveSiblingRing()
{
    // On a lone instance these writes change nothing, so Dispose and the destructor can both call
    // this.
    m_SiblingPrevious->m_SiblingNext = m_SiblingNext;
    m_SiblingNext->m_SiblingPrevious = m_SiblingPrevious;
    m_SiblingNext = this;
    m_SiblingPrevious = this;
}

void SoundHandle::Instance::ReleaseIfNotReferenced()
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    // A count of 1 is the instance's own reference. Two handles make it 3; the first drop leaves
    // 2, the second leaves 1 and queues the sound. m_WeakData is null once Dispose has cut the
    // handles.
    if (m_WeakData == nullptr || m_WeakData->GetRefCount() != 1 || !IsSettled())
        return;
    if (SoundManager* manager = GetSoundManager())
        manager->DisposeSound(this);
}

void SoundHandle::Instance::Dispose()
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    // Keeps the count above 1 while channels stop, so the handles they drop do not queue this
    // instance halfway. By the time self goes, the target is cleared and its drop merely releases
    // the shared data.
    SoundHandle self(m_WeakData);
    m_Channels.ForEach([](SoundChannelInstance* channel) { channel->Stop(); });
    ClearWeakData();
    LeaveSiblingRing();
    if (SoundManager* manager = GetSoundManager())
        manager->DisposeSound(this);
}

void SoundHandle::Instance::UpdateLoadState()
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    FMOD::Sound* watched = m_LoadState == kLoadingSubSound ? m_Sound : m_LoadState == kLoadingContainer ? m_FSB : nullptr;
    if (watched == nullptr)
        return;
    FMOD_OPENSTATE state = FMOD_OPENSTATE_LOADING;
    if (watched->getOpenState(&state, nullptr, nullptr, nullptr) != FMOD_OK)
        return;
    if (state == FMOD_OPENSTATE_ERROR)
    {
        m_LoadState = kLoadFailed;
        return;
    }
    if (state != FMOD_OPENSTATE_READY)
        return;
    if (m_LoadState == kLoadingSubSound)
    {
        ORVEX_FMOD_CHECK(kSource, "m_Sound->setUserData(&m_UserData)", m_Sound->setUserData(&m_UserData));
        m_LoadState = kLoaded;
        return;
    }
    // The subsound has an opening of its own, so the state goes from 1 to 2 to 3 and takes at
    // least two calls.
    m_Sound = GetSubSoundOrNull(m_FSB, m_SubsoundIndex);
    if (m_Sound == nullptr)
    {
        // Without a subsound the container itself is playable. Moving it out of m_FSB leaves one
        // pointer to it, hence one release.
        m_Sound = m_FSB;
        m_FSB = nullptr;
        m_LoadState = kLoaded;
        return;
    }
    m_LoadState = kLoadingSubSound;
}

SoundChannel SoundHandle::Instance::CreateChannel(SoundHandle& handle, bool paused)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    if (m_LoadState == kLoadFailed)
        return SoundChannel();
    if (m_Disposed)
    {
        ErrorString("Error: Trying to play disposed sound!\n");
        return SoundChannel();
    }
    SoundManager* manager = GetSoundManager();
    if (manager == nullptr)
        return SoundChannel();
    if ((m_Flags & kInstanceSinglePlayback) != 0 && !m_Channels.IsEmpty())
    {
        // The last argument forces a new instance; a search of the loaded sounds could return this
        // busy one.
        SoundHandle sibling = manager->GetHandle(m_Resource, m_SubsoundIndex, m_Mode, m_Flags, m_Clip, true);
        Instance* opened = sibling.GetInstance();
        if (opened == nullptr)
            return SoundChannel();
        opened->LinkSiblingBefore(*this);
        if (opened->GetLoadState() == kLoadFailed)
        {
            manager->DisposeSound(opened);
            return SoundChannel();
        }
        // The caller's handle moves to the sibling. The reference it drops here can at most queue
        // this instance, so `this` stays valid until the return.
        handle = sibling;
        // The sibling has no channels yet, so this call passes the single-playback test and goes
        // no deeper.
        if (opened->GetLoadState() == kLoaded)
            return opened->CreateChannel(handle, paused);
        SoundChannelInstance* waiting = SoundChannel::Create(handle, paused);
        opened->m_PendingChannels.PushBack(waiting->m_PendingNode);
        opened->m_Channels.PushBack(waiting->m_InstanceNode);
        return SoundChannel(waiting->GetWeakData());
    }
    if (m_LoadState == kLoaded)
        return StartChannel(handle, paused);
    SoundChannelInstance* waiting = SoundChannel::Create(handle, paused);
    // Linked in both lists: the pending one for the later start, m_Channels so that the sound
    // counts as in use and its destructor finds the channel.
    m_PendingChannels.PushBack(waiting->m_PendingNode);
    m_Channels.PushBack(waiting->m_InstanceNode);
    return SoundChannel(waiting->GetWeakData());
}

SoundChannel SoundHandle::Instance::StartChannel(SoundHandle& handle, bool paused)
{
    SoundChannelInstance* channel = SoundChannel::Create(handle, paused);
    FMOD::Channel* fmodChannel = nullptr;
    // Started paused whatever the caller asked, so that it can be set up before it is heard; the
    // wanted state went to the channel instance above.
    FMOD_RESULT result = GetSoundManager()->GetSystem()->playSound(FMOD_CHANNEL_FREE, m_Sound, true, &fmodChannel);
    if (result == FMOD_OK && fmodChannel != nullptr)
    {
        m_Channels.PushBack(channel->m_InstanceNode);
        channel->SetFMODChannel(fmodChannel);
        return SoundChannel(channel->GetWeakData());
    }
    // Success without a channel is reported as an internal error, but result keeps its value, so
    // that channel is deleted below.
    SoundManager::ReportPlayFailure(result == FMOD_OK ? FMOD_ERR_INTERNAL : result, ClipInstanceID());
    // A busy stream system is a passing state: the caller gets a valid channel, and the manager's
    // Update tries to start it again.
    if (result == FMOD_ERR_NOTREADY)
    {
        m_PendingChannels.PushBack(channel->m_PendingNode);
        m_Channels.PushBack(channel->m_InstanceNode);
        return SoundChannel(channel->GetWeakData());
    }
    DeleteLabeled(channel, kMemAudio);
    return SoundChannel();
}

FMOD::Sound* GetSubSoundOrNull(FMOD::Sound* sound, int index)
{
    int count = 0;
    // A sound without subsounds is no container. An index past the count is left to getSubSound,
    // whose failure gives null too.
    if (ORVEX_FMOD_CHECK(kSource, "sound->getNumSubSounds (&numSubSounds)", sound->getNumSubSounds(&count)) != FMOD_OK ||
        count < 1)
        return nullptr;
    FMOD::Sound* subsound = nullptr;
    return sound->getSubSound(index, &subsound) == FMOD_OK ? subsound : nullptr;
}
