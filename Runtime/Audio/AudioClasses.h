#pragma once

// Hands the audio classes (AudioManager, AudioBehaviour, SampleClip, AudioClip) to the class
// registry; runs before RegisterAllClasses.
void RegisterAudioClasses();
