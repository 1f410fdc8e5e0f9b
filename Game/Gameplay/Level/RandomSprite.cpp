/*
 * Picks one sprite in Start and hands it to the renderer set in the scene; nothing changes it
 * afterwards.
 */
#include "Game/Gameplay/Level/RandomSprite.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameLog.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::RandomSprite, GameScripts::kGameAssemblyName, "", "RandomSprite", OrvexEngine::MonoBehaviour)
{
    using Game::RandomSprite;
    c.Flags(kTypeAttributePublic);
    c.Field<&RandomSprite::sprites>("sprites");
    c.Field<&RandomSprite::spriteRenderer>("spriteRenderer");
    c.Field<&RandomSprite::useFixedIndex>("useFixedIndex");
    c.Field<&RandomSprite::fixedIndex>("fixedIndex");
    c.Constructor<&RandomSprite::_ctor>();
    c.Method<&RandomSprite::Start>("Start", kMethodPrivate);
}

namespace Game
{
void RandomSprite::_ctor() { sprites = System::Collections::Generic::List<OrvexEngine::Sprite*>::New(); }

void RandomSprite::Start()
{
    auto* choices = xelcor::NullCheck(sprites);
    if (useFixedIndex)
    {
        // This path comes before the check for an empty list, so fixedIndex must itself lie
        // between 0 and the count less one.
        xelcor::NullCheck(spriteRenderer)->set_sprite(choices->get_Item(fixedIndex));
        return;
    }
    // Without this check an empty list would reach get_Item with no valid index to ask for.
    if (choices->get_Count() == 0)
    {
        LogSceneFault("RandomSprite: no sprites to choose from on " + System::String::ToUtf8(get_gameObject()->get_name()));
        return;
    }
    // The upper bound of the integer Range is exclusive: three sprites give an index of 0, 1 or 2,
    // so the count itself is never asked for.
    xelcor::NullCheck(spriteRenderer)->set_sprite(choices->get_Item(OrvexEngine::Random::Range(0, choices->get_Count())));
}
}
