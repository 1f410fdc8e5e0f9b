#pragma once

#include <cstdint>

#include "Platform/FMOD/FMODTypes.h"
#include "Runtime/Audio/Effects/AudioEffectDefinition.h"

// What every instance of one effect definition shares: the kit's unit description whose
// callbacks are the adapter's, and a private copy of the definition (its parameter array and
// texts copied too), so that the plug-in's own records may go away. Reference counted; the
// last release frees the copies. Made and released on the main thread.
struct AudioEffectDescription
{
    FMOD_DSP_DESCRIPTION fmod;
    AudioEffectDefinition definition;
    int32_t referenceCount;
};

// The adapter's seven callbacks, given to every description.
struct AudioEffectAdapterCallbacks
{
    FMOD_DSP_CREATECALLBACK create;
    FMOD_DSP_RELEASECALLBACK release;
    FMOD_DSP_RESETCALLBACK reset;
    FMOD_DSP_READCALLBACK read;
    FMOD_DSP_SETPOSITIONCALLBACK setPosition;
    FMOD_DSP_SETPARAMCALLBACK setParameter;
    FMOD_DSP_GETPARAMCALLBACK getParameter;
};

// Reference count 1; null when memory runs out.
AudioEffectDescription* CreateAudioEffectDescription(const AudioEffectDefinition& definition,
                                                     const AudioEffectAdapterCallbacks& callbacks);
void RetainAudioEffectDescription(AudioEffectDescription* description);
void ReleaseAudioEffectDescription(AudioEffectDescription* description);
