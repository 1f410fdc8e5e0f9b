#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/FMOD/FMOD.h"
#include "Platform/FMOD/FMODTesting.h"
#include "Runtime/Audio/AudioManager.h"
#include "Tests/Support/TemporaryFolder.h"

class AudioClip;

// A fresh audio manager per test, installed in its manager slot, its kit pumped by the test.
class AudioTest : public testing::Test
{
protected:
    AudioTest();
    ~AudioTest() override;

    // Produces the manager with its Reset values, lets `configure` change its stored settings,
    // then loads it as the global-manager load does.
    AudioManager* LoadManager(const std::function<void(AudioManager&)>& configure = nullptr);
    // Stops the kit's own output so that only Render mixes.
    void PumpOnly();
    std::vector<float> Render(int64_t frames);
    AudioClip* NewClip();
    void DestroyManager();
    void UpdateAudio(int frames = 1);

    std::string WriteToneWav(const std::string& name, int channels, double seconds, float amplitude, int rate = 44100);
    // A resource file: `lead` bytes of other data, then a bank of the given files' bytes.
    std::string WriteBankFile(const std::string& name, const std::vector<std::string>& soundFiles, size_t lead = 0);
    void WaitUntilOpened(FMOD::Sound* sound);

    TemporaryFolder m_Folder;
    AudioManager* m_Manager = nullptr;
    std::vector<Object*> m_Clips;
};

struct ScopedKitCallLog
{
    ScopedKitCallLog()
    {
        FMOD::KitCallLog::Clear();
        FMOD::KitCallLog::Enable(true);
    }
    ~ScopedKitCallLog()
    {
        FMOD::KitCallLog::Enable(false);
        FMOD::KitCallLog::Clear();
        FMOD::KitCallLog::ClearInjectedFailures();
    }
    std::vector<std::string> Entries() const { return FMOD::KitCallLog::Entries(); }
    // The entries whose operation starts with `prefix`.
    std::vector<std::string> EntriesOf(const std::string& prefix) const;
};
