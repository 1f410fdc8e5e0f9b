/*
 * Press and Release only set targets, and Update eases the volume, the pitch and the glow's colour
 * towards them frame by frame. Two coroutines run beside it: one, started by Begin, keeps picking
 * the colour that Update chases, and the other plays the completion. The volume doubles as the
 * hold timer, since Update calls Complete once it crosses the threshold. After that the completed
 * flag locks out presses, releases and further changes to the tone.
 */
#include "Game/FrontEnd/Menu/HoldGlowButton.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/ShownObjects.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"

XELCOR_DEFINE_CLASS(Game::HoldGlowButton, GameScripts::kGameAssemblyName, "", "HoldGlowButton", OrvexEngine::MonoBehaviour)
{
    using Game::HoldGlowButton;
    c.Flags(kTypeAttributePublic);
    c.Field<&HoldGlowButton::targetColour>("targetColour");
    c.Field<&HoldGlowButton::currentColour>("currentColour");
    c.Field<&HoldGlowButton::glow>("glow");
    c.Field<&HoldGlowButton::glowing>("glowing");
    c.Field<&HoldGlowButton::pressed>("pressed");
    c.Field<&HoldGlowButton::completed>("completed");
    c.Field<&HoldGlowButton::colourRate>("colourRate");
    c.Field<&HoldGlowButton::colourInterval>("colourInterval");
    c.Field<&HoldGlowButton::completedInterval>("completedInterval");
    c.Field<&HoldGlowButton::volume>("volume");
    c.Field<&HoldGlowButton::pitch>("pitch");
    c.Field<&HoldGlowButton::volumeTarget>("volumeTarget");
    c.Field<&HoldGlowButton::pitchTarget>("pitchTarget");
    c.Field<&HoldGlowButton::pressedAlphaMin>("pressedAlphaMin");
    c.Field<&HoldGlowButton::pressedAlphaMax>("pressedAlphaMax");
    c.Field<&HoldGlowButton::releasedAlphaMin>("releasedAlphaMin");
    c.Field<&HoldGlowButton::releasedAlphaMax>("releasedAlphaMax");
    c.Field<&HoldGlowButton::alphaMin>("alphaMin");
    c.Field<&HoldGlowButton::alphaMax>("alphaMax");
    c.Field<&HoldGlowButton::tone>("tone");
    c.Field<&HoldGlowButton::completionSound>("completionSound");
    c.Field<&HoldGlowButton::hintObject>("hintObject");
    c.Field<&HoldGlowButton::completionObject>("completionObject");
    c.Field<&HoldGlowButton::palette>("palette");
    c.Constructor<&HoldGlowButton::_ctor>();
    c.Method<&HoldGlowButton::Start>("Start", kMethodPrivate);
    c.Method<&HoldGlowButton::Begin>("Begin");
    c.Method<&HoldGlowButton::Press>("Press");
    c.Method<&HoldGlowButton::Release>("Release");
    c.Method<&HoldGlowButton::Update>("Update", kMethodPrivate);
    c.Method<&HoldGlowButton::CycleGlow>(HoldGlowButton::kPaletteRoutine);
    c.Method<&HoldGlowButton::PlayCompletion>(HoldGlowButton::kCompletionRoutine);
}

