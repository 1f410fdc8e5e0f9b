/*
 * Registers the full ramp with the managed runtime and forwards its actions to the ToneRampSteps
 * templates, which work directly on this object's fields. Begin chooses the speeds and starts the
 * tone and palette routines by name. Press and Release only move targets; the tone routine eases
 * toward them frame by frame. Both looping routines run while `running` is set.
 */
#include "Game/FrontEnd/Effects/ToneRamp.h"

#include "Game/FrontEnd/Effects/ToneRampSteps.h"
#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::ToneRamp, GameScripts::kGameAssemblyName, "", "ToneRamp", OrvexEngine::MonoBehaviour)
{
    using Game::ToneRamp;
    namespace Steps = Game::ToneRampSteps;
    c.Flags(kTypeAttributePublic);
    c.Field<&ToneRamp::sceneLoader>("sceneLoader");
    c.Field<&ToneRamp::slowMode>("slowMode");
    c.Field<&ToneRamp::pressed>("pressed");
    c.Field<&ToneRamp::running>("running");
    c.Field<&ToneRamp::completed>("completed");
    c.Field<&ToneRamp::glow>("glow");
    c.Field<&ToneRamp::glowColor>("glowColor");
    c.Field<&ToneRamp::colorInterval>("colorInterval");
    c.Field<&ToneRamp::rampSpeed>("rampSpeed");
    c.Field<&ToneRamp::slowSpeed>("slowSpeed");
    c.Field<&ToneRamp::fastSpeed>("fastSpeed");
    c.Field<&ToneRamp::pressedAlpha>("pressedAlpha");
    c.Field<&ToneRamp::releasedAlpha>("releasedAlpha");
    c.Field<&ToneRamp::alphaTarget>("alphaTarget");
    c.Field<&ToneRamp::volumeTarget>("volumeTarget");
    c.Field<&ToneRamp::pressedVolume>("pressedVolume");
    c.Field<&ToneRamp::releasedLevel>("releasedLevel");
    c.Field<&ToneRamp::threshold>("threshold");
    c.Field<&ToneRamp::tone>("tone");
    c.Field<&ToneRamp::palette>("palette");
    c.Field<&ToneRamp::pitchSpeed>("pitchSpeed");
    c.Field<&ToneRamp::pitchTarget>("pitchTarget");
    c.Constructor<&ToneRamp::_ctor>();
    c.Method<&ToneRamp::Begin>("Begin");
    c.Method<&ToneRamp::Press>("Press");
    c.Method<&ToneRamp::Release>("Release");
    // Begin starts the first two routines by these same constants, so the registered names have to
    // match them or the lookup by name finds nothing.
    c.Method<&ToneRamp::RampTone>(Steps::kRampRoutine);
    c.Method<&ToneRamp::PickGlowColours>(Steps::kPaletteRoutine);
    c.Method<&ToneRamp::PressOnce>(Steps::kPressOnceRoutine);
    c.Method<&ToneRamp::Idle>("Idle");
}

namespace Game
{
namespace
{
// Passed to each shared step that takes a guard, so that presses, releases and the ramp itself all
// follow one rule.
constexpr bool kFullRampGuarded = true;
}

void ToneRamp::_ctor()
{
    // The list starts empty, and PaletteSteps indexes into it, so it needs its colours before
    // Begin runs.
    palette = System::Collections::Generic::List<OrvexEngine::Color>::New();
    // Holds only until Begin, which drops the pitch target to zero.
    pitchTarget = 1.0f;
}

void ToneRamp::Begin() { ToneRampSteps::Begin(this); }
void ToneRamp::Press() { ToneRampSteps::Press(this, kFullRampGuarded); }
void ToneRamp::Release() { ToneRampSteps::Release(this, kFullRampGuarded); }

System::Collections::IEnumerator* ToneRamp::RampTone()
{
    return Routine(ToneRampSteps::RampSteps(this, kFullRampGuarded));
}

System::Collections::IEnumerator* ToneRamp::PickGlowColours()
{
    return Routine(ToneRampSteps::PaletteSteps(this));
}

System::Collections::IEnumerator* ToneRamp::PressOnce()
{
    return Routine(ToneRampSteps::PressOnceSteps(this, kFullRampGuarded));
}
}
