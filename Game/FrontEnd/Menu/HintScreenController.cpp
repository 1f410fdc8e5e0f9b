/*
 * Pairs two parallel lists by index so that one Refresh puts the pictures in place before the
 * bubble is told to show its line.
 */
#include "Game/FrontEnd/Menu/HintScreenController.h"

#include "Game/FrontEnd/Menu/HintBubble.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"

XELCOR_DEFINE_CLASS(Game::HintScreenController, GameScripts::kGameAssemblyName, "", "HintScreenController", OrvexEngine::MonoBehaviour)
{
    using Game::HintScreenController;
    c.Flags(kTypeAttributePublic);
    c.Field<&HintScreenController::images>("images");
    c.Field<&HintScreenController::sprites>("sprites");
    c.Field<&HintScreenController::bubble>("bubble");
    c.Constructor<&HintScreenController::_ctor>();
    c.Method<&HintScreenController::Refresh>("Refresh");
}

namespace Game
{
void HintScreenController::_ctor()
{
    images = System::Collections::Generic::List<OrvexEngine::UI::Image*>::New();
    sprites = System::Collections::Generic::List<OrvexEngine::Sprite*>::New();
}

void HintScreenController::Refresh()
{
    // The shorter list sets the bound: with 3 images and 5 sprites, i runs from 0 to 2 and two
    // sprites go unused. With an empty list the loop is skipped, and the bubble still shows its
    // line.
    for (int32_t i = 0; i < images->get_Count() && i < sprites->get_Count(); ++i)
        xelcor::NullCheck(images->get_Item(i))->set_sprite(sprites->get_Item(i));
    xelcor::NullCheck(bubble)->ShowLine();
}
}