namespace Game
{
namespace
{
using OrvexEngine::Mathf;

constexpr float kEaseRate = 0.5f;
// Must stay above kCompletionVolume (0.7): easing approaches its target without passing it, so
// with a target below 0.7 a hold from silence would not complete.
constexpr float kPressedVolume = 0.75f;
constexpr float kHintDelay = 3.0f;
constexpr float kCompletionPause = 0.75f;
}

void HoldGlowButton::_ctor()
{
    palette = System::Collections::Generic::List<OrvexEngine::Color>::New();
}

void HoldGlowButton::Start()
{
    xelcor::NullCheck(glow)->set_color(OrvexEngine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    SetObjectShown(hintObject, false);
    // Colours picked before the first press draw their alpha from the released range.
    alphaMin = releasedAlphaMin;
    alphaMax = releasedAlphaMax;
    volumeTarget = pitchTarget = 0.0f;
}

void HoldGlowButton::Begin()
{
    // The routine itself sets glowing. Until it does, Update leaves the glow's colour alone.
    StartRoutineByName(this, kPaletteRoutine);
}

void HoldGlowButton::Press()
{
    if (completed)
        return;
    // The alpha range is not touched here: Update eases it towards the pressed range while pressed
    // is true.
    pressed = true;
    volumeTarget = kPressedVolume;
    pitchTarget = 1.0f;
}

void HoldGlowButton::Release()
{
    if (completed)
        return;
    pressed = false;
    // The alpha range snaps back at once, while volume and pitch ease down. A new press soon after
    // therefore resumes from the volume still left and completes sooner than one from silence.
    alphaMin = releasedAlphaMin;
    alphaMax = releasedAlphaMax;
    volumeTarget = pitchTarget = 0.0f;
}

void HoldGlowButton::Update()
{
    // Taken once, so that alpha range, volume and pitch all move by the same fraction in a frame.
    const float t = EaseFactor(kEaseRate);
    if (pressed)
    {
        alphaMin = Mathf::Lerp(alphaMin, pressedAlphaMin, t);
        alphaMax = Mathf::Lerp(alphaMax, pressedAlphaMax, t);
    }
    // After completion the tone keeps the last volume and pitch written here.
    if (!completed)
    {
        volume = Mathf::Lerp(volume, volumeTarget, t);
        pitch = Mathf::Lerp(pitch, pitchTarget, t);
        OrvexEngine::AudioSource* swelling = xelcor::NullCheck(tone);
        swelling->set_volume(volume);
        swelling->set_pitch(pitch);
    }
    if (glowing)
    {
        OrvexEngine::UI::Graphic* shown = xelcor::NullCheck(glow);
        shown->set_color(currentColour);
        // Easing starts from the colour just given to the glow, and the result is shown in the
        // next Update.
        currentColour = OrvexEngine::Color::Lerp(shown->get_color(), targetColour, EaseFactor(colourRate));
    }
    // Tested after the easing, so the frame that lifts the volume to the threshold also completes.
    // The volume then stays there, and only the completed flag keeps Complete from running every
    // frame.
    if (volume >= kCompletionVolume && !completed)
        Complete();
}

void HoldGlowButton::Complete()
{
    completed = true;
    // The routine stops the tone and later restarts it, so it is started only for a tone that is
    // playing. Otherwise the completion sound is not played and nothing here hides
    // completionObject again.
    if (xelcor::NullCheck(tone)->get_isPlaying())
        StartRoutineByName(this, kCompletionRoutine);
    Destroy(xelcor::NullCheck(hintObject)->get_gameObject());
    SetObjectShown(completionObject, true);
    // CycleGlowSteps reads the interval anew for each wait, so the wait in progress keeps its old
    // length and the next one uses this value.
    colourInterval = completedInterval;
    volumeTarget = pitchTarget = 1.0f;
}

System::Collections::IEnumerator* HoldGlowButton::CycleGlow()
{
    return Routine(CycleGlowSteps(this));
}

System::Collections::IEnumerator* HoldGlowButton::PlayCompletion()
{
    return Routine(CompletionSteps(this));
}

// The hint appears after 3 s unless a completion has removed it already. The palette's last
// colour is never picked.
XELCOR_ITERATOR xelcor::Iterator HoldGlowButton::CycleGlowSteps(HoldGlowButton* button)
{
    button->glowing = true;
    co_yield Waits::Seconds(kHintDelay);
    if (OrvexEngine::Object::op_Implicit(button->hintObject))
        SetObjectShown(button->hintObject, true);
    // Clearing glowing ends the routine after its current wait, and also stops Update from
    // colouring the glow.
    while (button->glowing)
    {
        auto* colours = xelcor::NullCheck(button->palette);
        const OrvexEngine::Color picked = colours->get_Item(OrvexEngine::Random::Range(int32_t(0), colours->get_Count() - 1));
        // The palette's own alpha is dropped. Alpha is drawn from the current range, which is how
        // holding the button changes the strength of the colours.
        button->targetColour = OrvexEngine::Color{picked.r, picked.g, picked.b, OrvexEngine::Random::Range(button->alphaMin, button->alphaMax)};
        // An interval of 2 s gives waits between 1.5 s and 3 s.
        co_yield Waits::Seconds(OrvexEngine::Random::Range(0.75f * button->colourInterval, 1.5f * button->colourInterval));
    }
}

XELCOR_ITERATOR xelcor::Iterator HoldGlowButton::CompletionSteps(HoldGlowButton* button)
{
    // The tone is silenced first so that the completion sound plays without it.
    xelcor::NullCheck(button->tone)->Stop();
    xelcor::NullCheck(button->completionSound)->Play();
    co_yield Waits::Seconds(kCompletionPause);
    System::GC::Collect();
    SetObjectShown(button->completionObject, false);
    // The tone resumes at the volume and pitch it had on completion, because Update no longer
    // writes them.
    button->tone->Play();
}
}
