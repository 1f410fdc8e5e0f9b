/*
 * Sets the hint text and fades one of two pairs of graphics. FadeIn stores the chosen pair in
 * currentFirst and currentSecond, and both step routines and ApplyAlpha work on whatever those
 * fields hold, so FadeOut acts on the pair chosen last. The alpha of the first graphic is the
 * fade's state: a step reads it, eases it, writes it to both graphics and waits a frame. No other
 * record of progress is kept.
 */
#include "Game/FrontEnd/Widgets/HintPanel.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/YieldBase.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::HintPanel, GameScripts::kGameAssemblyName, "", "HintPanel", OrvexEngine::MonoBehaviour)
{
    using Game::HintPanel;
    c.Flags(kTypeAttributePublic);
    c.Field<&HintPanel::hintLabel>("hintLabel");
    c.Field<&HintPanel::graphicA1>("graphicA1");
    c.Field<&HintPanel::graphicA2>("graphicA2");
    c.Field<&HintPanel::graphicB1>("graphicB1");
    c.Field<&HintPanel::graphicB2>("graphicB2");
    c.Field<&HintPanel::currentFirst>("currentFirst");
    c.Field<&HintPanel::currentSecond>("currentSecond");
    c.Field<&HintPanel::extraObject>("extraObject");
    c.Field<&HintPanel::targetAlpha>("targetAlpha");
    c.Field<&HintPanel::fadeSpeed>("fadeSpeed");
    c.Method<&HintPanel::ShowHint>("ShowHint");
    // The level starts the fades by these name strings, so a renamed method must keep its string
    // or have the callers changed with it.
    c.Method<&HintPanel::FadeIn>("FadeIn");
    c.Method<&HintPanel::FadeOut>("FadeOut");
}

namespace Game
{
namespace
{
using OrvexEngine::Mathf;

// Passed to Waits::Seconds, so the fade-in holds for an eighth of a second before it first touches
// the alpha.
constexpr float kFadeInDelay = 0.125f;
// Easing covers a fraction of the remaining distance per step and may never land on the target, so
// the loops need a margin to end. With a targetAlpha of 1 the fade-in stops once the alpha reaches
// 0.99.
constexpr float kHintFadeTolerance = 0.01f;

const char* HintText(int32_t kind)
{
    // Kind 2 has no text of its own and takes the default branch, as do negative kinds and those
    // above 4.
    switch (kind)
    {
    case 0: return "Tap anywhere to fire.";
    case 1: return "Hold to charge, release to launch.";
    case 3: return "Swipe with two fingers to dodge.";
    case 4: return "Collect the coins before they fade.";
    default: return nullptr;
    }
}
}

void HintPanel::ShowHint(int32_t kind)
{
    const char* text = HintText(kind);
    // Leaving here for a kind without text also keeps extraObject as it is and skips the null
    // check of the label.
    if (text == nullptr)
        return;
    xelcor::NullCheck(hintLabel)->set_text(System::String::FromUtf8(text));
    // ShowHint switches this object on and never off, so a later hint of another kind leaves it
    // showing.
    if (kind == 1)
        xelcor::NullCheck(extraObject)->SetActive(true);
}

System::Collections::IEnumerator* HintPanel::FadeIn(bool secondPair)
{
    // The pair is stored before the routine is made, and the steps read these fields again after
    // every yield. A call for the other pair while a fade is running therefore turns that fade to
    // the new pair as well.
    currentFirst = secondPair ? graphicB1 : graphicA1;
    currentSecond = secondPair ? graphicB2 : graphicA2;
    return Quillomar::Routine(FadeInSteps(this));
}

// Takes no pair: it fades the one the current fields hold. If neither FadeIn nor the scene has set
// them, the first read of the alpha fails its null check.
System::Collections::IEnumerator* HintPanel::FadeOut()
{
    return Quillomar::Routine(FadeOutSteps(this));
}

XELCOR_ITERATOR xelcor::Iterator HintPanel::FadeInSteps(HintPanel* panel)
{
    co_yield Waits::Seconds(kFadeInDelay);
    // Read after the delay, so a colour changed during the wait is the one the fade starts from.
    // If the alpha is already within the tolerance of the target, no step is made.
    float alpha = xelcor::NullCheck(panel->currentFirst)->get_color().a;
    while (alpha < panel->targetAlpha - kHintFadeTolerance)
    {
        // From an alpha of 0.5 toward a target of 1, a factor of 0.2 gives 0.6, and the next step
        // with the same factor gives 0.68.
        alpha = Mathf::Lerp(alpha, panel->targetAlpha, EaseFactor(panel->fadeSpeed));
        panel->ApplyAlpha(alpha);
        co_yield nullptr;
        // Taking the alpha back from the graphic, not from the local value, lets the fade continue
        // from a colour that other code set in the meantime.
        alpha = xelcor::NullCheck(panel->currentFirst)->get_color().a;
    }
}

// Like the fade-in, this stops once the alpha is within the tolerance above the target alpha.
XELCOR_ITERATOR xelcor::Iterator HintPanel::FadeOutSteps(HintPanel* panel)
{
    float alpha = xelcor::NullCheck(panel->currentFirst)->get_color().a;
    while (alpha > panel->targetAlpha + kHintFadeTolerance)
    {
        alpha = Mathf::Lerp(alpha, 0.0f, EaseFactor(panel->fadeSpeed));
        panel->ApplyAlpha(alpha);
        co_yield nullptr;
        alpha = xelcor::NullCheck(panel->currentFirst)->get_color().a;
    }
}

void HintPanel::ApplyAlpha(float alpha)
{
    // The whole colour is copied from the first graphic, so the second loses any tint of its own
    // at the first step.
    OrvexEngine::Color colour = xelcor::NullCheck(currentFirst)->get_color();
    colour.a = alpha;
    currentFirst->set_color(colour);
    xelcor::NullCheck(currentSecond)->set_color(colour);
}
}
