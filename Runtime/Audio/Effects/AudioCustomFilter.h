#pragma once

#include <atomic>

#include "Platform/FMOD/FMODTypes.h"
#include "Runtime/Audio/Effects/AudioFilterPlayer.h"
#include "Runtime/Mono/ScriptingWrappers.h"

namespace FMOD
{
class DSP;
}
class MonoBehaviour;
class AudioListener;

// The unit through which a script behaviour with OnAudioFilterRead processes sound: its read
// callback lends the script the block as a managed float array and copies the script's result
// back. The unit is placed by the source or the listener on the same game object, in one place
// at a time. Made, placed, bypassed and released on the main thread; the callback runs on the
// mixer thread and reads only what the main thread published for it.
class AudioCustomFilter
{
public:
    explicit AudioCustomFilter(MonoBehaviour* behaviour);
    virtual ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    void Init();
    FMOD::DSP* GetOrCreateDSP();
    FMOD::DSP* GetDSP() const { return m_DSP; }
    void Cleanup();
    // The sound system is closing and takes every unit with it: the filter forgets its unit
    // (and where it was placed) so that nothing uses it afterwards.
    void ForgetDSP();

    MonoBehaviour* GetBehaviour() const { return m_Behaviour; }
    AudioFilterPlayer* GetPlayingSource() const { return m_PlayingSource; }
    void SetPlayingSource(AudioFilterPlayer* source) { m_PlayingSource = source; }
    AudioListener* GetListener() const { return m_Listener; }
    void SetListener(AudioListener* listener) { m_Listener = listener; }
    bool& SavedBypassState() { return m_SavedBypassState; }
    // What the mixer thread sees of the behaviour: its enabled state (set with the bypass), its
    // method and its managed object, published from the main thread.
    void SetEnabledForMixer(bool enabled) { m_Enabled.store(enabled, std::memory_order_release); }
    void PublishBehaviourState();

    static FMOD_RESULT ReadCallback(FMOD_DSP_STATE* state, float* input, float* output, unsigned int length, int inputChannels,
                                    int outputChannels);

private:
    void Process(float* input, float* output, unsigned int length, int inputChannels, int outputChannels);

    ScriptingDomainPtr m_Domain = nullptr;
    FMOD::DSP* m_DSP = nullptr;
    MonoBehaviour* m_Behaviour;
    bool m_SavedBypassState = false;
    AudioFilterPlayer* m_PlayingSource = nullptr;
    AudioListener* m_Listener = nullptr;
    std::atomic<bool> m_Enabled{false};
    // The behaviour's method and managed object as the main thread last published them: the
    // mixer thread never creates a wrapper or reads the behaviour's own fields.
    std::atomic<ScriptingObjectPtr> m_Instance{nullptr};
    std::atomic<XelcorMethod*> m_Method{nullptr};
    std::atomic<int32_t> m_InstanceID{0};
};

// The filter a unit was made for; null for any other unit.
AudioCustomFilter* FilterOfUnit(FMOD::DSP* dsp);
