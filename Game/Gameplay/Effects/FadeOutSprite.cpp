/*
 * Fades a pooled sprite with a coroutine started by name at each hand-out. The coroutine waits,
 * blends the sprite's colour frame by frame and despawns the object. RestoreColor, shared by Start
 * and the return to the pool, undoes the fade so that the next use begins visible.
 */
#include "Game/Gameplay/Effects/FadeOutSprite.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::FadeOutSprite, GameScripts::kGameAssemblyName, "", "FadeOutSprite", OrvexEngine::MonoBehaviour)
{
    using Game::FadeOutSprite;
    c.Flags(kTypeAttributePublic);
    c.Field<&FadeOutSprite::restColor>("restColor");
    c.Field<&FadeOutSprite::fadeColor>("fadeColor");
    c.Method<&FadeOutSprite::Start>("Start", kMethodPrivate);
    c.Method<&FadeOutSprite::OnTakenFromPool>("OnTakenFromPool");
    c.Method<&FadeOutSprite::OnReturnedToPool>("OnReturnedToPool");
    // Registered under the same constant that OnTakenFromPool starts it by, so the two names
    // cannot drift apart.
    c.Method<&FadeOutSprite::FadeOut>(Game::Names::kFadeOutRoutine);
}

namespace Game
{
namespace
{
constexpr float kEffectFadeDelay = 1.5f;
constexpr float kEffectGoneAlpha = 0.01f;

OrvexEngine::SpriteRenderer* OwnSprite(FadeOutSprite* self)
{
    return xelcor::NullCheck(self->GetComponent<OrvexEngine::SpriteRenderer>());
}

XELCOR_ITERATOR xelcor::Iterator RunEffectFade(FadeOutSprite* self)
{
    co_yield Waits::Seconds(kEffectFadeDelay);
    OrvexEngine::SpriteRenderer* sprite = OwnSprite(self);
    // The test reads the sprite's current alpha, so a sprite already below the limit goes back
    // right after the delay.
    while (sprite->get_color().a > kEffectGoneAlpha)
    {
        // Each frame closes a share of the gap equal to the frame time. From alpha 1 toward a fade
        // colour with alpha 0, that takes about 4.6 s to reach the limit.
        sprite->set_color(OrvexEngine::Color::Lerp(sprite->get_color(), self->fadeColor, OrvexEngine::Time::get_deltaTime()));
        co_yield nullptr;
    }
    PoolNamed(Names::kEffectsPool)->Despawn(self->get_transform());
}
}

void FadeOutSprite::OnTakenFromPool(Quillomar::SpawnPool*) { StartRoutineByName(this, Names::kFadeOutRoutine); }

void FadeOutSprite::RestoreColor() { OwnSprite(this)->set_color(restColor); }

System::Collections::IEnumerator* FadeOutSprite::FadeOut() { return Routine(RunEffectFade(this)); }
}
