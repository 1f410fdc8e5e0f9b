/*
 * Turns a point count into even alpha steps on a sprite. Setup must run before the other methods,
 * because it finds the sprite, works out `step` and stores the colours they use. FadeStep and
 * RestoreStep both go through StepAlpha with opposite signs.
 */
#include "Game/Gameplay/Effects/DamageTint.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::DamageTint, GameScripts::kGameAssemblyName, "", "DamageTint", OrvexEngine::MonoBehaviour)
{
    using Game::DamageTint;
    c.Flags(kTypeAttributePublic);
    c.Field<&DamageTint::baseColor>("baseColor");
    c.Field<&DamageTint::initialColor>("initialColor");
    c.Field<&DamageTint::points>("points");
    c.Field<&DamageTint::step>("step");
    c.Field<&DamageTint::sprite>("sprite");
    c.Method<&DamageTint::Setup>("Setup");
    c.Method<&DamageTint::FadeStep>("FadeStep");
    c.Method<&DamageTint::RestoreStep>("RestoreStep");
    c.Method<&DamageTint::ResetTint>("ResetTint");
}

namespace Game
{
void DamageTint::Setup()
{
    using xelcor::NullCheck;
    HealthRecord* record = NullCheck(NullCheck(get_transform()->get_parent())->get_gameObject()->GetComponent<HealthRecord>());
    // The total is taken once, so later changes to the record do not alter the step. Health 2 and
    // armour 1 with an alpha of 0.6 give steps of 0.2, and the third fade reaches zero.
    points = record->health + record->armour;
    if (points == 0.0f)
        get_gameObject()->SetActive(false);
    sprite = GetComponent<OrvexEngine::SpriteRenderer>();
    const OrvexEngine::Color shown = NullCheck(sprite)->get_color();
    // Without points there is nothing to step through: no step rather than an endless one.
    step = points == 0.0f ? 0.0f : shown.a / points;
    // Two copies are kept because StepAlpha overwrites the alpha of `baseColor`, while
    // `initialColor` stays as it is for ResetTint.
    baseColor = shown;
    initialColor = shown;
}

void DamageTint::StepAlpha(float change)
{
    OrvexEngine::SpriteRenderer* tinted = xelcor::NullCheck(sprite);
    // The alpha is read from the sprite, not from `baseColor`, so stepping after ResetTint carries
    // on from the restored value.
    baseColor.a = tinted->get_color().a + change;
    tinted->set_color(baseColor);
}

void DamageTint::ResetTint() { xelcor::NullCheck(sprite)->set_color(initialColor); }
}
