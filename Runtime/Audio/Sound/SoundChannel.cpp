/*
 * Lets callers control a sound channel before FMOD has one for it. SoundChannel is a counted weak
 * handle, and SoundChannelInstance holds the state. The FMOD-style setters store their value in
 * m_Buffer, then either mark it as pending or, once a channel is attached, drop the mark and send
 * it. SetFMODChannel attaches the channel and flushes the marked values, and Update retries
 * pending positions. When FMOD reports the end, the callback deletes the instance, after which the
 * handles yield null. The instance's state belongs to the audio main thread.
 */
#include "Runtime/Audio/Sound/SoundChannel.h"

#include <algorithm>
#include <cstring>

#include "Platform/FMOD/FMOD.h"
#include "Runtime/Audio/Kit/AudioMainThread.h"
#include "Runtime/Audio/Kit/FMODCallCheck.h"
#include "Runtime/Audio/Sound/SoundManager.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
const char* const kSource = "Runtime/Audio/sound/SoundChannel";
}  // namespace

// Yields the result of the expression, so the setters can check a call and return its result in
// one statement.
#define CHANNEL_CHECK(callText, expression) ORVEX_FMOD_CHECK(kSource, callText, expression)

// Counts a reference on the shared block, not on the instance: a handle never keeps a channel
// alive.
SoundChannel::SoundChannel(WeakPtr<SoundChannelInstance>::SharedData* data) : m_Data(data)
{
    if (m_Data != nullptr)
        m_Data->AddRef();
}

SoundChannel::SoundChannel(const SoundChannel& other) : SoundChannel(other.m_Data) {}

// The new block is retained before the old one is released, so dropping the old one cannot take
// the new one with it.
SoundChannel& SoundChannel::operator=(const SoundChannel& other)
{
    if (m_Data == other.m_Data)
        return *this;
    if (other.m_Data != nullptr)
        other.m_Data->AddRef();
    if (m_Data != nullptr)
        m_Data->Release();
    m_Data = other.m_Data;
    return *this;
}

SoundChannel::~SoundChannel()
{
    if (m_Data != nullptr)
        m_Data->Release();
}

// Null for an empty handle and after the instance is gone. Ask again before each use instead of
// keeping the pointer, since the end of the sound deletes the instance.
SoundChannelInstance* SoundChannel::GetInstance() const
{
    return m_Data != nullptr ? m_Data->GetTarget() : nullptr;
}

// The label must match the one in FMODChannelCallback, which deletes the instance when the channel
// ends.
SoundChannelInstance* SoundChannel::Create(const SoundHandle& sound, bool paused)
{
    return NewLabeled<SoundChannelInstance>(kMemAudio, sound, paused);
}

SoundChannelInstance::SoundChannelInstance(const SoundHandle& sound, bool paused) : m_Sound(sound), m_Paused(paused)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    // Clears all marks, so nothing is pending at first. It also wipes any default the buffer type
    // may set, and works only while that type is plain data.
    std::memset(&m_Buffer, 0, sizeof(m_Buffer));
    // This record is what FMOD gets as user data; the callback finds its way back to the instance
    // through it.
    m_UserData = SoundUserDataGeneric::For(this);
    // The instance holds its own reference to the block until the destructor, so the block exists
    // even while no handle does.
    m_WeakData = new (kMemAudio) WeakPtr<SoundChannelInstance>::SharedData(kMemAudio, this);
    if (SoundManager* manager = GetSoundManager())
        manager->GetChannels().PushBack(m_ManagerNode);
}

// The owner is told first, while the weak block still leads here. The target is then cleared
// before the release, because handles may keep the block alive and must read null from it.
SoundChannelInstance::~SoundChannelInstance()
{
    TellOwner();
    m_InstanceNode.Unlink();
    m_PendingNode.Unlink();
    m_ManagerNode.Unlink();
    m_WeakData->ClearTarget();
    m_WeakData->Release();
    m_WeakData = nullptr;
}

// The owner is taken out of the field before the call, so it hears of the end once, even when Stop
// has already told it and the destructor runs later.
void SoundChannelInstance::TellOwner()
{
    SoundChannelOwner* owner = m_Owner;
    m_Owner = nullptr;
    if (owner != nullptr)
        owner->ChannelEnded(m_WeakData);
}

// The summary bit lives in marksOther for both sets. Without it Apply would return early and leave
// the 3D marks unsent.
void SoundChannelInstance::Mark3D(uint16_t marks)
{
    m_Buffer.marks3D |= marks;
    m_Buffer.marksOther |= kMarkAny;
}

