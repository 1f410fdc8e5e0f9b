#pragma once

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

private:
    bool m_Begun = false;
    double m_SamplesOwed = 0.0;
};
