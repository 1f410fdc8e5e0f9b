#pragma once

// An ambient loop that a scene event fades out: from its loop volume down to silence at the
// given speed, then the source stops and its object is hidden. Nothing fades while the music is
// off.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct AmbientLoopFader : OrvexEngine::MonoBehaviour
{
    float fadeSpeed;
    float loopVolume;
    OrvexEngine::AudioSource* loopSource;

    XELCOR_MANAGED_CLASS();

    void FadeOut(float speed);

private:
    XELCOR_ITERATOR static xelcor::Iterator FadeSteps(AmbientLoopFader* fader);
};
}
