/*
 * Runs a behaviour's audio method on FMOD's mixer thread. Init, on the main thread, publishes the
 * method, instance ID and managed object through atomics and creates a bypassed unit that carries
 * the filter as its user data. For each block, ReadCallback recovers the filter from that user
 * data and Process copies input to output, then replaces the output with the script's result if
 * the script can run. Cleanup releases the unit, while ForgetDSP only drops the pointers.
 */
#include "Runtime/Audio/Effects/AudioCustomFilter.h"

#include <algorithm>
#include <cstring>

#include "Platform/FMOD/FMOD.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Effects/AudioScriptBufferManager.h"
#include "Runtime/Audio/Kit/AudioThreadAttach.h"
#include "Runtime/Audio/Kit/FMODCallCheck.h"
#include "Runtime/CoreServices/Threads/CurrentThread.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingArguments.h"
#include "Runtime/Mono/ScriptingExceptions.h"

namespace
{
const char* const kCustomFilterPath = "Runtime/Audio/AudioCustomFilter";

// The block as it came in, as far as the output holds it.
void PassThrough(const float* input, float* output, unsigned int length, int inputChannels, int outputChannels)
{
    if (input == output || inputChannels <= 0 || outputChannels <= 0)
        return;
    // The smaller channel count bounds the copy; in the branch that uses this figure the two
    // counts are equal.
    size_t floats = size_t(length) * size_t(std::min(inputChannels, outputChannels));
    if (inputChannels == outputChannels)
        std::memcpy(output, input, floats * sizeof(float));
    else
        for (unsigned int frame = 0; frame < length; ++frame)
            for (int channel = 0; channel < outputChannels; ++channel)
                output[size_t(frame) * size_t(outputChannels) + size_t(channel)] =
                    channel < inputChannels ? input[size_t(frame) * size_t(inputChannels) + size_t(channel)] : 0.0f;
}

}  // namespace

AudioCustomFilter* FilterOfUnit(FMOD::DSP* dsp)
{
    void* userData = nullptr;
    if (dsp == nullptr || dsp->getUserData(&userData) != FMOD_OK || userData == nullptr)
        return nullptr;
    // Other units keep different types behind their user data, so the cast is made only when the
    // read callback proves that a filter created the unit.
    FMOD_DSP_DESCRIPTION& description = dsp->m_Description;
    return description.read == &AudioCustomFilter::ReadCallback ? static_cast<AudioCustomFilter*>(userData) : nullptr;
}

AudioCustomFilter::AudioCustomFilter(MonoBehaviour* behaviour) : m_Behaviour(behaviour)
{
    Init();
}

AudioCustomFilter::~AudioCustomFilter()
{
    Cleanup();
}

// Can be called again: it republishes the behaviour but keeps an existing unit. When audio is
// unavailable it leaves m_DSP null, and GetOrCreateDSP tries again on its next call.
void AudioCustomFilter::Init()
{
    AudioManager* manager = FindAudioManager();
    if (manager == nullptr || manager->IsAudioDisabled() || manager->GetFMODSystem() == nullptr)
        return;
    // The arrays the callback lends are made here, on the main thread, before any block runs.
    manager->GetScriptBufferManager();
    PublishBehaviourState();
    if (m_DSP == nullptr)
    {
        FMOD_DSP_DESCRIPTION description;
        std::memset(&description, 0, sizeof(description));
        description.read = &AudioCustomFilter::ReadCallback;
        description.userdata = this;
        FMOD::DSP* unit = nullptr;
        if (ORVEX_FMOD_CHECK(kCustomFilterPath, "GetAudioManager().GetFMODSystem()->createDSP(&dspdesc, &m_DSP)",
                             manager->GetFMODSystem()->createDSP(&description, &unit)) == FMOD_OK)
        {
            m_DSP = unit;
            m_DSP->setBypass(true);
        }
    }
    // A plain field, unlike the atomics: Process reads it only after seeing m_Enabled true, so it
    // must be set before the filter is enabled.
    m_Domain = ScriptingGetCurrentDomain();
}

