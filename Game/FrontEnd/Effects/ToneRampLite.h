#pragma once

// The rising tone without the full ramp's guards: presses and releases still change its targets
// after completion (only the glow follows them), and the game data's hold flag does not stop it.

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
struct TitleScreenController;

struct ToneRampLite : OrvexEngine::MonoBehaviour
{
    TitleScreenController* sceneLoader;
    bool slowMode;
    bool pressed;
    bool running;
    bool completed;
    OrvexEngine::UI::Graphic* glow;
    OrvexEngine::Color glowColor;
    float colorInterval;
    float rampSpeed;
    float slowSpeed;
    float fastSpeed;
    float pressedAlpha;
    float releasedAlpha;
    float alphaTarget;
    float volumeTarget;
    float pressedVolume;
    float releasedLevel;
    float threshold;
    OrvexEngine::AudioSource* tone;
    System::Collections::Generic::List<OrvexEngine::Color>* palette;
    float pitchSpeed;
    float pitchTarget;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Begin();
    void Press();
    void Release();
    System::Collections::IEnumerator* RampTone();
    System::Collections::IEnumerator* PickGlowColours();
    System::Collections::IEnumerator* PressOnce();
    void Idle() {}
};
}
