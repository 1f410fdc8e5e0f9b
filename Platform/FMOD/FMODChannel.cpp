/*
 * Carries one playback from the host's calls to samples in the mixer's buffer. The public
 * operations go through Guarded or GuardedSet, which hold the system's lock, and mostly store
 * settings that the next block reads. Mix is the other way in: it finds the part of the block the
 * delays allow, turns volume, pan, pitch and 3D state into two gains and a step, then hands over
 * to a silent, resident, decoded or unit path. The sound paths share m_Position, counted in source
 * frames with a fraction, and the decoding ones also share the window of decoded frames. Reaching
 * an end while mixing only raises m_EndPending, so Mix must run with the system's lock held, just
 * like the operations.
 */
#include "Platform/FMOD/FMODChannel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/FMOD/FMODChannelGroup.h"
#include "Platform/FMOD/FMODDSP.h"
#include "Platform/FMOD/FMODSound.h"
#include "Platform/FMOD/FMODSystem.h"
#include "Platform/FMOD/KitCallLog.h"
#include "Platform/FMOD/KitOutputs.h"
#include "Platform/FMOD/SoundOpening.h"

namespace FMOD
{
namespace
{
// Frames decoded at a time. The window buffer is sized for this many frames even when fewer remain
// in the sound.
constexpr int64_t kDecodeWindowFrames = 4096;
// Distance units per second before the system's distance factor is applied; used for Doppler
// alone.
constexpr float kSpeedOfSound = 340.0f;

float Dot(const FMOD_VECTOR& a, const FMOD_VECTOR& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
FMOD_VECTOR Minus(const FMOD_VECTOR& a, const FMOD_VECTOR& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
FMOD_VECTOR Cross(const FMOD_VECTOR& a, const FMOD_VECTOR& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Length(const FMOD_VECTOR& a) { return std::sqrt(Dot(a, a)); }
bool IsFinite(float value) { return std::isfinite(value); }
bool IsFinite(const FMOD_VECTOR& v) { return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z); }

// The inverse-distance volume the kit uses when the host installs no rolloff callback.
float InverseRolloff(float distance, float minimum, float maximum, float scale)
{
    // Past the maximum the volume stops falling instead of going silent. A maximum below the
    // minimum is raised to the minimum, so the clamp range is never reversed.
    float clamped = std::min(std::max(distance, minimum), std::max(maximum, minimum));
    // A minimum of zero would make the quotient zero at every distance beyond it, and 0/0 at
    // distance zero, so it means no attenuation.
    if (minimum <= 0.0f)
        return 1.0f;
    // With minimum 1 and scale 1, a distance of 4 gives 1 / (1 + 3) = 0.25; at or inside the
    // minimum the result is 1.
    return minimum / (minimum + scale * (clamped - minimum));
}
}  // namespace

Channel::Channel(System* system, Sound* sound, ChannelGroup* group) : m_System(system), m_Sound(sound), m_Group(group)
{
    // The sound's defaults are copied once; later changes to them do not reach a channel that
    // already exists.
    m_Frequency = sound->m_DefaultFrequency;
    m_Volume = sound->m_DefaultVolume;
    m_Pan = sound->m_DefaultPan;
    m_Priority = sound->m_DefaultPriority;
    m_LoopMode = (sound->m_Mode & FMOD_LOOP_NORMAL) != 0 ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF;
    // Raw bytes and user streams are read straight from the sound in FrameAt, so they need no
    // decoder. If opening fails, m_Decoder stays null and the first audible block ends the
    // channel, because FrameAt then has no frame to give.
    if (sound->IsDecodedPerChannel() && !sound->m_EncodedIsRaw && !sound->m_IsUser)
    {
        m_Decoder = std::make_unique<EncodedAudio>();
        if (!m_Decoder->Open(sound->m_EncodedBytes, sound->m_EncodedSize))
            m_Decoder.reset();
    }
    // A sample is resident; only a stream has to fill its buffer first.
    m_Buffered = !sound->IsStream();
}

// Plays a unit: m_Sound stays null, so code shared with sound channels must test it before use.
// The position is not advanced for a unit, and the channel runs until it is stopped or its end
// tick arrives.
Channel::Channel(System* system, DSP* unit, ChannelGroup* group) : m_System(system), m_Sound(nullptr), m_Unit(unit), m_Group(group)
{
    m_Frequency = float(system->m_SampleRate);
    m_LoopMode = FMOD_LOOP_NORMAL;
}

Channel::~Channel() = default;

// Both flags count: an end met while mixing raises m_EndPending and leaves m_Alive alone, yet
// nothing more may be played.
bool Channel::IsRunning() const { return m_Alive && !m_EndPending; }

bool Channel::Is3D() const { return ((m_Sound != nullptr ? m_Sound->m_Mode : m_UnitMode) & FMOD_3D) != 0; }

template <class Body, class... Arguments>
FMOD_RESULT Channel::Guarded(const char* operation, Body&& body, const Arguments&... arguments)
{
    // Logging comes before the lock, and the macro may leave the function with a failure of its
    // own.
    FMOD_KIT_ENTER(operation, arguments...);
    // The lock is recursive, so a callback run from inside `body`, such as the rolloff callback,
    // can call channel operations again on the same thread without deadlock.
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    if (!m_System->OwnsChannel(this) || !m_Alive)
        return FMOD_ERR_INVALID_HANDLE;
    return body();
}

// `valid` is computed by the caller before the lock is taken, so it should depend on the arguments
// alone; anything that reads channel state belongs in `store`. A bad value given to an ended
// channel answers FMOD_ERR_INVALID_HANDLE, since the handle is checked first.
template <class Store, class... Arguments>
FMOD_RESULT Channel::GuardedSet(const char* operation, bool valid, Store&& store, const Arguments&... arguments)
{
    return Guarded(
        operation,
        [&] {
            if (!valid)
                return FMOD_ERR_INVALID_PARAM;
            store();
            return FMOD_OK;
        },
        arguments...);
}

FMOD_RESULT Channel::stop()
{
    // The flag goes up before RetireChannel runs, so IsRunning already answers false during the
    // retirement.
    return Guarded("Channel::stop", [this] {
        m_EndPending = true;
        m_System->RetireChannel(this);
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::isPlaying(bool* playing)
{
    // A paused channel still counts as playing. One that ran out during mixing but is still alive
    // answers false with FMOD_OK.
    return Guarded("Channel::isPlaying", [&] { return GiveRequired(playing, !m_EndPending); });
}

FMOD_RESULT Channel::isVirtual(bool* isvirtual)
{
    return Guarded("Channel::isVirtual", [&] { return GiveRequired(isvirtual, false); });
}

FMOD_RESULT Channel::setPaused(bool paused)
{
    return GuardedSet("Channel::setPaused", true, [&] { m_Paused = paused; }, paused);
}

FMOD_RESULT Channel::getPaused(bool* paused)
{
    return Guarded("Channel::getPaused", [&] { return GiveRequired(paused, m_Paused); });
}

FMOD_RESULT Channel::setVolume(float volume)
{
    // Negative volumes become 0, while values above 1 are kept and amplify.
    return GuardedSet("Channel::setVolume", IsFinite(volume), [&] { m_Volume = std::max(volume, 0.0f); }, volume);
}

FMOD_RESULT Channel::getVolume(float* volume)
{
    return Guarded("Channel::getVolume", [&] { return GiveRequired(volume, m_Volume); });
}

FMOD_RESULT Channel::setFrequency(float frequency)
{
    // Zero is allowed and holds the position on one frame. Negative rates are refused because the
    // mixing loops test only for passing the end; moving backwards would index before the first
    // frame.
    return GuardedSet("Channel::setFrequency", IsFinite(frequency) && frequency >= 0.0f, [&] { m_Frequency = frequency; },
                      frequency);
}

FMOD_RESULT Channel::getFrequency(float* frequency)
{
    return Guarded("Channel::getFrequency", [&] { return GiveRequired(frequency, m_Frequency); });
}

FMOD_RESULT Channel::setPan(float pan)
{
    // Out-of-range pans are clamped to -1 (left) or 1 (right) and not refused.
    return GuardedSet("Channel::setPan", IsFinite(pan), [&] { m_Pan = std::min(std::max(pan, -1.0f), 1.0f); }, pan);
}

FMOD_RESULT Channel::getPan(float* pan)
{
    return Guarded("Channel::getPan", [&] { return GiveRequired(pan, m_Pan); });
}

FMOD_RESULT Channel::setMute(bool mute)
{
    return GuardedSet("Channel::setMute", true, [&] { m_Mute = mute; }, mute);
}

FMOD_RESULT Channel::getMute(bool* mute)
{
    return Guarded("Channel::getMute", [&] { return GiveRequired(mute, m_Mute); });
}

FMOD_RESULT Channel::setPriority(int priority)
{
    return GuardedSet("Channel::setPriority", priority >= 0 && priority <= 256, [&] { m_Priority = priority; }, priority);
}

FMOD_RESULT Channel::getPriority(int* priority)
{
    return Guarded("Channel::getPriority", [&] { return GiveRequired(priority, m_Priority); });
}

FMOD_RESULT Channel::setDelay(FMOD_DELAYTYPE delaytype, unsigned int delayhi, unsigned int delaylo)
{
    return GuardedSet(
        "Channel::setDelay", delaytype >= 0 && delaytype < FMOD_DELAYTYPE_COUNT,
        [&] {
            // The two halves form one 64-bit tick: high 1 and low 5 give 4294967301. Tick 0 means
            // no delay, so passing zeros removes one set earlier.
            m_Delay[delaytype] = uint64_t(delayhi) << 32 | delaylo;
            m_DelaySet[delaytype] = m_Delay[delaytype] != 0;
        },
        delaytype, delayhi, delaylo);
}

FMOD_RESULT Channel::getDelay(FMOD_DELAYTYPE delaytype, unsigned int* delayhi, unsigned int* delaylo)
{
    return Guarded(
        "Channel::getDelay",
        [&] {
            // The type indexes the arrays, so it has to be checked before either half is read.
            if (delaytype < 0 || delaytype >= FMOD_DELAYTYPE_COUNT)
                return FMOD_ERR_INVALID_PARAM;
            if (delayhi != nullptr)
                *delayhi = static_cast<unsigned int>(m_Delay[delaytype] >> 32);
            if (delaylo != nullptr)
                *delaylo = static_cast<unsigned int>(m_Delay[delaytype]);
            return FMOD_OK;
        },
        delaytype);
}

FMOD_RESULT Channel::setPosition(unsigned int position, FMOD_TIMEUNIT unit)
{
    return Guarded(
        "Channel::setPosition",
        [&] {
            if (m_Unit != nullptr)
                return FMOD_OK;  // a unit has no position to seek
            // A stream becomes ready with its first pass through Mix, so seeking one straight
            // after it is created answers FMOD_ERR_NOTREADY.
            if (!m_Buffered)
                return FMOD_ERR_NOTREADY;
            double frame = 0.0;
            // Milliseconds go through the sound's own rate and not the channel's frequency: 500 ms
            // at 44100 Hz is frame 22050, whatever the playback speed.
            if (unit == FMOD_TIMEUNIT_PCM)
                frame = position;
            else if (unit == FMOD_TIMEUNIT_MS)
                frame = double(position) * m_Sound->m_Format.rate / 1000.0;
            else
                return FMOD_ERR_INVALID_PARAM;
            // The frame equal to the length is already out of range. A sound whose length is still
            // 0 accepts any position.
            if (frame >= double(m_Sound->m_Format.frames) && m_Sound->m_Format.frames > 0)
                return FMOD_ERR_INVALID_POSITION;
            // Nothing is decoded here; the next frame asked for falls outside the window if need
            // be and makes the decoder seek.
            m_Position = frame;
            return FMOD_OK;
        },
        position, unit);
}

FMOD_RESULT Channel::getPosition(unsigned int* position, FMOD_TIMEUNIT unit)
{
    return Guarded(
        "Channel::getPosition",
        [&] {
            if (unit == FMOD_TIMEUNIT_PCM)
                return GiveRequired(position, static_cast<unsigned int>(m_Position));
            // The inverse of setPosition, truncated to whole milliseconds. The lower bound of 1
            // keeps a zero rate from dividing by zero, and a unit is measured at the mixer rate.
            if (unit == FMOD_TIMEUNIT_MS)
                return GiveRequired(position, static_cast<unsigned int>(m_Position * 1000.0 /
                                                                        std::max(1, m_Sound != nullptr ? m_Sound->m_Format.rate : m_System->m_SampleRate)));
            return FMOD_ERR_INVALID_PARAM;
        },
        unit);
}

FMOD_RESULT Channel::setMode(FMOD_MODE mode)
{
    return GuardedSet(
        "Channel::setMode", true,
        [&] {
            // A unit's channel keeps the dimension its mode names; loop bits are the channel's own.
            if (m_Unit != nullptr && (mode & (FMOD_2D | FMOD_3D)) != 0)
                m_UnitMode = (m_UnitMode & ~(FMOD_2D | FMOD_3D)) | (mode & (FMOD_2D | FMOD_3D));
            // FMOD_LOOP_NORMAL wins when both loop bits are given, and a mode with neither leaves
            // the looping as it was. For a sound's channel the 2D and 3D bits are ignored, since
            // Is3D reads the sound's mode.
            if ((mode & FMOD_LOOP_NORMAL) != 0)
                m_LoopMode = FMOD_LOOP_NORMAL;
            else if ((mode & FMOD_LOOP_OFF) != 0)
                m_LoopMode = FMOD_LOOP_OFF;
        },
        mode);
}

FMOD_RESULT Channel::getMode(FMOD_MODE* mode)
{
    return Guarded("Channel::getMode", [&] {
        // The loop bits of the sound or unit are masked out and replaced by the channel's own,
        // which setMode may have changed since.
        FMOD_MODE own = m_Sound != nullptr ? m_Sound->m_Mode : m_UnitMode;
        return GiveRequired(mode, (own & ~(FMOD_LOOP_OFF | FMOD_LOOP_NORMAL | FMOD_LOOP_BIDI)) | m_LoopMode);
    });
}

FMOD_RESULT Channel::setChannelGroup(ChannelGroup* group)
{
    // Null moves the channel to the master group, because CurrentGains and Mix use m_Group without
    // a null test.
    return GuardedSet("Channel::setChannelGroup", true, [&] { m_Group = group != nullptr ? group : m_System->m_Master; }, group);
}

FMOD_RESULT Channel::getChannelGroup(ChannelGroup** group)
{
    return Guarded("Channel::getChannelGroup", [&] { return GiveRequired(group, m_Group); });
}

FMOD_RESULT Channel::setCallback(FMOD_CHANNEL_CALLBACK callback)
{
    return GuardedSet("Channel::setCallback", true, [&] { m_Callback = callback; }, reinterpret_cast<const void*>(callback));
}

FMOD_RESULT Channel::setUserData(void* userdata)
{
    return GuardedSet("Channel::setUserData", true, [&] { m_UserData = userdata; }, userdata);
}

FMOD_RESULT Channel::getUserData(void** userdata)
{
    return Guarded("Channel::getUserData", [&] { return GiveRequired(userdata, m_UserData); });
}

FMOD_RESULT Channel::getCurrentSound(Sound** sound)
{
    // A channel playing a unit gives a null sound.
    return Guarded("Channel::getCurrentSound", [&] { return GiveRequired(sound, m_Sound); });
}

FMOD_RESULT Channel::set3DAttributes(const FMOD_VECTOR* pos, const FMOD_VECTOR* vel)
{
    return GuardedSet(
        "Channel::set3DAttributes", (pos == nullptr || IsFinite(*pos)) && (vel == nullptr || IsFinite(*vel)),
        [&] {
            // A null pointer leaves that vector unchanged, so position and velocity can be set
            // separately.
            if (pos != nullptr)
                m_Position3D = *pos;
            if (vel != nullptr)
                m_Velocity3D = *vel;
            // The distance volume is cached rather than worked out while mixing, so it has to be
            // renewed here. The host's rolloff callback, when installed, therefore runs on the
            // calling thread with the lock held.
            RefreshDistanceVolume();
        },
        pos, vel);
}

FMOD_RESULT Channel::get3DAttributes(FMOD_VECTOR* pos, FMOD_VECTOR* vel)
{
    return Guarded("Channel::get3DAttributes", [&] {
        if (pos != nullptr)
            *pos = m_Position3D;
        if (vel != nullptr)
            *vel = m_Velocity3D;
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::set3DMinMaxDistance(float mindistance, float maxdistance)
{
    return GuardedSet(
        "Channel::set3DMinMaxDistance",
        IsFinite(mindistance) && IsFinite(maxdistance) && mindistance >= 0.0f && maxdistance >= mindistance,
        [&] {
            m_MinDistance = mindistance;
            m_MaxDistance = maxdistance;
            RefreshDistanceVolume();
        },
        mindistance, maxdistance);
}

FMOD_RESULT Channel::get3DMinMaxDistance(float* mindistance, float* maxdistance)
{
    return Guarded("Channel::get3DMinMaxDistance", [&] {
        if (mindistance != nullptr)
            *mindistance = m_MinDistance;
        if (maxdistance != nullptr)
            *maxdistance = m_MaxDistance;
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::set3DPanLevel(float level)
{
    // The level blends two mixes in CurrentGains: 0 ignores position altogether, 1 uses the 3D
    // pan, distance volume and Doppler in full.
    return GuardedSet("Channel::set3DPanLevel", IsFinite(level) && level >= 0.0f && level <= 1.0f, [&] { m_PanLevel = level; },
                      level);
}

FMOD_RESULT Channel::get3DPanLevel(float* level)
{
    return Guarded("Channel::get3DPanLevel", [&] { return GiveRequired(level, m_PanLevel); });
}

FMOD_RESULT Channel::set3DSpread(float angle)
{
    return GuardedSet("Channel::set3DSpread", IsFinite(angle) && angle >= 0.0f && angle <= 360.0f, [&] { m_Spread = angle; },
                      angle);
}

FMOD_RESULT Channel::get3DSpread(float* angle)
{
    return Guarded("Channel::get3DSpread", [&] { return GiveRequired(angle, m_Spread); });
}

FMOD_RESULT Channel::set3DDopplerLevel(float level)
{
    return GuardedSet("Channel::set3DDopplerLevel", IsFinite(level) && level >= 0.0f && level <= 5.0f,
                      [&] { m_DopplerLevel = level; }, level);
}

FMOD_RESULT Channel::get3DDopplerLevel(float* level)
{
    return Guarded("Channel::get3DDopplerLevel", [&] { return GiveRequired(level, m_DopplerLevel); });
}

FMOD_RESULT Channel::set3DConeOrientation(const FMOD_VECTOR* orientation)
{
    return GuardedSet("Channel::set3DConeOrientation", orientation != nullptr && IsFinite(*orientation),
                      [&] { m_ConeOrientation = *orientation; }, orientation);
}

FMOD_RESULT Channel::set3DConeSettings(float insideconeangle, float outsideconeangle, float outsidevolume)
{
    return GuardedSet(
        "Channel::set3DConeSettings",
        insideconeangle >= 0.0f && insideconeangle <= outsideconeangle && outsideconeangle <= 360.0f && outsidevolume >= 0.0f &&
            outsidevolume <= 1.0f,
        [&] {
            m_ConeInside = insideconeangle;
            m_ConeOutside = outsideconeangle;
            m_ConeOutsideVolume = outsidevolume;
        },
        insideconeangle, outsideconeangle, outsidevolume);
}

FMOD_RESULT Channel::setReverbProperties(const FMOD_REVERB_CHANNELPROPERTIES* prop)
{
    // Only the room level is kept: the kit here has no reverb to send to.
    return GuardedSet("Channel::setReverbProperties", prop != nullptr, [&] { m_Reverb.Room = prop->Room; }, prop);
}

FMOD_RESULT Channel::getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES* prop)
{
    return Guarded("Channel::getReverbProperties", [&] {
        if (prop == nullptr)
            return FMOD_ERR_INVALID_PARAM;
        prop->Room = m_Reverb.Room;
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::getSystemObject(System** system)
{
    return GiveRequired(system, m_System);
}

void Channel::RefreshDistanceVolume()
{
    // A 2D channel keeps its old distance volume, which CurrentGains does not read for it.
    if (!Is3D())
        return;
    float distance = Length(Minus(m_Position3D, m_System->m_ListenerPosition));
    if (m_System->m_Rolloff != nullptr)
        m_DistanceVolume = m_System->m_Rolloff(reinterpret_cast<FMOD_CHANNEL*>(this), distance);
    else
        m_DistanceVolume = InverseRolloff(distance, m_MinDistance, m_MaxDistance, m_System->m_RolloffScale);
    // The callback may return anything; NaN, infinity or a negative value becomes silence instead
    // of spreading into the output buffer.
    if (!IsFinite(m_DistanceVolume) || m_DistanceVolume < 0.0f)
        m_DistanceVolume = 0.0f;
}

// Fetches one interleaved source frame into `out`, which needs room for the sound's channel count.
// Each kind of sound has its own branch, and false means there is no such frame or it could not be
// produced.
bool Channel::FrameAt(int64_t frame, float* out)
{
    const Sound& sound = *m_Sound;
    int channels = sound.m_Format.channels;
    if (frame < 0 || frame >= sound.m_Format.frames)
        return false;
    if (!sound.IsDecodedPerChannel())
    {
        std::memcpy(out, sound.m_PCM.Data() + frame * channels, sizeof(float) * size_t(channels));
        return true;
    }
    if (sound.m_IsUser)
        return UserStreamFrameAt(frame, out);
    if (sound.m_EncodedIsRaw)
    {
        // Bytes per sample; formats other than 8-bit and float count as 16-bit. Frame 100 of a
        // 16-bit stereo sound starts at byte 100 x 2 x 2 = 400.
        int width = sound.m_RawFormat == FMOD_SOUND_FORMAT_PCM8 ? 1 : sound.m_RawFormat == FMOD_SOUND_FORMAT_PCMFLOAT ? 4 : 2;
        DecodeRawPCM(sound.m_EncodedBytes + frame * channels * width, 1, channels, sound.m_RawFormat, out);
        return true;
    }
    if (m_Decoder == nullptr)
        return false;
    if (frame < m_WindowStart || frame >= m_WindowStart + m_WindowFrames)
    {
        // After a read the decoder stands at the end of the window, so the frame right after it
        // needs no seek. With frames 0 to 4095 in the window, 4096 simply reads on, while 9000 has
        // to seek.
        if (frame != m_WindowStart + m_WindowFrames && !m_Decoder->Seek(frame))
            return false;
        if (!m_Window.Resize(size_t(kDecodeWindowFrames * channels)))
            return false;
        m_WindowStart = frame;
        m_WindowFrames = m_Decoder->Read(m_Window.Data(), kDecodeWindowFrames);
        // A stream still arriving may have run out of its bytes before its estimated end.
        if (m_WindowFrames <= 0 && m_Sound->m_Growing)
        {
            GrowStream();
            // Growing may have replaced the decoder and emptied the window, so the place is sought
            // again and both window fields are set anew. If no bytes were added, the second read
            // comes back empty too and the channel ends.
            if (m_Decoder == nullptr || !m_Decoder->Seek(frame))
                return false;
            m_WindowStart = frame;
            m_WindowFrames = m_Decoder->Read(m_Window.Data(), kDecodeWindowFrames);
        }
        if (m_WindowFrames <= 0)
            return false;
    }
    std::memcpy(out, m_Window.Data() + (frame - m_WindowStart) * channels, sizeof(float) * size_t(channels));
    return true;
}

void Channel::GrowStream()
{
    if (!GrowStreamBytes(*m_Sound) || m_Decoder == nullptr)
        return;
    // The decoder read the bytes where they were; it starts over on the grown buffer and finds
    // its place again with the next frame asked for.
    m_Decoder = std::make_unique<EncodedAudio>();
    // With no decoder left, the next FrameAt answers false and ends the channel.
    if (!m_Decoder->Open(m_Sound->m_EncodedBytes, m_Sound->m_EncodedSize))
        m_Decoder.reset();
    // An empty window at 0 matches a newly opened decoder, which stands at frame 0: asking for
    // frame 0 reads on directly, and any other frame seeks first.
    m_WindowStart = 0;
    m_WindowFrames = 0;
}

bool Channel::UserStreamFrameAt(int64_t frame, float* out)
{
    Sound& sound = *m_Sound;
    int channels = sound.m_Format.channels;
    // A creator produces its frames in order: going back (a loop or a seek) starts a new window.
    bool wentBack = frame < m_UserLastFrame;
    m_UserLastFrame = frame;
    if (wentBack || frame < m_WindowStart || frame >= m_WindowStart + m_WindowFrames)
    {
        // The creator is told of a jump before it is asked for the frames.
        if ((wentBack || frame != m_WindowStart + m_WindowFrames) && sound.m_UserSetPosition != nullptr &&
            sound.m_UserSetPosition(reinterpret_cast<FMOD_SOUND*>(&sound), 0, static_cast<unsigned int>(frame),
                                    FMOD_TIMEUNIT_PCM) != FMOD_OK)
            return false;
        // The last window is cut to what remains: 10000 frames are asked for as 4096, 4096 and
        // 1808.
        int64_t frames = std::min<int64_t>(kDecodeWindowFrames, sound.m_Format.frames - frame);
        if (frames <= 0 || !m_Window.Resize(size_t(kDecodeWindowFrames * channels)))
            return false;
        m_WindowStart = frame;
        // The window counts as empty until the read succeeds, so a failed one leaves no stale
        // frames that look valid.
        m_WindowFrames = 0;
        if (!ReadUserFrames(sound, m_Window.Data(), frames))
            return false;
        m_WindowFrames = frames;
    }
    std::memcpy(out, m_Window.Data() + (frame - m_WindowStart) * channels, sizeof(float) * size_t(channels));
    return true;
}

void Channel::End()
{
    // Unlike stop, this does not retire the channel; mixing code further up the stack is still
    // using it.
    m_EndPending = true;
}

Channel::Span Channel::PlayedSpan(uint64_t blockStartTick, unsigned int length)
{
    // The delays act at absolute ticks: an end or pause tick at or before the first tick the
    // channel would play acts at once; a start tick delays the span; an end or pause inside the
    // block ends the span there (end first when both fall on one tick).
    Span span;
    // For a block of 512 at tick 1000, a start at 1100 and an end at 1300 give first 100, last 300
    // and kEnd.
    uint64_t blockEnd = blockStartTick + length;
    uint64_t playFrom = blockStartTick;
    if (m_DelaySet[FMOD_DELAYTYPE_DSPCLOCK_START])
        playFrom = std::max(playFrom, m_Delay[FMOD_DELAYTYPE_DSPCLOCK_START]);
    // A delay that is not set becomes the largest tick, which lies beyond the block and loses
    // every comparison below.
    uint64_t endTick = m_DelaySet[FMOD_DELAYTYPE_DSPCLOCK_END] ? m_Delay[FMOD_DELAYTYPE_DSPCLOCK_END] : UINT64_MAX;
    uint64_t pauseTick = m_DelaySet[FMOD_DELAYTYPE_DSPCLOCK_PAUSE] ? m_Delay[FMOD_DELAYTYPE_DSPCLOCK_PAUSE] : UINT64_MAX;
    uint64_t firstEvent = std::min(endTick, pauseTick);
    // The span stays empty here but carries its stop, so callers must apply the stop even when
    // there is nothing to play.
    if (firstEvent < blockEnd && firstEvent <= playFrom)
    {
        span.stop = endTick <= pauseTick ? Span::kEnd : Span::kPause;
        return span;
    }
    // The start lies in a later block: the span is empty with no stop, and the position stays
    // where it is.
    if (playFrom >= blockEnd)
        return span;
    span.first = static_cast<unsigned int>(playFrom - blockStartTick);
    span.last = length;
    if (endTick < blockEnd && endTick <= pauseTick)
    {
        span.last = static_cast<unsigned int>(endTick - blockStartTick);
        span.stop = Span::kEnd;
    }
    else if (pauseTick < blockEnd)
    {
        span.last = static_cast<unsigned int>(pauseTick - blockStartTick);
        span.stop = Span::kPause;
    }
    return span;
}

void Channel::ApplySpanStop(Span::Stop stop)
{
    if (stop == Span::kEnd)
    {
        End();
    }
    else if (stop == Span::kPause)
    {
        // The pause tick is used up once it acts. Left set, it would lie in the past after the
        // host resumes, and PlayedSpan would pause the channel again at once.
        m_DelaySet[FMOD_DELAYTYPE_DSPCLOCK_PAUSE] = false;
        m_Delay[FMOD_DELAYTYPE_DSPCLOCK_PAUSE] = 0;
        m_Paused = true;
    }
}

Channel::Gains Channel::CurrentGains() const
{
    Gains result;
    // A level of 0 skips the 3D part below, so 2D channels and 3D ones with no pan level take the
    // same route.
    float level = Is3D() ? std::min(std::max(m_PanLevel, 0.0f), 1.0f) : 0.0f;
    float volume = m_Volume * m_Group->EffectiveVolume();
    if (m_Mute || m_Group->EffectiveMute())
        volume = 0.0f;
    float pan3D = 0.0f;
    float doppler = 1.0f;
    if (level > 0.0f)
    {
        const System& system = *m_System;
        FMOD_VECTOR toSource = Minus(m_Position3D, system.m_ListenerPosition);
        float distance = Length(toSource);
        // At the listener's own position there is no direction, so the pan stays centred and the
        // Doppler factor stays 1.
        if (distance > 1e-6f)
        {
            FMOD_VECTOR direction = {toSource.x / distance, toSource.y / distance, toSource.z / distance};
            // The order of the operands sets the side: up (0,1,0) and forward (0,0,1) give right
            // (1,0,0). Swapping them would exchange left and right.
            FMOD_VECTOR right = Cross(system.m_ListenerUp, system.m_ListenerForward);
            float rightLength = Length(right);
            // If up and forward are parallel there is no right side, and the sound stays centred.
            if (rightLength > 1e-6f)
                pan3D = Dot(direction, right) / rightLength;
            // Spread narrows and then mirrors the pan: 0 degrees keeps it, 180 centres it, 360
            // reverses it.
            pan3D *= 1.0f - std::min(m_Spread, 360.0f) / 180.0f;
            float speed = kSpeedOfSound * system.m_DistanceFactor;
            float scale = system.m_DopplerScale * m_DopplerLevel;
            // `direction` points from listener to source, hence the minus sign: a source moving
            // against it is approaching.
            float sourceTowardsListener = -Dot(m_Velocity3D, direction) * scale;
            float listenerTowardsSource = Dot(system.m_ListenerVelocity, direction) * scale;
            // The floor of one hundredth keeps the divisor positive for a source at or above the
            // speed of sound. Approaching at 34 with speed 340 gives 340 / 306, about 1.11; at 340
            // or faster, with the listener still, the factor stops at 100.
            float denominator = std::max(speed - sourceTowardsListener, speed * 0.01f);
            doppler = std::max(speed + listenerTowardsSource, 0.0f) / denominator;
        }
        // With level 0.5 and a distance volume of 0.2 the factor is 0.5 + 0.1 = 0.6.
        volume *= (1.0f - level) + level * m_DistanceVolume;
    }
    float pan = std::min(std::max((1.0f - level) * m_Pan + level * pan3D, -1.0f), 1.0f);
    // Panning lowers the far side and does not boost the near one: 0 leaves both at full volume,
    // 0.5 gives left 0.5 and right 1.
    result.left = volume * std::min(1.0f, 1.0f - pan);
    result.right = volume * std::min(1.0f, 1.0f + pan);
    float pitch = m_Group->EffectivePitch() * ((1.0f - level) + level * doppler);
    // A 22050 Hz source on a 44100 Hz mixer at pitch 1 steps 0.5, so each source frame covers two
    // output frames.
    result.step = double(m_Frequency) * pitch / double(m_System->m_SampleRate);
    return result;
}

// Moves a whole run of output frames in one step, so an unheard channel keeps time without
// decoding anything.
bool Channel::AdvanceSilently(double frames, int64_t endFrame, int64_t loopStart, bool looping)
{
    m_Position += frames;
    if (m_Position < double(endFrame))
        return true;
    if (!looping)
    {
        End();
        return false;
    }
    double span = double(endFrame - loopStart);
    // The remainder matters because one block can pass a short loop several times. With loop start
    // 40 and end 100, position 240 overshoots by 140; 140 mod 60 is 20, so it lands on 60. Mix
    // keeps endFrame above loopStart when looping, so the divisor is not zero.
    m_Position = double(loopStart) + std::fmod(m_Position - double(endFrame), span);
    return true;
}

void Channel::Mix(float* out, unsigned int length, int outputChannels, uint64_t blockStartTick, bool audible)
{
    if (!IsRunning())
        return;
    // Set before the pause test, so a stream created paused becomes ready for seeking too.
    m_Buffered = true;
    if (m_Paused || m_Group->EffectivePaused())
        return;
    if (m_Unit != nullptr)
    {
        MixUnit(out, length, outputChannels, blockStartTick, audible);
        return;
    }
    // A stream still arriving reads on before it would run out of what it has.
    if (m_Sound->m_Growing && m_Position + 2.0 * double(length) >= double(m_Sound->m_Format.frames))
        GrowStream();
    // Taken after GrowStream, so that the length below reflects any bytes just added.
    const Sound& sound = *m_Sound;
    int channels = sound.m_Format.channels;
    int64_t frames = sound.m_Format.frames;
    if (channels <= 0 || frames <= 0)
    {
        End();
        return;
    }
    Span span = PlayedSpan(blockStartTick, length);
    if (span.first >= span.last)
    {
        ApplySpanStop(span.stop);
        return;
    }
    Gains gains = CurrentGains();
    bool looping = m_LoopMode == FMOD_LOOP_NORMAL;
    // Loop points are clamped into the sound, and a loop end before its start shrinks to a
    // one-frame loop. m_LoopEnd is the last frame played, hence the 1 added for the exclusive
    // endFrame.
    int64_t loopStart = std::min<int64_t>(sound.m_LoopStart, frames - 1);
    int64_t loopEnd = std::min<int64_t>(std::max<int64_t>(sound.m_LoopEnd, loopStart), frames - 1);
    int64_t endFrame = looping ? loopEnd + 1 : frames;
    unsigned int count = span.last - span.first;
    bool running = true;
    // Zero gain on both sides is treated like an unheard channel: time passes, but nothing is
    // decoded or added.
    if (!audible || (gains.left == 0.0f && gains.right == 0.0f))
        running = AdvanceSilently(gains.step * count, endFrame, loopStart, looping);
    else if (!sound.IsDecodedPerChannel() && channels <= 2)
        running = MixResident(out + size_t(span.first) * size_t(outputChannels), count, outputChannels, gains, endFrame, loopStart,
                              looping);
    else
        running = MixDecoded(out + size_t(span.first) * size_t(outputChannels), count, outputChannels, gains, endFrame, loopStart,
                             looping);
    // If the sound ran out first, a pause falling later in the block must not be applied to the
    // ended channel.
    if (running)
        ApplySpanStop(span.stop);
}

void Channel::MixUnit(float* out, unsigned int length, int outputChannels, uint64_t blockStartTick, bool audible)
{
    Span span = PlayedSpan(blockStartTick, length);
    // A unit still waiting for its start tick, or stopped by the delays at once, is not called for
    // this block.
    if (span.first >= span.last)
    {
        ApplySpanStop(span.stop);
        return;
    }
    // The unit runs on silence every block, heard or not, as it would in the graph.
    size_t floats = size_t(length) * size_t(outputChannels);
    // The buffers grow and are not shrunk, so blocks of steady size allocate once.
    if (m_UnitInput.size() < floats)
    {
        m_UnitInput.assign(floats, 0.0f);
        m_UnitOutput.assign(floats, 0.0f);
    }
    // Cleared each time because a bypassed or inactive unit, or one without a read callback,
    // writes nothing; the last block would otherwise be heard again.
    std::fill(m_UnitOutput.begin(), m_UnitOutput.begin() + long(floats), 0.0f);
    const FMOD_DSP_DESCRIPTION& description = m_Unit->m_Description;
    // The unit processes the full block even when the span covers part of it; the span only picks
    // which frames are added to `out`.
    if (!m_Unit->m_Bypass && m_Unit->m_Active && description.read != nullptr)
        description.read(&m_Unit->m_State, m_UnitInput.data(), m_UnitOutput.data(), length, outputChannels, outputChannels);
    Gains gains = CurrentGains();
    if (audible)
        for (unsigned int t = span.first; t < span.last; ++t)
        {
            float* frame = out + size_t(t) * size_t(outputChannels);
            const float* played = m_UnitOutput.data() + size_t(t) * size_t(outputChannels);
            // Samples are added, since other channels may share `out`. Output channels past the
            // second receive nothing from a unit.
            frame[0] += played[0] * gains.left;
            if (outputChannels > 1)
                frame[1] += played[1] * gains.right;
        }
    ApplySpanStop(span.stop);
}

bool Channel::MixResident(float* out, unsigned int count, int outputChannels, const Gains& gains, int64_t endFrame,
                          int64_t loopStart, bool looping)
{
    // The common case kept tight: a decoded mono or stereo sample read in place.
    const float* data = m_Sound->m_PCM.Data();
    const bool stereo = m_Sound->m_Format.channels == 2;
    // The position is worked on in a local and must be written back on both ways out of the loop.
    double position = m_Position;
    for (unsigned int t = 0; t < count; ++t)
    {
        int64_t index = static_cast<int64_t>(position);
        float fraction = static_cast<float>(position - double(index));
        // The neighbour for interpolation: past the last frame a loop blends into its start, and a
        // one-shot holds the last frame. At position 10.25 the result is three quarters of frame
        // 10 and one quarter of frame 11.
        int64_t following = index + 1 < endFrame ? index + 1 : (looping ? loopStart : index);
        float* frame = out + size_t(t) * size_t(outputChannels);
        if (stereo)
        {
            float left = data[index * 2];
            float right = data[index * 2 + 1];
            if (fraction != 0.0f)
            {
                left += (data[following * 2] - left) * fraction;
                right += (data[following * 2 + 1] - right) * fraction;
            }
            frame[0] += left * gains.left;
            frame[1] += right * gains.right;
        }
        else
        {
            float value = data[index];
            if (fraction != 0.0f)
                value += (data[following] - value) * fraction;
            frame[0] += value * gains.left;
            frame[1] += value * gains.right;
        }
        position += gains.step;
        if (position >= double(endFrame))
        {
            if (!looping)
            {
                m_Position = position;
                End();
                return false;
            }
            // The overshoot is carried into the loop, fraction included, so the pitch does not
            // jitter at the seam.
            position = double(loopStart) + std::fmod(position - double(endFrame), double(endFrame - loopStart));
        }
    }
    m_Position = position;
    return true;
}

bool Channel::MixDecoded(float* out, unsigned int count, int outputChannels, const Gains& gains, int64_t endFrame,
                         int64_t loopStart, bool looping)
{
    int channels = m_Sound->m_Format.channels;
    // The frame buffers are fixed, so the sound's channel count must not exceed
    // kMaxSourceChannels.
    float current[kMaxSourceChannels];
    float next[kMaxSourceChannels];
    const float channelGains[2] = {gains.left, gains.right};
    for (unsigned int t = 0; t < count; ++t)
    {
        int64_t index = static_cast<int64_t>(m_Position);
        float fraction = static_cast<float>(m_Position - double(index));
        int64_t following = index + 1 < endFrame ? index + 1 : (looping ? loopStart : index);
        // No current frame means the stream is over or failed; the channel ends here and the rest
        // of the block gets nothing from it.
        if (!FrameAt(index, current))
        {
            End();
            return false;
        }
        // On a whole position the neighbour is not fetched, which spares a needless decode. If
        // fetching fails, the current frame stands in for it, so a missing neighbour does not end
        // the channel.
        if (fraction == 0.0f || !FrameAt(following, next))
            std::memcpy(next, current, sizeof(float) * size_t(channels));
        float* frame = out + size_t(t) * size_t(outputChannels);
        for (int c = 0; c < channels; ++c)
        {
            float value = current[c] + (next[c] - current[c]) * fraction;
            if (channels == 1)
            {
                frame[0] += value * channelGains[0];
                frame[1] += value * channelGains[1];
            }
            else
            {
                // Even source channels go left and odd ones right, added at full level: of six
                // channels, 0, 2 and 4 reach the left output and 1, 3 and 5 the right.
                frame[c % 2] += value * channelGains[c % 2];
            }
        }
        m_Position += gains.step;
        if (m_Position >= double(endFrame))
        {
            if (!looping)
            {
                End();
                return false;
            }
            m_Position = double(loopStart) + std::fmod(m_Position - double(endFrame), double(endFrame - loopStart));
        }
    }
    return true;
}
}  // namespace FMOD
