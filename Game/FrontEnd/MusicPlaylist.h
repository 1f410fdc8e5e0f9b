#pragma once

// Plays a list of sources one after the other, switching an eighth of a second before each
// track ends. The first playlist survives scene loads; one met in a later scene destroys its
// game object (and still starts its own list as it goes).

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/AudioClip.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct MusicPlaylist : OrvexEngine::MonoBehaviour
{
    static MusicPlaylist* instance;

    System::Collections::Generic::List<OrvexEngine::AudioClip*>* clips;
    System::Collections::Generic::List<OrvexEngine::AudioSource*>* tracks;
    int32_t trackIndex;

    XELCOR_MANAGED_CLASS();

    void _ctor() { clips = System::Collections::Generic::List<OrvexEngine::AudioClip*>::New(); }
    // Starts on the track after index 1: track 0 of two, track 2 of three or more.
    void Start();
    void Advance();
    void PlayCurrent();
};
}
