/*
 * Runs each fade as a chain of routines over shared fields. A public fade method sets the colour,
 * target, speed and direction through BeginFade, which starts the delay routine; that one then
 * starts either the covering or the clearing routine, and this steps currentAlpha once a frame.
 * The routines read the fields as they run and take no copies, so a later fade call also redirects
 * a fade that is still under way. Covering ends with reports to the level and the title screen,
 * clearing with the panel switched off.
 */
#include "Game/FrontEnd/ScreenFader.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/Screens/TitleScreenController.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/CutsceneController.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ScreenFader, GameScripts::kGameAssemblyName, "", "ScreenFader", OrvexEngine::MonoBehaviour)
{
    using Game::ScreenFader;
    c.Flags(kTypeAttributePublic);
    c.Field<&ScreenFader::overlay>("overlay");
    c.Field<&ScreenFader::targetAlpha>("targetAlpha");
    c.Field<&ScreenFader::fadeSpeed>("fadeSpeed");
    c.Field<&ScreenFader::startDelay>("startDelay");
    c.Field<&ScreenFader::toClear>("toClear");
    c.Field<&ScreenFader::currentAlpha>("currentAlpha");
    c.Field<&ScreenFader::fadeColor>("fadeColor");
    // Registration gives the methods names to be called by: BeginFade starts the delay routine
    // that way, and LevelSelect asks for the fast fade by name.
    c.Method<&ScreenFader::FadeToColor>("FadeToColor");
    c.Method<&ScreenFader::FadeToColorFast>("FadeToColorFast");
    c.Method<&ScreenFader::FadeFromColor>("FadeFromColor");
    c.Method<&ScreenFader::DelayedFade>("DelayedFade");
    c.Method<&ScreenFader::FadeIntoColor>("FadeIntoColor");
    c.Method<&ScreenFader::FadeToClear>("FadeToClear");
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using System::String;
using xelcor::NullCheck;

// The rates are shares of the remaining way per second. In a frame of 1/60 second, rate 2 covers
// about 3 percent of what is left and rate 8 about 13 percent.
constexpr float kSlowRate = 2.0f;
constexpr float kFastRate = 8.0f;
// A fade ends this close to its target.
constexpr float kEndMargin = 0.01f;
}

// currentAlpha is not reset here, so its old value decides how many steps follow the delay. Above
// 0.99 there are none, and the overlay turns opaque as soon as the delay is over.
void ScreenFader::FadeToColor(float r, float g, float b)
{
    BeginFade(r, g, b, 0.0f, 1.0f, kSlowRate, false);
}

void ScreenFader::FadeToColorFast(float r, float g, float b)
{
    currentAlpha = 0.0f;
    BeginFade(r, g, b, 0.0f, 1.0f, kFastRate, false);
}

void ScreenFader::FadeFromColor(float r, float g, float b)
{
    currentAlpha = 1.0f;
    BeginFade(r, g, b, 1.0f, 0.0f, kSlowRate, true);
}

// shownAlpha is only what the overlay shows during the delay. The stepping starts from
// currentAlpha, which a caller that needs a fixed start sets before this call.
void ScreenFader::BeginFade(float r, float g, float b, float shownAlpha, float target, float speed, bool clearing)
{
    fadeColor = OrvexEngine::Color{r, g, b, shownAlpha};
    NullCheck(overlay)->set_color(fadeColor);
    targetAlpha = target;
    fadeSpeed = speed;
    toClear = clearing;
    // Started last, so that the routine finds the fields of this fade already in place.
    StartRoutineByName(this, Names::kDelayedFadeRoutine);
}

void ScreenFader::ShowAlpha(float alpha)
{
    NullCheck(overlay)->set_color(OrvexEngine::Color{fadeColor.r, fadeColor.g, fadeColor.b, alpha});
}

// Moves by a share of the remaining gap, so the fade slows toward its end. With target 1, speed 2
// and frames of 0.02 seconds, alpha goes from 0 to 0.04 and then to 0.0784. Lerp limits the share
// to 1, so a very long frame lands on the target and not beyond it.
void ScreenFader::StepAlpha()
{
    currentAlpha = OrvexEngine::Mathf::Lerp(currentAlpha, targetAlpha, fadeSpeed * OrvexEngine::Time::get_deltaTime());
    ShowAlpha(currentAlpha);
}

System::Collections::IEnumerator* ScreenFader::DelayedFade()
{
    return Routine(RunDelayedFade(this));
}

XELCOR_ITERATOR xelcor::Iterator ScreenFader::RunDelayedFade(ScreenFader* self)
{
    co_yield Waits::Seconds(self->startDelay);
    // toClear is read after the wait, so the direction is the one set most recently.
    StartRoutineByName(self, self->toClear ? Names::kFadeToClearMethod : Names::kFadeIntoColorRoutine);
}

System::Collections::IEnumerator* ScreenFader::FadeIntoColor()
{
    return Routine(RunFadeIntoColor(this));
}

XELCOR_ITERATOR xelcor::Iterator ScreenFader::RunFadeIntoColor(ScreenFader* self)
{
    // Steps of a shrinking gap come close to the target without quite landing on it, so the loop
    // stops above 0.99 and the call after it shows full opacity. currentAlpha itself keeps the
    // value it reached.
    while (self->currentAlpha <= self->targetAlpha - kEndMargin)
    {
        self->StepAlpha();
        co_yield nullptr;
    }
    self->ShowAlpha(1.0f);
    // The reports come after the opaque colour is set, because their receivers take them as leave
    // to change the scene.
    self->ReportFadeToLevel();
    self->ReportFadeToStartScreen();
}

// The level waits for the covered screen before it leaves; the level's controller is on the
// game controller object, in a level or a cutscene.
void ScreenFader::ReportFadeToLevel()
{
    if (!RequiredGameData()->inGameFlag)
        return;
    // While a level is in play the tagged object must exist, or the null check raises. An object
    // with neither controller is passed over silently.
    GameObject* controller = NullCheck(GameObject::FindGameObjectWithTag(String::FromUtf8(Names::kGameControllerTag)));
    if (auto* level = GameObject::GetComponent<LevelController>(controller))
        level->fadeComplete = true;
    else if (auto* cutscene = GameObject::GetComponent<CutsceneController>(controller))
        cutscene->fadeComplete = true;
}

void ScreenFader::ReportFadeToStartScreen()
{
    if (!RequiredGameData()->sceneChangeFlag)
        return;
    // Here both the tagged object and its TitleScreenController are required while the flag is
    // set.
    GameObject* screen = NullCheck(GameObject::FindGameObjectWithTag(String::FromUtf8(Names::kStartScreenObject)));
    NullCheck(GameObject::GetComponent<TitleScreenController>(screen))->transitionDone = true;
}

System::Collections::IEnumerator* ScreenFader::FadeToClear()
{
    return Routine(RunFadeToClear(this));
}

XELCOR_ITERATOR xelcor::Iterator ScreenFader::RunFadeToClear(ScreenFader* self)
{
    while (self->currentAlpha >= self->targetAlpha + kEndMargin)
    {
        self->StepAlpha();
        co_yield nullptr;
    }
    // Switching off the parent hides the overlay with everything else under it, which also removes
    // the last trace of alpha below 0.01. The parent must be active again before a later fade can
    // be seen.
    OrvexEngine::Transform* panel = NullCheck(NullCheck(self->overlay)->get_transform()->get_parent());
    panel->get_gameObject()->SetActive(false);
}
}
