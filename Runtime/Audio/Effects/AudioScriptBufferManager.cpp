/*
 * Keeps two managed float arrays ready for script audio callbacks, one for filter blocks and one
 * for PCM reads. Init sizes and publishes them under both mutexes; the getters then lend the kept
 * array or build a fresh one for an unusual length. The getters take no lock themselves, so a
 * caller holds the matching mutex while it uses the array.
 */
#include "Runtime/Audio/Effects/AudioScriptBufferManager.h"

#include <algorithm>
#include <cstring>

#include "Platform/FMOD/FMOD.h"

ScriptingClassPtr GetAudioFloatClass()
{
    ScriptingImagePtr corlib = ScriptingGetCorlibImage();
    return corlib != nullptr ? ScriptingClassFromName(corlib, "System", "Single") : nullptr;
}

namespace
{
ScriptingArrayPtr NewFloatArray(int32_t count)
{
    ScriptingClassPtr single = GetAudioFloatClass();
    return single != nullptr && count >= 0 ? ScriptingArrayNew(single, sizeof(float), uintptr_t(count)) : nullptr;
}
}  // namespace

bool AudioScriptBufferManager::Init(FMOD::System& system)
{
    Mutex::AutoLock filterLock(m_DSPFilterArrayMutex);
    Mutex::AutoLock readLock(m_PCMReadArrayMutex);
    if (m_DSPFilterArray != nullptr)
        return true;
    unsigned int bufferLength = 0;
    system.getDSPBufferSize(&bufferLength, nullptr);
    int outputChannels = 0;
    int maxInputChannels = 0;
    system.getSoftwareFormat(nullptr, nullptr, &outputChannels, &maxInputChannels, nullptr, nullptr);
    // Sized for the wider of output and input: 1024 frames with 2 outputs and 6 inputs give 6144
    // floats.
    int32_t filterLength = int32_t(bufferLength) * std::max(outputChannels, maxInputChannels);
    ScriptingArrayPtr pcm = NewFloatArray(kPCMReadArrayLength);
    ScriptingArrayPtr filter = NewFloatArray(filterLength);
    // Members are set once both arrays exist, so a failed Init can be tried again and a non-null
    // filter array means both are ready.
    if (pcm == nullptr || filter == nullptr)
        return false;
    m_PCMReadArray = pcm;
    m_PCMReadArrayGCHandle = ScriptingGCHandleNew(pcm);
    m_PCMReadArrayLength = kPCMReadArrayLength;
    m_DSPFilterArray = filter;
    m_DSPFilterArrayGCHandle = ScriptingGCHandleNew(filter);
    m_DSPFilterArrayLength = filterLength;
    return true;
}

ScriptingArrayPtr AudioScriptBufferManager::ArrayOfLength(ScriptingArrayPtr kept, int32_t keptLength, int32_t count)
{
    if (count == keptLength)
        return kept;
    ScriptingArrayPtr fresh = NewFloatArray(count);
    if (fresh != nullptr && kept != nullptr)
    {
        // Copies the shorter length. From a kept 4096, a count of 1000 takes 1000 values, while
        // 6000 takes 4096 and leaves the last 1904 at zero.
        int32_t copied = std::min(count, keptLength);
        std::memcpy(ScriptingArrayElementAddress(fresh, 0, sizeof(float)), ScriptingArrayElementAddress(kept, 0, sizeof(float)),
                    size_t(copied) * sizeof(float));
    }
    return fresh;
}

ScriptingArrayPtr AudioScriptBufferManager::GetDSPFilterArray(int32_t count)
{
    return ArrayOfLength(m_DSPFilterArray, m_DSPFilterArrayLength, count);
}

ScriptingArrayPtr AudioScriptBufferManager::GetPCMReadArray(int32_t count)
{
    return ArrayOfLength(m_PCMReadArray, m_PCMReadArrayLength, count);
}
