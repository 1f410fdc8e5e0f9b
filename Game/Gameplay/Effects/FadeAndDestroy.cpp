/*
 * Runs a single coroutine from Start that lowers a material's alpha frame by frame and then
 * destroys the whole game object, not just this component. `color` is the working copy: it is
 * loaded from the material, changed and written back.
 */
#include "Game/Gameplay/Effects/FadeAndDestroy.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Time.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::FadeAndDestroy, GameScripts::kGameAssemblyName, "", "FadeAndDestroy", OrvexEngine::MonoBehaviour)
{
    using Game::FadeAndDestroy;
    c.Flags(kTypeAttributePublic);
    c.Field<&FadeAndDestroy::fadeRate>("fadeRate");
    c.Field<&FadeAndDestroy::color>("color");
    c.Constructor<&FadeAndDestroy::_ctor>();
    c.Method<&FadeAndDestroy::Start>("Start", kMethodPrivate);
    c.Method<&FadeAndDestroy::Fade>("Fade");
}

namespace Game
{
void FadeAndDestroy::Start() { StartCoroutine(Fade()); }

System::Collections::IEnumerator* FadeAndDestroy::Fade() { return Routine(RunFade(this)); }

XELCOR_ITERATOR xelcor::Iterator FadeAndDestroy::RunFade(FadeAndDestroy* self)
{
    // The engine gives this renderer its own material instance here, so other objects using the
    // same material do not fade along.
    OrvexEngine::Material* material = xelcor::NullCheck(self->GetComponent<OrvexEngine::Renderer>())->get_material();
    self->color = xelcor::NullCheck(material)->get_color();
    // The fade is linear and needs a positive `fadeRate` to end; the default of 10 clears an
    // opaque material in about 0.1 s.
    while (self->color.a >= 0.0f)
    {
        self->color.a -= self->fadeRate * OrvexEngine::Time::get_deltaTime();
        material->set_color(self->color);
        co_yield nullptr;
    }
    OrvexEngine::Object::Destroy(self->get_gameObject());
}
}
