// The behaviour side of script audio filters: the filter lives in the audio module, which the
// behaviour reaches only through IAudio.
#include "Runtime/CoreServices/Modules/IAudio.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/ObjectModel/GameObject.h"

FMOD::DSP* MonoBehaviour::GetOrCreateDSPFromCustomFilter()
{
    IAudio* audio = GetAudioInterface();
    if (audio == nullptr)
        return nullptr;
    if (m_AudioCustomFilter == nullptr)
    {
        // Tested only while there is no filter yet; an existing one is still answered when the
        // game object is inactive.
        if (GetMethod(kScriptMethodOnAudioFilterRead).IsEmpty() || !IsGameObjectActive())
            return nullptr;
        m_AudioCustomFilter = audio->CreateCustomFilter(this);
    }
    return audio->GetOrCreateCustomFilterDSP(m_AudioCustomFilter);
}

FMOD::DSP* MonoBehaviour::GetDSPFromAudioCustomFilter() const
{
    IAudio* audio = GetAudioInterface();
    return audio != nullptr && m_AudioCustomFilter != nullptr ? audio->GetCustomFilterDSP(m_AudioCustomFilter) : nullptr;
}

void MonoBehaviour::SetAudioFilterBypass(bool bypass)
{
    IAudio* audio = GetAudioInterface();
    if (audio == nullptr)
        return;
    // The lookup may create the filter, so setting the bypass can bring it into being. A script
    // without OnAudioFilterRead yields null and nothing changes.
    if (FMOD::DSP* dsp = GetOrCreateDSPFromCustomFilter())
        audio->SetDSPBypass(dsp, bypass);
}

void MonoBehaviour::DestroyAudioCustomFilter()
{
    if (m_AudioCustomFilter == nullptr)
        return;
    if (IAudio* audio = GetAudioInterface())
        audio->DestroyCustomFilter(m_AudioCustomFilter);
    // Cleared whether or not the audio module is there, so a later request starts with a new
    // filter and not a stale pointer.
    m_AudioCustomFilter = nullptr;
}
