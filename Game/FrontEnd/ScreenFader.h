#pragma once

// Covers the screen in a colour and uncovers it again through a full-screen UI image. Each fade
// shows its colour at once (transparent, or opaque for a fade from the colour), waits
// `startDelay`, then steps the overlay's alpha once a frame toward its target. A new fade does
// not stop a running one.
//
// A fade to the colour ends opaque and, while a level is in play, tells the level's controller
// (the level or cutscene controller on the game-controller-tagged object) through its
// fadeComplete flag: the controller waits for it before it leaves the scene. While the title's
// scene change is asked for, it tells the title screen (on the object tagged and named as the
// start screen) through its transitionDone flag, which the title's held load waits for.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine::UI
{
struct Graphic;
}

namespace Game
{
struct ScreenFader : OrvexEngine::MonoBehaviour
{
    OrvexEngine::UI::Graphic* overlay;
    float targetAlpha;
    float fadeSpeed;
    float startDelay;
    bool toClear;
    float currentAlpha;
    OrvexEngine::Color fadeColor;

    XELCOR_MANAGED_CLASS();

    // From the alpha the last fade left, at rate 2.
    void FadeToColor(float r, float g, float b);
    // From alpha 0, at rate 8.
    void FadeToColorFast(float r, float g, float b);
    void FadeFromColor(float r, float g, float b);
    System::Collections::IEnumerator* DelayedFade();
    System::Collections::IEnumerator* FadeIntoColor();
    System::Collections::IEnumerator* FadeToClear();

private:
    void BeginFade(float r, float g, float b, float shownAlpha, float target, float speed, bool clearing);
    void ShowAlpha(float alpha);
    void StepAlpha();
    void ReportFadeToLevel();
    void ReportFadeToStartScreen();
    XELCOR_ITERATOR static xelcor::Iterator RunDelayedFade(ScreenFader* self);
    XELCOR_ITERATOR static xelcor::Iterator RunFadeIntoColor(ScreenFader* self);
    XELCOR_ITERATOR static xelcor::Iterator RunFadeToClear(ScreenFader* self);
};
}
