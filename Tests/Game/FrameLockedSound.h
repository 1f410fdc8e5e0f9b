#pragma once

#include <vector>

// The sound system's mixing driven by the frames: once begun, its output no longer mixes in real
// time, and each frame's 1/60 s of sound is mixed on the caller after the frame, so what plays
// follows game time however slowly the frames run.
class FrameLockedSound
{
public:
    // Stops the output; false when no sound system runs.
    bool Begin();
    // Mixes the whole blocks that one more frame owes.
    void MixOneFrame();

    // A capture of the master output from now on; false when no sound system runs.
    static bool BeginCapture();
    // The interleaved stereo frames mixed since BeginCapture, and their rate; capturing stops.
    static std::vector<float> TakeCapture(int* sampleRate);

private:
    bool m_Begun = false;
    double m_SamplesOwed = 0.0;
};
