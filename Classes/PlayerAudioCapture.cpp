/*
 * Records the player's sound through two global callbacks: one starts the capture before the first
 * scene is integrated, the other takes the samples at clean-up and writes the file. They are plain
 * functions, so the path and the started flag they share live in function-local statics.
 */
#include "Classes/PlayerAudioCapture.h"

#include <cstdio>
#include <vector>

#include "Platform/FMOD/FMODSystem.h"
#include "Platform/FMOD/FMODTesting.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"

namespace
{
constexpr int kCaptureBitsPerSample = 16;

std::string& CapturePath()
{
    static std::string path;
    return path;
}

FMOD::System* CapturedSoundSystem()
{
    AudioManager* manager = FindAudioManager();
    return manager != nullptr ? manager->GetFMODSystem() : nullptr;
}

bool& CaptureBegun()
{
    static bool begun = false;
    return begun;
}

// The first scene's objects are about to wake: the global managers, the audio manager among
// them, have loaded, and nothing has played yet.
void BeginPlayerAudioCapture(int, AwakeQueue&, int)
{
    if (CaptureBegun())
        return;
    // Set before the sound system is looked up, so a run without one is not tried again at the
    // next scene, and the writer can tell its two failure reasons apart.
    CaptureBegun() = true;
    if (FMOD::System* system = CapturedSoundSystem())
        FMOD::Test_BeginCapture(system);
}

void WritePlayerAudioCapture()
{
    FMOD::System* system = CapturedSoundSystem();
    if (system == nullptr || !CaptureBegun())
    {
        std::printf("Player: no audio was captured to %s: %s\n", CapturePath().c_str(),
                    CaptureBegun() ? "no sound system runs" : "no scene woke");
        return;
    }
    const std::vector<float> capture = FMOD::Test_TakeCapture(system);
    int rate = 0;
    system->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The samples are interleaved stereo, two floats to a frame: 96000 floats are 48000 frames,
    // one second at 48000 Hz.
    if (FMOD::Test_WriteCaptureWAV(capture, rate, CapturePath(), kCaptureBitsPerSample))
        std::printf("Player: %zu frames of audio at %d Hz written as a 16-bit WAV to %s\n", capture.size() / 2, rate,
                    CapturePath().c_str());
    else
        std::printf("Player: the audio capture could not be written to %s\n", CapturePath().c_str());
    std::fflush(stdout);
}
}  // namespace

void CapturePlayerAudioTo(const std::string& path)
{
    CapturePath() = path;
    // Registered together, since the writer depends on the flag that the first callback sets.
    GetGlobalCallbacks().beforeSceneIntegration.Register(&BeginPlayerAudioCapture);
    GetGlobalCallbacks().playerCleanup.Register(&WritePlayerAudioCapture);
}
