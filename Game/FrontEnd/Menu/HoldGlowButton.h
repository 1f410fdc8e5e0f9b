#pragma once

// A button that must be held: pressed, its looping tone swells and its glow takes stronger
// colours; released, the tone fades. When the tone's volume reaches 0.7 (about 5.4 s held from
// silence) the button completes once: its hint goes, its completion object and sound show, and
// from then on presses and releases change nothing while the glow keeps cycling.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct AudioSource;
}

namespace OrvexEngine::UI
{
struct Graphic;
}

namespace Game
{
struct HoldGlowButton : OrvexEngine::MonoBehaviour
{
    static constexpr char kPaletteRoutine[] = "CycleGlow";
    static constexpr char kCompletionRoutine[] = "PlayCompletion";
    static constexpr float kCompletionVolume = 0.7f;

    OrvexEngine::Color targetColour;
    OrvexEngine::Color currentColour;
    OrvexEngine::UI::Graphic* glow;
    bool glowing;
    bool pressed;
    bool completed;
    float colourRate;
    float colourInterval;
    float completedInterval;
    float volume;
    float pitch;
    float volumeTarget;
    float pitchTarget;
    float pressedAlphaMin;
    float pressedAlphaMax;
    float releasedAlphaMin;
    float releasedAlphaMax;
    float alphaMin;
    float alphaMax;
    OrvexEngine::AudioSource* tone;
    OrvexEngine::AudioSource* completionSound;
    OrvexEngine::Component* hintObject;
    OrvexEngine::Component* completionObject;
    System::Collections::Generic::List<OrvexEngine::Color>* palette;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void Begin();
    void Press();
    void Release();
    void Update();
    System::Collections::IEnumerator* CycleGlow();
    System::Collections::IEnumerator* PlayCompletion();

private:
    XELCOR_ITERATOR static xelcor::Iterator CycleGlowSteps(HoldGlowButton* button);
    XELCOR_ITERATOR static xelcor::Iterator CompletionSteps(HoldGlowButton* button);
    void Complete();
};
}
