/*
 * Keeps sound in step with frames: Begin stops the output, then MixOneFrame turns each frame's
 * time into whole mixer blocks; the capture pair needs no Begin.
 */
#include "Tests/Game/FrameLockedSound.h"

#include "Platform/FMOD/FMODSystem.h"
#include "Platform/FMOD/FMODTesting.h"
#include "Runtime/Audio/AudioManager.h"

namespace
{
constexpr double kFrameSeconds = 1.0 / 60.0;

FMOD::System* SoundSystem()
{
    // Looked up afresh on each call, so no pointer to the system is held between frames.
    AudioManager* manager = FindAudioManager();
    return manager != nullptr ? manager->GetFMODSystem() : nullptr;
}
}  // namespace

bool FrameLockedSound::Begin()
{
    FMOD::System* system = SoundSystem();
    if (system == nullptr)
        return false;
    FMOD::Test_StopOutput(system);
    m_Begun = true;
    return true;
}

void FrameLockedSound::MixOneFrame()
{
    FMOD::System* system = m_Begun ? SoundSystem() : nullptr;
    if (system == nullptr)
        return;
    int rate = 0;
    unsigned int block = 0;
    system->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    system->getDSPBufferSize(&block, nullptr);
    if (rate <= 0 || block == 0)
        return;
    // At 48000 Hz a frame owes 800 samples: with 1024-sample blocks the first frame mixes none,
    // the second has 1600, mixes one and carries 576, so the sound doesn't fall steadily behind.
    m_SamplesOwed += double(rate) * kFrameSeconds;
    const int blocks = int(m_SamplesOwed / double(block));
    m_SamplesOwed -= double(blocks) * double(block);
    FMOD::Test_MixBlocks(system, blocks);
}

bool FrameLockedSound::BeginCapture()
{
    FMOD::System* system = SoundSystem();
    if (system == nullptr)
        return false;
    FMOD::Test_BeginCapture(system);
    return true;
}

std::vector<float> FrameLockedSound::TakeCapture(int* sampleRate)
{
    FMOD::System* system = SoundSystem();
    // Zeroed first, so the caller reads a rate of 0 when no system runs.
    if (sampleRate != nullptr)
        *sampleRate = 0;
    if (system == nullptr)
        return {};
    if (sampleRate != nullptr)
        system->getSoftwareFormat(sampleRate, nullptr, nullptr, nullptr, nullptr, nullptr);
    return FMOD::Test_TakeCapture(system);
}
