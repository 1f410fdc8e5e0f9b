#pragma once

// One frame of a music fade: volume and pitch ease together toward their targets, so the music
// speeds up out of silence and slows down into it.

namespace OrvexEngine
{
struct AudioSource;
}

namespace Game
{
void StepVolumeAndPitch(OrvexEngine::AudioSource* source, float volume, float pitch, float rate);
}
