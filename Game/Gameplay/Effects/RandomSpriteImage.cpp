/*
 * Picks one entry of a sprite list at random when the object starts and puts it in the UI image
 * beside it.
 */
#include "Game/Gameplay/Effects/RandomSpriteImage.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"

XELCOR_DEFINE_CLASS(Game::RandomSpriteImage, GameScripts::kGameAssemblyName, "", "RandomSpriteImage", OrvexEngine::MonoBehaviour)
{
    using Game::RandomSpriteImage;
    c.Flags(kTypeAttributePublic);
    c.Field<&RandomSpriteImage::sprites>("sprites");
    c.Constructor<&RandomSpriteImage::_ctor>();
    c.Method<&RandomSpriteImage::Start>("Start");
}

namespace Game
{
void RandomSpriteImage::_ctor() { sprites = System::Collections::Generic::List<OrvexEngine::Sprite*>::New(); }

void RandomSpriteImage::Start()
{
    auto* image = xelcor::NullCheck(GetComponent<OrvexEngine::UI::Image>());
    const int32_t count = xelcor::NullCheck(sprites)->get_Count();
    // The upper bound is exclusive, so the last sprite can be drawn too. An empty list, which is
    // what the constructor makes, draws 0 and get_Item raises.
    image->set_sprite(sprites->get_Item(OrvexEngine::Random::Range(0, count)));
}
}