void AudioCustomFilter::PublishBehaviourState()
{
    if (m_Behaviour == nullptr)
        return;
    m_Method.store(m_Behaviour->GetMethod(kScriptMethodOnAudioFilterRead).GetMethod(), std::memory_order_release);
    m_InstanceID.store(m_Behaviour->GetInstanceID(), std::memory_order_relaxed);
    // Stored last because Process loads it first: a mixer block that sees this instance also sees
    // the method and ID stored before it.
    m_Instance.store(m_Behaviour->GetInstance(), std::memory_order_release);
}

FMOD::DSP* AudioCustomFilter::GetOrCreateDSP()
{
    if (m_DSP == nullptr)
        Init();
    return m_DSP;
}

void AudioCustomFilter::Cleanup()
{
    if (m_DSP == nullptr)
        return;
    // The source is told to stop while the unit still exists; releasing first would leave it with
    // a dead unit.
    if (m_PlayingSource != nullptr)
        m_PlayingSource->StopPlayingFilter();
    m_PlayingSource = nullptr;
    ORVEX_FMOD_CHECK(kCustomFilterPath, "m_DSP->release()", m_DSP->release());
    m_DSP = nullptr;
}

void AudioCustomFilter::ForgetDSP()
{
    m_DSP = nullptr;
    m_PlayingSource = nullptr;
    m_Listener = nullptr;
}

FMOD_RESULT AudioCustomFilter::ReadCallback(FMOD_DSP_STATE* state, float* input, float* output, unsigned int length,
                                            int inputChannels, int outputChannels)
{
    void* userData = nullptr;
    if (state == nullptr || reinterpret_cast<FMOD::DSP*>(state->instance)->getUserData(&userData) != FMOD_OK || userData == nullptr)
        return FMOD_OK;
    static_cast<AudioCustomFilter*>(userData)->Process(input, output, length, inputChannels, outputChannels);
    return FMOD_OK;
}

void AudioCustomFilter::Process(float* input, float* output, unsigned int length, int inputChannels, int outputChannels)
{
    // Done before any check, so that each early return below, and a script exception, leaves the
    // unprocessed sound in the output.
    PassThrough(input, output, length, inputChannels, outputChannels);
    ScriptingObjectPtr instance = m_Instance.load(std::memory_order_acquire);
    XelcorMethod* method = m_Method.load(std::memory_order_acquire);
    if (!m_Enabled.load(std::memory_order_acquire) || instance == nullptr || method == nullptr || inputChannels <= 0)
        return;
    AudioScriptBufferManager* buffers = GetPublishedScriptBufferManager();
    if (buffers == nullptr)
        return;
    ScopedMixerThreadAttach attach(m_Domain);
    if (!attach.IsUsable())
        return;
    // Held until the function returns: the array is lent by the shared buffer manager, and another
    // filter could otherwise overwrite it during the script call or the copy back. Being declared
    // after the attachment, the lock is also released before the attachment ends.
    Mutex::AutoLock lock(buffers->GetDSPFilterArrayMutex());
    // Counts floats, not frames: 1024 frames of 2 channels need an array of 2048.
    const int32_t count = int32_t(length) * inputChannels;
    ScriptingArrayPtr array = buffers->GetDSPFilterArray(count);
    if (array == nullptr)
        return;
    float* samples = static_cast<float*>(ScriptingArrayElementAddress(array, 0, sizeof(float)));
    std::memcpy(samples, input, size_t(count) * sizeof(float));
    ScriptingArguments arguments;
    arguments.AddObject(array);
    arguments.AddInt(inputChannels);
    ScriptingExceptionPtr exception = nullptr;
    xelcor_api_runtime_invoke(method, instance, arguments.GetArgumentPointers(), &exception);
    if (exception != nullptr)
    {
        LogScriptingException(exception, m_InstanceID.load(std::memory_order_relaxed), "");
        return;
    }
    // The script wrote as many channels as it was given; a unit with fewer output channels
    // takes only what fits.
    size_t copied = std::min(size_t(count), size_t(length) * size_t(std::max(outputChannels, 0)));
    if (inputChannels == outputChannels)
        std::memcpy(output, samples, copied * sizeof(float));
    else
        PassThrough(samples, output, length, inputChannels, outputChannels);
}
