#pragma once

// How the menus' sound banks play a source: its game object is shown, then the source plays.
// None of them looks at a mute setting.

namespace OrvexEngine
{
struct AudioSource;
}

namespace Game
{
void ShowAndPlay(OrvexEngine::AudioSource* source);
// The same at a pitch drawn from [0.75, 1.25], so repeated presses do not sound alike.
void ShowAndPlayAtVariedPitch(OrvexEngine::AudioSource* source);
}