void SoundChannelInstance::MarkOther(uint16_t marks)
{
    m_Buffer.marksOther |= marks | kMarkAny;
}

// Attaches the channel FMOD has made, or detaches with null. The user data goes in before the
// callback that reads it, and the base frequency is read before the buffer is applied, because
// UpdatePitch multiplies by it.
void SoundChannelInstance::SetFMODChannel(FMOD::Channel* channel)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    m_FMODChannel = channel;
    if (channel == nullptr)
        return;
    // Points into this object, so the callback resets it before the instance is deleted.
    CHANNEL_CHECK("fmodchannel->setUserData(&m_UserData)", channel->setUserData(&m_UserData));
    CHANNEL_CHECK("fmodchannel->setCallback(FMODChannelCallback)", channel->setCallback(&FMODChannelCallback));
    CHANNEL_CHECK("fmodchannel->getFrequency(&m_BaseFrequency)", channel->getFrequency(&m_BaseFrequency));
    ApplyBufferedParameters();
}

// The pause state comes last, so that a channel let go here already has its position, volume and
// pitch.
void SoundChannelInstance::ApplyBufferedParameters()
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    if (m_FMODChannel == nullptr)
        return;
    m_Buffer.Apply(m_FMODChannel);
    UpdateVolume();
    UpdatePitch();
    UpdatePauseState();
}

// Sends the marked values and unmarks each as it is taken, so a second call has nothing left to
// send. Fields that were never set are skipped and FMOD's own defaults stay in force.
void SoundChannelInstance::ParameterBuffer::Apply(FMOD::Channel* channel)
{
    if ((marksOther & kMarkAny) == 0)
        return;
    marksOther &= uint16_t(~kMarkAny);
    // Tests and clears a mark in one step. The casts are needed because ~ widens the 16-bit mark
    // to int.
    auto takeOther = [this](uint16_t mark) {
        bool marked = (marksOther & mark) != 0;
        marksOther &= uint16_t(~mark);
        return marked;
    };
    auto take3D = [this](uint16_t mark) {
        bool marked = (marks3D & mark) != 0;
        marks3D &= uint16_t(~mark);
        return marked;
    };
    if (takeOther(kMarkMute))
        CHANNEL_CHECK("channel->setMute(mute)", channel->setMute(mute));
    // The callback and channel group marks are kept in marks3D although they are not 3D settings,
    // so they must be taken with take3D.
    if (take3D(kMarkCallback))
        CHANNEL_CHECK("channel->setCallback(callback)", channel->setCallback(callback));
    if (takeOther(kMarkLoop))
        channel->setMode(loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF);
    if (takeOther(kMarkPositionPCM))
        CHANNEL_CHECK("channel->setPosition(position_pcm, FMOD_TIMEUNIT_PCM)", channel->setPosition(positionPCM, FMOD_TIMEUNIT_PCM));
    // Comes after the sample position and would override it if both were marked; SetPositionPCM
    // drops the millisecond mark for that reason.
    if (takeOther(kMarkPositionMS))
        CHANNEL_CHECK("channel->setPosition(position_ms, FMOD_TIMEUNIT_MS)", channel->setPosition(positionMS, FMOD_TIMEUNIT_MS));
    if (take3D(kMarkChannelGroup))
        CHANNEL_CHECK("channel->setChannelGroup(group)", channel->setChannelGroup(channelGroup));
    if (takeOther(kMarkPriority))
        CHANNEL_CHECK("channel->setPriority(priority)", channel->setPriority(priority));
    if (takeOther(kMarkReverb))
        CHANNEL_CHECK("channel->setReverbProperties(&reverbproperties)", channel->setReverbProperties(&reverbProperties));
    // Indexed by delay type. Slot 0 is null because the loop below starts at type 1.
    static const char* const kDelayTexts[FMOD_DELAYTYPE_COUNT] = {
        nullptr,
        "channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, delayhi[FMOD_DELAYTYPE_DSPCLOCK_START], delaylo[FMOD_DELAYTYPE_DSPCLOCK_START])",
        "channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_END, delayhi[FMOD_DELAYTYPE_DSPCLOCK_END], delaylo[FMOD_DELAYTYPE_DSPCLOCK_END])",
        "channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_PAUSE, delayhi[FMOD_DELAYTYPE_DSPCLOCK_PAUSE], delaylo[FMOD_DELAYTYPE_DSPCLOCK_PAUSE])",
    };
    // The end-time delay (type 0) is never sent from the buffer.
    for (int type = FMOD_DELAYTYPE_DSPCLOCK_START; type < FMOD_DELAYTYPE_COUNT; ++type)
    {
        bool marked = (marksOther & MarkDelayHigh(type)) != 0;
        // setDelay marks both halves together, so testing the high one is enough, but both have to
        // be cleared.
        marksOther &= uint16_t(~(MarkDelayHigh(type) | MarkDelayLow(type)));
        if (marked)
            CHANNEL_CHECK(kDelayTexts[type], channel->setDelay(type, delayHigh[type], delayLow[type]));
    }
    if (takeOther(kMarkPan))
        CHANNEL_CHECK("channel->setPan(pan)", channel->setPan(pan));
    // A velocity alone waits until a position is marked.
    if ((marks3D & kMarkPosition) != 0)
    {
        // One call sends both vectors, so both marks go; the velocity is the last one stored, or
        // zero if none was.
        marks3D &= uint16_t(~(kMarkPosition | kMarkVelocity));
        CHANNEL_CHECK("channel->set3DAttributes(&pos, &vel)", channel->set3DAttributes(&position, &velocity));
    }
    if (take3D(kMarkConeOrientation))
        CHANNEL_CHECK("channel->set3DConeOrientation(&orientation)", channel->set3DConeOrientation(&coneOrientation));
    if ((marks3D & kMarkConeSettings) != 0)
    {
        marks3D &= uint16_t(~kMarkConeSettings);
        CHANNEL_CHECK("channel->set3DConeSettings(insideconeangle, outsideconeangle, outsidevolume)",
                      channel->set3DConeSettings(insideConeAngle, outsideConeAngle, outsideVolume));
    }
    if (take3D(kMarkDopplerLevel))
        CHANNEL_CHECK("channel->set3DDopplerLevel(dopplerlevel)", channel->set3DDopplerLevel(dopplerLevel));
    if ((marks3D & kMarkMinDistance) != 0)
    {
        // Both distances travel in one call, and set3DMinMaxDistance marks them as a pair.
        marks3D &= uint16_t(~(kMarkMinDistance | kMarkMaxDistance));
        CHANNEL_CHECK("channel->set3DMinMaxDistance(minDist, maxDist)", channel->set3DMinMaxDistance(minDistance, maxDistance));
    }
    if (take3D(kMarkPanLevel))
        CHANNEL_CHECK("channel->set3DPanLevel(panlevel)", channel->set3DPanLevel(panLevel));
    if (take3D(kMarkSpread))
        CHANNEL_CHECK("channel->set3DSpread(spread)", channel->set3DSpread(spread));
}

