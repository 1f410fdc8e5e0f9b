/*
 * Recolours the target every frame in one of three ways, with `rgbOnly` taking precedence over
 * `useFixed`. Both graphics are checked first, so `source` must be set even when only the fixed
 * colour is used.
 */
#include "Game/FrontEnd/Effects/GraphicColourFollower.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"

XELCOR_DEFINE_CLASS(Game::GraphicColourFollower, GameScripts::kGameAssemblyName, "", "GraphicColourFollower", OrvexEngine::MonoBehaviour)
{
    using Game::GraphicColourFollower;
    c.Flags(kTypeAttributePublic);
    c.Field<&GraphicColourFollower::source>("source");
    c.Field<&GraphicColourFollower::target>("target");
    c.Field<&GraphicColourFollower::useFixed>("useFixed");
    c.Field<&GraphicColourFollower::rgbOnly>("rgbOnly");
    c.Field<&GraphicColourFollower::fixedColour>("fixedColour");
    c.Method<&GraphicColourFollower::Update>("Update", kMethodPrivate);
}

namespace Game
{
void GraphicColourFollower::Update()
{
    OrvexEngine::UI::Graphic* followed = xelcor::NullCheck(source);
    OrvexEngine::UI::Graphic* tinted = xelcor::NullCheck(target);
    // With `rgbOnly` set, this write is replaced below in the same call, so `fixedColour` does not
    // stay.
    tinted->set_color(useFixed || rgbOnly ? fixedColour : followed->get_color());
    if (rgbOnly)
    {
        const OrvexEngine::Color colour = followed->get_color();
        tinted->set_color(OrvexEngine::Color{colour.r, colour.g, colour.b, 1.0f});
    }
}
}
