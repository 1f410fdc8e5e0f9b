/*
 * Shrinks or grows a pooled sprite toward a set scale while it fades, then gives it up. The
 * hand-out puts back the scale and colour and restarts the coroutine by name, and the coroutine
 * moves both values by the same share each frame. The sprite renderer is found on first need
 * through Renderer, which the start-up, the hand-out and the fade all use.
 */
#include "Game/Gameplay/Effects/FadingBlob.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::FadingBlob, GameScripts::kGameAssemblyName, "", "FadingBlob", OrvexEngine::MonoBehaviour)
{
    using Game::FadingBlob;
    c.Flags(kTypeAttributePublic);
    c.Field<&FadingBlob::spriteRenderer>("spriteRenderer");
    c.Field<&FadingBlob::fadeColor>("fadeColor");
    c.Field<&FadingBlob::fadeSpeed>("fadeSpeed");
    c.Field<&FadingBlob::targetScale>("targetScale");
    c.Method<&FadingBlob::Start>("Start", kMethodPrivate);
    c.Method<&FadingBlob::OnTakenFromPool>("OnTakenFromPool", kMethodPrivate);
    c.Method<&FadingBlob::Fade>("Fade");
}

namespace Game
{
namespace
{
// Must stay equal to the name that Fade is registered under above.
constexpr char kFadingBlobRoutine[] = "Fade";
// Below this alpha the blob is no longer seen.
constexpr float kFadingBlobGoneAlpha = 0.02f;
}

// Called only to fill the cached pointer; the result is not needed.
void FadingBlob::Start() { Renderer(); }

OrvexEngine::SpriteRenderer* FadingBlob::Renderer()
{
    // The pool's first hand-out of an instance comes before its Start.
    if (!OrvexEngine::Object::op_Implicit(spriteRenderer))
        spriteRenderer = GetComponent<OrvexEngine::SpriteRenderer>();
    return xelcor::NullCheck(spriteRenderer);
}

void FadingBlob::OnTakenFromPool()
{
    // Scale and colour are reset before the routine restarts, because its loop tests the sprite's
    // current alpha: one left over from an earlier fade would end it at once.
    get_transform()->set_localScale(OrvexEngine::Vector3::get_one());
    Renderer()->set_color(fadeColor);
    RestartRoutineByName(this, kFadingBlobRoutine);
}

System::Collections::IEnumerator* FadingBlob::Fade() { return Routine(RunFade(this)); }

XELCOR_ITERATOR xelcor::Iterator FadingBlob::RunFade(FadingBlob* self)
{
    OrvexEngine::Color faded = self->fadeColor;
    // Only the alpha differs from `fadeColor`, so the blob keeps its hue as it vanishes.
    faded.a = 0.0f;
    // Worked out once per run, so a later change to `targetScale` waits for the next hand-out,
    // whereas `fadeSpeed` is read anew each frame.
    const OrvexEngine::Vector3 finalScale = OrvexEngine::Vector3::op_Multiply(OrvexEngine::Vector3::get_one(), self->targetScale);
    while (self->Renderer()->get_color().a > kFadingBlobGoneAlpha)
    {
        // At a `fadeSpeed` of 2, an alpha of 1 falls to 0.02 in about 2 s, by which time the scale
        // has covered some 98% of its way.
        const float step = OrvexEngine::Time::get_deltaTime() * self->fadeSpeed;
        OrvexEngine::Transform* own = self->get_transform();
        own->set_localScale(OrvexEngine::Vector3::Lerp(own->get_localScale(), finalScale, step));
        // The field can be used directly because the loop's test has just gone through Renderer,
        // which fills and checks it.
        self->spriteRenderer->set_color(OrvexEngine::Color::Lerp(self->spriteRenderer->get_color(), faded, step));
        co_yield nullptr;
    }
    DespawnOrDeactivate(Names::kStickerPool, self->get_transform());
}
}