// Shows the pattern of the setters below: store, then mark or send. A null vector leaves the
// stored one as it was, and no mark is set for it.
FMOD_RESULT SoundChannelInstance::set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    if (position != nullptr)
        m_Buffer.position = *position;
    if (velocity != nullptr)
        m_Buffer.velocity = *velocity;
    if (m_FMODChannel == nullptr)
    {
        Mark3D(uint16_t((position != nullptr ? kMarkPosition : 0) | (velocity != nullptr ? kMarkVelocity : 0)));
        return FMOD_OK;
    }
    // The direct call replaces whatever was waiting, so an older mark must not send the value
    // again.
    m_Buffer.marks3D &= uint16_t(~(kMarkPosition | kMarkVelocity));
    return CHANNEL_CHECK("m_FMODChannel->set3DAttributes(pos, vel)", m_FMODChannel->set3DAttributes(position, velocity));
}

FMOD_RESULT SoundChannelInstance::set3DDopplerLevel(float level)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    m_Buffer.dopplerLevel = level;
    if (m_FMODChannel == nullptr)
    {
        Mark3D(kMarkDopplerLevel);
        return FMOD_OK;
    }
    m_Buffer.marks3D &= uint16_t(~kMarkDopplerLevel);
    return CHANNEL_CHECK("m_FMODChannel->set3DDopplerLevel(dopplerlevel)", m_FMODChannel->set3DDopplerLevel(level));
}

