/*
 * Lowers a material's alpha in equal timed steps and then destroys the parent object. Start
 * measures the alpha shown and derives the step from it, and the routine it launches counts steps
 * down to zero.
 */
#include "Game/Gameplay/Effects/MaterialFadeOut.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::MaterialFadeOut, GameScripts::kGameAssemblyName, "", "MaterialFadeOut", OrvexEngine::MonoBehaviour)
{
    using Game::MaterialFadeOut;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&MaterialFadeOut::steps>("steps");
    c.Field<&MaterialFadeOut::stepDelay>("stepDelay");
    c.Field<&MaterialFadeOut::alphaStep>("alphaStep", kState);
    c.Field<&MaterialFadeOut::alpha>("alpha", kState);
    c.Method<&MaterialFadeOut::Start>("Start", kMethodPrivate);
    c.Method<&MaterialFadeOut::StepFade>(Game::Names::kStepFadeRoutine);
}

namespace Game
{
namespace
{
// The renderer's own instance of its material.
OrvexEngine::Material* OwnMaterial(MaterialFadeOut* self)
{
    return xelcor::NullCheck(xelcor::NullCheck(self->GetComponent<OrvexEngine::Renderer>())->get_material());
}

XELCOR_ITERATOR xelcor::Iterator RunStepFade(MaterialFadeOut* self)
{
    // steps is itself the countdown. A fraction still costs a whole pass: 2.5 runs three times, at
    // 2.5, 1.5 and 0.5.
    while (self->steps > 0.0f)
    {
        // The new alpha is worked out before the wait and shown after it, so the first change
        // appears one stepDelay after the start.
        self->alpha -= self->alphaStep;
        self->steps -= 1.0f;
        co_yield Waits::Seconds(self->stepDelay);
        OrvexEngine::Material* material = OwnMaterial(self);
        OrvexEngine::Color colour = material->get_color();
        colour.a = self->alpha;
        material->set_color(colour);
    }
    // Destroying the parent takes this object with it; an object without a parent raises here.
    OrvexEngine::Object::Destroy(xelcor::NullCheck(self->get_transform()->get_parent())->get_gameObject());
}
}

void MaterialFadeOut::Start()
{
    const float shown = OwnMaterial(this)->get_color().a;
    // An alpha of 1 over 4 steps gives 0.25. This must be set before the routine starts, because
    // the routine runs up to its first wait at once.
    alphaStep = shown / steps;
    alpha = shown;
    StartRoutineByName(this, Names::kStepFadeRoutine);
}

System::Collections::IEnumerator* MaterialFadeOut::StepFade() { return Routine(RunStepFade(this)); }
}
