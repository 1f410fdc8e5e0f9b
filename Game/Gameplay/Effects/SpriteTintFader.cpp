/*
 * Fades one sprite between two colours with a single coroutine body that serves both directions.
 * Light and Dim store the target and start the matching routine by name, and the routine blends
 * towards the stored target until the red component has come close enough. The target is shared
 * state, read again every frame, so a new request also redirects a fade that is already running.
 */
#include "Game/Gameplay/Effects/SpriteTintFader.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Time.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::SpriteTintFader, GameScripts::kGameAssemblyName, "", "SpriteTintFader", OrvexEngine::MonoBehaviour)
{
    using Game::SpriteTintFader;
    c.Flags(kTypeAttributePublic);
    c.Field<&SpriteTintFader::sprite>("sprite");
    c.Field<&SpriteTintFader::litColor>("litColor");
    c.Field<&SpriteTintFader::dimColor>("dimColor");
    // Light and Dim overwrite this before each fade, so it is open to other code but not saved as
    // a setting.
    c.Field<&SpriteTintFader::targetColor>("targetColor", kFieldPublic | kFieldNotSerialized);
    // Must be above 0: the constructor sets no value, and at 0 the blend factor is 0 and the
    // colour would not move.
    c.Field<&SpriteTintFader::fadeSpeed>("fadeSpeed");
    c.Constructor<&SpriteTintFader::_ctor>();
    c.Method<&SpriteTintFader::Light>("Light");
    c.Method<&SpriteTintFader::Dim>("Dim");
    c.Method<&SpriteTintFader::FadeUp>(Game::Names::kFadeUpRoutine);
    c.Method<&SpriteTintFader::FadeDown>(Game::Names::kFadeDownRoutine);
}

namespace Game
{
namespace
{
using OrvexEngine::Color;

constexpr float kArrived = 0.01f;

// A fade up runs until the sprite's red nears the lit red and ends lit; a fade down until it
// nears the current target's red and ends at the current target.
bool StillAway(SpriteTintFader* self, bool up, float red)
{
    // With a lit red of 1 a fade up goes on below 0.99; with a target red of 0.3 a fade down goes
    // on above 0.31.
    return up ? red < self->litColor.r - kArrived : red > self->targetColor.r + kArrived;
}

XELCOR_ITERATOR xelcor::Iterator RunFade(SpriteTintFader* self, bool up)
{
    OrvexEngine::SpriteRenderer* sprite = xelcor::NullCheck(self->sprite);
    while (StillAway(self, up, sprite->get_color().r))
    {
        sprite->set_color(Color::Lerp(sprite->get_color(), self->targetColor, self->fadeSpeed * OrvexEngine::Time::get_deltaTime()));
        co_yield nullptr;
    }
    // Closes the last 0.01 of red and whatever gap is left in green, blue and alpha, which the
    // loop does not test.
    sprite->set_color(up ? self->litColor : self->targetColor);
}
}

void SpriteTintFader::Light()
{
    // Set before the routine starts, because the fade reads the target from its first step.
    targetColor = litColor;
    StartRoutineByName(this, Names::kFadeUpRoutine);
}

void SpriteTintFader::Dim()
{
    targetColor = dimColor;
    StartRoutineByName(this, Names::kFadeDownRoutine);
}

System::Collections::IEnumerator* SpriteTintFader::FadeUp() { return Routine(RunFade(this, true)); }

System::Collections::IEnumerator* SpriteTintFader::FadeDown() { return Routine(RunFade(this, false)); }
}