// The buffer keeps the values as given, while the live call gets an ordered, non-negative pair:
// (10, 4) is sent as (10, 10) and (-1, -5) as (0, 0).
FMOD_RESULT SoundChannelInstance::set3DMinMaxDistance(float minimum, float maximum)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    m_Buffer.minDistance = minimum;
    m_Buffer.maxDistance = maximum;
    if (m_FMODChannel == nullptr)
    {
        Mark3D(kMarkMinDistance | kMarkMaxDistance);
        return FMOD_OK;
    }
    m_Buffer.marks3D &= uint16_t(~(kMarkMinDistance | kMarkMaxDistance));
    float minDist = minimum > 0.0f ? minimum : 0.0f;
    float maxDist = maximum > minDist ? maximum : minDist;
    return CHANNEL_CHECK("m_FMODChannel->set3DMinMaxDistance(minDist, maxDist)", m_FMODChannel->set3DMinMaxDistance(minDist, maxDist));
}

FMOD_RESULT SoundChannelInstance::set3DPanLevel(float level)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    m_Buffer.panLevel = level;
    if (m_FMODChannel == nullptr)
    {
        Mark3D(kMarkPanLevel);
        return FMOD_OK;
    }
    m_Buffer.marks3D &= uint16_t(~kMarkPanLevel);
    // The level sent is held to 0 to 1; the buffer keeps the caller's number.
    float panlevel = std::min(std::max(level, 0.0f), 1.0f);
    return CHANNEL_CHECK("m_FMODChannel->set3DPanLevel(panlevel)", m_FMODChannel->set3DPanLevel(panlevel));
}

FMOD_RESULT SoundChannelInstance::set3DSpread(float spread)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    m_Buffer.spread = spread;
    if (m_FMODChannel == nullptr)
    {
        Mark3D(kMarkSpread);
        return FMOD_OK;
    }
    m_Buffer.marks3D &= uint16_t(~kMarkSpread);
    // A spread is an angle in degrees, so the value sent is held to one full circle.
    float clamped = std::min(std::max(spread, 0.0f), 360.0f);
    return CHANNEL_CHECK("m_FMODChannel->set3DSpread(spread)", m_FMODChannel->set3DSpread(clamped));
}

// The group is kept as a bare pointer, so it has to stay alive until a waiting mark has been
// applied.
FMOD_RESULT SoundChannelInstance::setChannelGroup(FMOD::ChannelGroup* group)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    m_Buffer.channelGroup = group;
    if (m_FMODChannel == nullptr)
    {
        Mark3D(kMarkChannelGroup);
        return FMOD_OK;
    }
    m_Buffer.marks3D &= uint16_t(~kMarkChannelGroup);
    return CHANNEL_CHECK("m_FMODChannel->setChannelGroup(group)", m_FMODChannel->setChannelGroup(group));
}

// The type is checked first because it indexes the two delay arrays. For the clock types, high and
// low are the halves of one 64-bit DSP clock value.
FMOD_RESULT SoundChannelInstance::setDelay(FMOD_DELAYTYPE type, uint32_t high, uint32_t low)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    if (type < 0 || type >= FMOD_DELAYTYPE_COUNT)
        return FMOD_ERR_INVALID_PARAM;
    m_Buffer.delayHigh[type] = high;
    m_Buffer.delayLow[type] = low;
    if (m_FMODChannel == nullptr)
    {
        MarkOther(uint16_t(MarkDelayHigh(type) | MarkDelayLow(type)));
        return FMOD_OK;
    }
    m_Buffer.marksOther &= uint16_t(~(MarkDelayHigh(type) | MarkDelayLow(type)));
    return CHANNEL_CHECK("m_FMODChannel->setDelay(delaytype, delayhi, delaylo)", m_FMODChannel->setDelay(type, high, low));
}

// Answers from the buffer without asking FMOD, so it returns what setDelay last stored, with or
// without a channel. Either output may be null.
FMOD_RESULT SoundChannelInstance::getDelay(FMOD_DELAYTYPE type, uint32_t* high, uint32_t* low)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    if (type < 0 || type >= FMOD_DELAYTYPE_COUNT)
        return FMOD_ERR_INVALID_PARAM;
    if (high != nullptr)
        *high = m_Buffer.delayHigh[type];
    if (low != nullptr)
        *low = m_Buffer.delayLow[type];
    return FMOD_OK;
}

FMOD_RESULT SoundChannelInstance::setMute(bool mute)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    m_Buffer.mute = mute;
    if (m_FMODChannel == nullptr)
    {
        MarkOther(kMarkMute);
        return FMOD_OK;
    }
    m_Buffer.marksOther &= uint16_t(~kMarkMute);
    return CHANNEL_CHECK("m_FMODChannel->setMute(mute)", m_FMODChannel->setMute(mute));
}

