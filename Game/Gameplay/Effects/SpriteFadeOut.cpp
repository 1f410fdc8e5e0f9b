/*
 * Runs one fade for each time a sprite is taken from the pool. The pool callback resets the colour
 * and starts the coroutine by name; the coroutine waits, blends the colour a little each frame,
 * and despawns the object itself when the alpha is low enough.
 */
#include "Game/Gameplay/Effects/SpriteFadeOut.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::SpriteFadeOut, GameScripts::kGameAssemblyName, "", "SpriteFadeOut", OrvexEngine::MonoBehaviour)
{
    using Game::SpriteFadeOut;
    c.Flags(kTypeAttributePublic);
    c.Field<&SpriteFadeOut::targetColor>("targetColor");
    c.Field<&SpriteFadeOut::startColor>("startColor");
    c.Method<&SpriteFadeOut::OnTakenFromPool>("OnTakenFromPool");
    c.Method<&SpriteFadeOut::FadeAway>(Game::Names::kFadeAwayRoutine);
}

namespace Game
{
namespace
{
using OrvexEngine::Color;

constexpr float kFadeDelay = 1.5f;
constexpr float kFadeRate = 10.0f;
constexpr float kRubbleGoneAlpha = 0.05f;

XELCOR_ITERATOR xelcor::Iterator RunFadeAway(SpriteFadeOut* self)
{
    co_yield Waits::Seconds(kFadeDelay);
    OrvexEngine::SpriteRenderer* sprite = xelcor::NullCheck(self->GetComponent<OrvexEngine::SpriteRenderer>());
    // With a target alpha of 0 at 60 frames a second, each step keeps about 83 percent of the
    // alpha, so 1 falls below the limit after 17 steps.
    while (sprite->get_color().a > kRubbleGoneAlpha)
    {
        sprite->set_color(Color::Lerp(sprite->get_color(), self->targetColor, kFadeRate * OrvexEngine::Time::get_deltaTime()));
        co_yield nullptr;
    }
    PoolNamed(Names::kRubblePool)->Despawn(self->get_transform());
}
}

void SpriteFadeOut::OnTakenFromPool(Quillomar::SpawnPool*)
{
    // The previous use left the sprite near the target colour, so without this reset the next fade
    // would start almost finished.
    xelcor::NullCheck(GetComponent<OrvexEngine::SpriteRenderer>())->set_color(startColor);
    StartRoutineByName(this, Names::kFadeAwayRoutine);
}

System::Collections::IEnumerator* SpriteFadeOut::FadeAway() { return Routine(RunFadeAway(this)); }
}
