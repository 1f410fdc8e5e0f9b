/*
 * Runs the same shared steps as the full ramp over a class of its own, but with the guard switched
 * off. The templates reach the fields by name, so this class must keep every field name they use.
 * Begin starts the two looping routines, Press and Release set the targets, and the tone routine
 * moves volume, pitch and glow toward them. Completion still ends the tone's easing here, because
 * that test does not depend on the guard.
 */
#include "Game/FrontEnd/Effects/ToneRampLite.h"

#include "Game/FrontEnd/Effects/ToneRampSteps.h"
#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::ToneRampLite, GameScripts::kGameAssemblyName, "", "ToneRampLite", OrvexEngine::MonoBehaviour)
{
    using Game::ToneRampLite;
    namespace Steps = Game::ToneRampSteps;
    c.Flags(kTypeAttributePublic);
    c.Field<&ToneRampLite::sceneLoader>("sceneLoader");
    c.Field<&ToneRampLite::slowMode>("slowMode");
    c.Field<&ToneRampLite::pressed>("pressed");
    c.Field<&ToneRampLite::running>("running");
    c.Field<&ToneRampLite::completed>("completed");
    c.Field<&ToneRampLite::glow>("glow");
    c.Field<&ToneRampLite::glowColor>("glowColor");
    c.Field<&ToneRampLite::colorInterval>("colorInterval");
    c.Field<&ToneRampLite::rampSpeed>("rampSpeed");
    c.Field<&ToneRampLite::slowSpeed>("slowSpeed");
    c.Field<&ToneRampLite::fastSpeed>("fastSpeed");
    c.Field<&ToneRampLite::pressedAlpha>("pressedAlpha");
    c.Field<&ToneRampLite::releasedAlpha>("releasedAlpha");
    c.Field<&ToneRampLite::alphaTarget>("alphaTarget");
    c.Field<&ToneRampLite::volumeTarget>("volumeTarget");
    c.Field<&ToneRampLite::pressedVolume>("pressedVolume");
    c.Field<&ToneRampLite::releasedLevel>("releasedLevel");
    c.Field<&ToneRampLite::threshold>("threshold");
    c.Field<&ToneRampLite::tone>("tone");
    c.Field<&ToneRampLite::palette>("palette");
    c.Field<&ToneRampLite::pitchSpeed>("pitchSpeed");
    c.Field<&ToneRampLite::pitchTarget>("pitchTarget");
    c.Constructor<&ToneRampLite::_ctor>();
    c.Method<&ToneRampLite::Begin>("Begin");
    c.Method<&ToneRampLite::Press>("Press");
    c.Method<&ToneRampLite::Release>("Release");
    // Registered under the constants that the shared Begin passes to StartRoutineByName; renaming
    // one side alone breaks the start.
    c.Method<&ToneRampLite::RampTone>(Steps::kRampRoutine);
    c.Method<&ToneRampLite::PickGlowColours>(Steps::kPaletteRoutine);
    c.Method<&ToneRampLite::PressOnce>(Steps::kPressOnceRoutine);
    c.Method<&ToneRampLite::Idle>("Idle");
}

namespace Game
{
namespace
{
// With false, Press and Release skip their completion test, and Step ignores levelFlagB when
// deciding whether to move the tone.
constexpr bool kLiteRampGuarded = false;
}

void ToneRampLite::_ctor()
{
    // Created here so that the palette routine has a list to check; its colours have to come from
    // elsewhere before that routine picks one.
    palette = System::Collections::Generic::List<OrvexEngine::Color>::New();
    pitchTarget = 1.0f;
}

void ToneRampLite::Begin() { ToneRampSteps::Begin(this); }
void ToneRampLite::Press() { ToneRampSteps::Press(this, kLiteRampGuarded); }
void ToneRampLite::Release() { ToneRampSteps::Release(this, kLiteRampGuarded); }

System::Collections::IEnumerator* ToneRampLite::RampTone()
{
    return Routine(ToneRampSteps::RampSteps(this, kLiteRampGuarded));
}

System::Collections::IEnumerator* ToneRampLite::PickGlowColours()
{
    return Routine(ToneRampSteps::PaletteSteps(this));
}

System::Collections::IEnumerator* ToneRampLite::PressOnce()
{
    // Besides pressing, this routine switches rampSpeed to the fast speed, so volume and glow
    // speed up while pitchSpeed stays unchanged.
    return Routine(ToneRampSteps::PressOnceSteps(this, kLiteRampGuarded));
}
}