FMOD_RESULT SoundChannelInstance::setPan(float pan)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    m_Buffer.pan = pan;
    if (m_FMODChannel == nullptr)
    {
        MarkOther(kMarkPan);
        return FMOD_OK;
    }
    m_Buffer.marksOther &= uint16_t(~kMarkPan);
    return CHANNEL_CHECK("m_FMODChannel->setPan(pan)", m_FMODChannel->setPan(pan));
}

FMOD_RESULT SoundChannelInstance::setPriority(int priority)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    m_Buffer.priority = priority;
    if (m_FMODChannel == nullptr)
    {
        MarkOther(kMarkPriority);
        return FMOD_OK;
    }
    m_Buffer.marksOther &= uint16_t(~kMarkPriority);
    return CHANNEL_CHECK("m_FMODChannel->setPriority(priority)", m_FMODChannel->setPriority(priority));
}

// A null pointer leaves the stored properties unchanged.
FMOD_RESULT SoundChannelInstance::setReverbProperties(const FMOD_REVERB_CHANNELPROPERTIES* properties)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    if (properties != nullptr)
        m_Buffer.reverbProperties = *properties;
    if (m_FMODChannel == nullptr)
    {
        MarkOther(kMarkReverb);
        return FMOD_OK;
    }
    m_Buffer.marksOther &= uint16_t(~kMarkReverb);
    return CHANNEL_CHECK("m_FMODChannel->setReverbProperties(reverbproperties)", m_FMODChannel->setReverbProperties(properties));
}

// The buffered properties are written out first, which is the whole answer while there is no
// channel. With one, FMOD is then handed the same structure to fill.
FMOD_RESULT SoundChannelInstance::getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES* properties)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    if (properties == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *properties = m_Buffer.reverbProperties;
    if (m_FMODChannel == nullptr)
        return FMOD_OK;
    return CHANNEL_CHECK("m_FMODChannel->getReverbProperties(reverbproperties)", m_FMODChannel->getReverbProperties(properties));
}

// Returns FMOD_OK in every case; failures other than "not ready" are reported through the check,
// not to the caller.
FMOD_RESULT SoundChannelInstance::SetPositionPCM(uint32_t position)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    m_Buffer.positionPCM = position;
    if (m_FMODChannel == nullptr)
    {
        MarkOther(kMarkPositionPCM);
        // The newest request wins: a millisecond position still waiting would otherwise be applied
        // after this one.
        m_Buffer.marksOther &= uint16_t(~kMarkPositionMS);
        return FMOD_OK;
    }
    m_Buffer.marksOther &= uint16_t(~(kMarkPositionPCM | kMarkPositionMS));
    FMOD_RESULT result = m_FMODChannel->setPosition(position, FMOD_TIMEUNIT_PCM);
    // A stream that is still opening or seeking refuses a new position for now. Marking it again
    // leaves the retry to Update.
    if (result == FMOD_ERR_NOTREADY)
        MarkOther(kMarkPositionPCM);
    else
        CHANNEL_CHECK("result", result);
    return FMOD_OK;
}

// Before a channel exists this is the position asked for, or 0 if none was.
FMOD_RESULT SoundChannelInstance::GetPositionPCM(uint32_t* position)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    if (position == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    if (m_FMODChannel == nullptr)
    {
        *position = m_Buffer.positionPCM;
        return FMOD_OK;
    }
    return CHANNEL_CHECK("m_FMODChannel->getPosition(position_pcm, FMOD_TIMEUNIT_PCM)",
                         m_FMODChannel->getPosition(position, FMOD_TIMEUNIT_PCM));
}

FMOD_RESULT SoundChannelInstance::SetLoop(bool loop)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    m_Buffer.loop = loop;
    if (m_FMODChannel == nullptr)
    {
        MarkOther(kMarkLoop);
        return FMOD_OK;
    }
    m_Buffer.marksOther &= uint16_t(~kMarkLoop);
    return CHANNEL_CHECK("m_FMODChannel->setMode(loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF)",
                         m_FMODChannel->setMode(loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF));
}

