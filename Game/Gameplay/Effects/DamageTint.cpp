#include "Game/Gameplay/Effects/DamageTint.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Renderer.h"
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
}
