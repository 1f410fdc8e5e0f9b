#pragma once

// A looping tone coupled with a glowing image: pressed, the tone's volume and pitch and the glow's
// alpha rise toward their pressed targets; released, they sink. While the game data's menu-return
// flag is set the fast ramp presses itself. When the volume first reaches the threshold the ramp
// completes, opens the title's menu and stays at its pressed level, ignoring presses and releases
// from then on. A second routine picks the glow's colour from the palette.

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

struct ToneRamp : OrvexEngine::MonoBehaviour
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