// Without a channel the answer is false, even if the sound is still waiting to start.
FMOD_RESULT SoundChannelInstance::isPlaying(bool* playing)
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    if (playing == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    if (m_FMODChannel == nullptr)
    {
        *playing = false;
        return FMOD_OK;
    }
    return CHANNEL_CHECK("m_FMODChannel->isPlaying(playing)", m_FMODChannel->isPlaying(playing));
}

void SoundChannelInstance::UpdateVolume()
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    if (m_FMODChannel == nullptr)
        return;
    // Three factors always count, the fourth only while bit 0 of m_Flags is set: 0.5 * 0.5 * 1
    // gives 0.25, and a fourth factor of 0.5 makes it 0.125.
    float mixVolume = m_VolumeFactors[2] * m_VolumeFactors[0] * m_VolumeFactors[1];
    if ((m_Flags & 1u) != 0)
        mixVolume *= m_VolumeFactors[3];
    CHANNEL_CHECK("m_FMODChannel->setVolume(mixVolume)", m_FMODChannel->setVolume(mixVolume));
}

// Pitch is relative to the frequency read when the channel was attached: 2 on a 44100 Hz sound
// sets 88200 Hz. Using that fixed base keeps repeated calls from compounding.
void SoundChannelInstance::UpdatePitch()
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    if (m_FMODChannel == nullptr)
        return;
    CHANNEL_CHECK("m_FMODChannel->setFrequency(m_Pitch * m_BaseFrequency)", m_FMODChannel->setFrequency(m_Pitch * m_BaseFrequency));
}

void SoundChannelInstance::UpdatePauseState()
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    if (m_FMODChannel == nullptr)
        return;
    // Two independent reasons to pause; the channel runs only when both are off.
    bool paused = m_Paused || m_SecondPause;
    CHANNEL_CHECK("m_FMODChannel->setPaused(paused)", m_FMODChannel->setPaused(paused));
}

void SoundChannelInstance::Stop()
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    // A pending instance may have no channel whose end would inform the owner, so the owner is
    // told here and the stop is remembered in the flag.
    if (IsPending())
    {
        TellOwner();
        m_StoppedWhilePending = true;
    }
    // The kit ends the channel inside stop() and its end callback destroys this object, so
    // nothing of it may be touched afterwards.
    if (FMOD::Channel* channel = m_FMODChannel)
        CHANNEL_CHECK("m_FMODChannel->stop()", channel->stop());
}

// Retries the positions that FMOD was not ready to take. A mark is cleared only on success, so the
// next call tries again; the results bypass the check because a refusal is expected here.
void SoundChannelInstance::Update()
{
    ORVEX_AUDIO_MAIN_THREAD_ONLY();
    if (m_FMODChannel == nullptr)
        return;
    if ((m_Buffer.marksOther & kMarkPositionPCM) != 0 && m_FMODChannel->setPosition(m_Buffer.positionPCM, FMOD_TIMEUNIT_PCM) == FMOD_OK)
        m_Buffer.marksOther &= uint16_t(~kMarkPositionPCM);
    if ((m_Buffer.marksOther & kMarkPositionMS) != 0 && m_FMODChannel->setPosition(m_Buffer.positionMS, FMOD_TIMEUNIT_MS) == FMOD_OK)
        m_Buffer.marksOther &= uint16_t(~kMarkPositionMS);
}

// FMOD calls this with its C handle, which is the same object as the C++ channel. Events other
// than the end are ignored, as are channels without user data.
FMOD_RESULT SoundChannelInstance::FMODChannelCallback(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE type, void*, void*)
{
    FMOD::Channel* fmodchannel = reinterpret_cast<FMOD::Channel*>(channel);
    void* data = nullptr;
    CHANNEL_CHECK("fmodchannel->getUserData ((void**)&userData)", fmodchannel->getUserData(&data));
    const SoundUserDataGeneric* userData = static_cast<const SoundUserDataGeneric*>(data);
    if (userData == nullptr || type != FMOD_CHANNEL_CALLBACKTYPE_END)
        return FMOD_OK;
    SoundChannelInstance* instance = userData->As<SoundChannelInstance>();
    if (instance == nullptr)
        return FMOD_OK;
    // The user data lies inside the instance, so it is detached before the delete; a later
    // callback then finds null and returns.
    CHANNEL_CHECK("fmodchannel->setUserData(NULL)", fmodchannel->setUserData(nullptr));
    // The destructor tells the owner, leaves the lists and empties the weak handles. Nothing of
    // the instance may be used from here on.
    DeleteLabeled(instance, kMemAudio);
    return FMOD_OK;
}
