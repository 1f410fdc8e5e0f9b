#pragma once

// A screen's music: one clip of the list drawn when the object wakes, played at the game data's
// music volume (muted while the music is off) once it starts, and stopped when it is disabled.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/AudioClip.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct RandomTrackPlayer : OrvexEngine::MonoBehaviour
{
    System::Collections::Generic::List<OrvexEngine::AudioClip*>* trackClips;
    OrvexEngine::AudioSource* trackSource;
    float trackVolume;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();
    void Start();
    void OnDisable();
};
}
