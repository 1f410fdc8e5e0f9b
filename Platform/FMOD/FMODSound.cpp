/*
 * Holds a loaded sound, or a bank that owns subsounds, and answers questions about its format,
 * length, loop and defaults. Loading may run on m_Loader, so calls that depend on the loaded data
 * return FMOD_ERR_NOTREADY until IsReady holds, and release and the destructor wait for that
 * thread. Releasing a bank first stops the channels that play it or its subsounds, then deletes
 * them all together.
 */
#include "Platform/FMOD/FMODSound.h"

#include <algorithm>

#include "Platform/FMOD/FMODChannel.h"
#include "Platform/FMOD/FMODSystem.h"
#include "Platform/FMOD/KitCallLog.h"
#include "Platform/FMOD/KitOutputs.h"

namespace FMOD
{
Sound::Sound(System* system, FMOD_MODE mode) : m_System(system), m_Mode(mode) {}

// Destroying a joinable std::thread ends the program, so the loader is joined first. Subsounds are
// owned by this sound, and empty slots in the list are skipped.
Sound::~Sound()
{
    if (m_Loader.joinable())
        m_Loader.join();
    for (Sound* subsound : m_SubSounds)
        if (subsound != nullptr)
            KitDelete(subsound, FMOD_MEMORY_NORMAL);
}

FMOD_RESULT Sound::release()
{
    FMOD_KIT_ENTER("Sound::release");
    if (m_Parent != nullptr)
        return FMOD_OK;  // a subsound goes with its bank
    // Joined before the system lock is taken: waiting with the lock held would deadlock if the
    // loader needed that lock to finish.
    if (m_Loader.joinable())
        m_Loader.join();
    {
        std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
        // Runs over a copy, so stopping a channel may change the system's list. The parent test
        // catches channels that play a subsound, which is deleted along with this bank.
        for (Channel* channel : std::vector<Channel*>(m_System->m_Channels))
            if (channel->m_Sound == this || channel->m_Sound->m_Parent == this)
                channel->stop();
        m_System->ForgetSound(this);
    }
    KitDelete(this, FMOD_MEMORY_NORMAL);
    return FMOD_OK;
}

FMOD_RESULT Sound::getOpenState(FMOD_OPENSTATE* state, unsigned int* percentbuffered, bool* starving, bool* diskbusy)
{
    FMOD_KIT_ENTER("Sound::getOpenState");
    // Read once, so that the state, the percentage and the disk flag agree even if the loader
    // changes the state meanwhile. The percentage is either 0 or 100, with no steps between.
    int current = m_OpenState.load();
    GiveIfAsked(state, current);
    GiveIfAsked(percentbuffered, current == FMOD_OPENSTATE_READY ? 100u : 0u);
    GiveIfAsked(starving, false);
    GiveIfAsked(diskbusy, current == FMOD_OPENSTATE_LOADING);
    return FMOD_OK;
}

// The count includes slots whose subsound was left out of the bank, so getSubSound can still fail
// for an index below it.
FMOD_RESULT Sound::getNumSubSounds(int* count)
{
    FMOD_KIT_ENTER("Sound::getNumSubSounds");
    if (count == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    if (!IsReady())
        return FMOD_ERR_NOTREADY;
    *count = static_cast<int>(m_SubSounds.size());
    return FMOD_OK;
}

FMOD_RESULT Sound::getSubSound(int index, Sound** subsound)
{
    FMOD_KIT_ENTER("Sound::getSubSound", index);
    if (subsound == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *subsound = nullptr;
    if (!IsReady())
        return FMOD_ERR_NOTREADY;
    // A subsound the bank's inclusion list left out is not there to play.
    if (index < 0 || index >= static_cast<int>(m_SubSounds.size()) || m_SubSounds[size_t(index)] == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *subsound = m_SubSounds[size_t(index)];
    return FMOD_OK;
}

FMOD_RESULT Sound::setUserData(void* userdata)
{
    FMOD_KIT_ENTER("Sound::setUserData", userdata);
    m_UserData = userdata;
    return FMOD_OK;
}

FMOD_RESULT Sound::getUserData(void** userdata)
{
    FMOD_KIT_ENTER("Sound::getUserData");
    if (userdata == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *userdata = m_UserData;
    return FMOD_OK;
}

FMOD_RESULT Sound::setLoopPoints(unsigned int loopstart, FMOD_TIMEUNIT startunit, unsigned int loopend, FMOD_TIMEUNIT endunit)
{
    FMOD_KIT_ENTER("Sound::setLoopPoints", loopstart, startunit, loopend, endunit);
    if (startunit != FMOD_TIMEUNIT_PCM || endunit != FMOD_TIMEUNIT_PCM)
        return FMOD_ERR_INVALID_PARAM;
    if (!IsReady())
        return FMOD_ERR_NOTREADY;
    // The end point is the last frame of the loop, not one past it: with 1000 frames, 0 to 999 is
    // accepted and an end of 1000 is refused. While the frame count is 0 there is no upper limit
    // to check.
    if (loopstart >= loopend || (m_Format.frames > 0 && loopend >= m_Format.frames))
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    m_LoopStart = loopstart;
    m_LoopEnd = loopend;
    return FMOD_OK;
}

FMOD_RESULT Sound::getLoopPoints(unsigned int* loopstart, FMOD_TIMEUNIT, unsigned int* loopend, FMOD_TIMEUNIT)
{
    FMOD_KIT_ENTER("Sound::getLoopPoints");
    GiveIfAsked(loopstart, m_LoopStart);
    GiveIfAsked(loopend, m_LoopEnd);
    return FMOD_OK;
}

FMOD_RESULT Sound::getLength(unsigned int* length, FMOD_TIMEUNIT unit)
{
    FMOD_KIT_ENTER("Sound::getLength", unit);
    if (length == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    if (!IsReady())
        return FMOD_ERR_NOTREADY;
    // Held in 64 bits because the millisecond product can pass the 32-bit range: 5,000,000 frames
    // times 1000 is 5,000,000,000, which at a rate of 48000 gives 104166 ms, rounded down. A rate
    // of 0 gives a length of 0 and avoids the division.
    int64_t frames = m_Format.frames;
    if (unit == FMOD_TIMEUNIT_PCM)
        *length = static_cast<unsigned int>(frames);
    else if (unit == FMOD_TIMEUNIT_MS)
        *length = m_Format.rate > 0 ? static_cast<unsigned int>(frames * 1000 / m_Format.rate) : 0;
    else if (unit == FMOD_TIMEUNIT_PCMBYTES)
        *length = static_cast<unsigned int>(frames * m_Format.channels * 2);
    else
        return FMOD_ERR_INVALID_PARAM;
    return FMOD_OK;
}

FMOD_RESULT Sound::getDefaults(float* frequency, float* volume, float* pan, int* priority)
{
    FMOD_KIT_ENTER("Sound::getDefaults");
    GiveIfAsked(frequency, m_DefaultFrequency);
    GiveIfAsked(volume, m_DefaultVolume);
    GiveIfAsked(pan, m_DefaultPan);
    GiveIfAsked(priority, m_DefaultPriority);
    return FMOD_OK;
}

FMOD_RESULT Sound::setDefaults(float frequency, float volume, float pan, int priority)
{
    FMOD_KIT_ENTER("Sound::setDefaults", frequency, volume, pan, priority);
    // The negated comparisons also refuse NaN. Everything is checked before the first store, so a
    // refused call leaves all four defaults as they were.
    if (!(frequency > 0.0f) || !(volume >= 0.0f) || !(pan >= -1.0f && pan <= 1.0f) || priority < 0 || priority > 256)
        return FMOD_ERR_INVALID_PARAM;
    m_DefaultFrequency = frequency;
    m_DefaultVolume = volume;
    m_DefaultPan = pan;
    m_DefaultPriority = priority;
    return FMOD_OK;
}

FMOD_RESULT Sound::getFormat(FMOD_SOUND_TYPE* type, FMOD_SOUND_FORMAT* format, int* channels, int* bits)
{
    FMOD_KIT_ENTER("Sound::getFormat");
    GiveIfAsked(type, m_Type);
    GiveIfAsked(format, FMOD_SOUND_FORMAT_PCMFLOAT);
    GiveIfAsked(channels, m_Format.channels);
    GiveIfAsked(bits, 32);
    return FMOD_OK;
}

FMOD_RESULT Sound::getMode(FMOD_MODE* mode)
{
    FMOD_KIT_ENTER("Sound::getMode");
    if (mode == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *mode = m_Mode;
    return FMOD_OK;
}

FMOD_RESULT Sound::setMode(FMOD_MODE mode)
{
    FMOD_KIT_ENTER("Sound::setMode", mode);
    constexpr FMOD_MODE kChangeable = FMOD_LOOP_OFF | FMOD_LOOP_NORMAL | FMOD_LOOP_BIDI | FMOD_2D | FMOD_3D;
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    // Replaces the loop and 2D/3D flags as a set and keeps the other bits from creation. Passing
    // only FMOD_LOOP_NORMAL therefore also clears FMOD_2D and FMOD_3D, so callers should pass the
    // whole set they want.
    m_Mode = (m_Mode & ~kChangeable) | (mode & kChangeable);
    return FMOD_OK;
}

FMOD_RESULT Sound::getSystemObject(System** system)
{
    if (system == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *system = m_System;
    return FMOD_OK;
}
}  // namespace FMOD
