/*
 * Paints the graphic white at start, then overwrites its colour in every Update with what the
 * cycler holds at that moment. Nothing is eased or kept here, and both `source` and `graphic` must
 * be set.
 */
#include "Game/FrontEnd/Effects/CyclerColourFollower.h"

#include "Game/FrontEnd/Widgets/ColourCycler.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"

XELCOR_DEFINE_CLASS(Game::CyclerColourFollower, GameScripts::kGameAssemblyName, "", "CyclerColourFollower", OrvexEngine::MonoBehaviour)
{
    using Game::CyclerColourFollower;
    c.Flags(kTypeAttributePublic);
    c.Field<&CyclerColourFollower::graphic>("graphic");
    c.Field<&CyclerColourFollower::source>("source");
    c.Field<&CyclerColourFollower::useFixedAlpha>("useFixedAlpha");
    c.Field<&CyclerColourFollower::fixedAlpha>("fixedAlpha");
    c.Method<&CyclerColourFollower::Start>("Start", kMethodPrivate);
    c.Method<&CyclerColourFollower::Update>("Update", kMethodPrivate);
}

namespace Game
{
void CyclerColourFollower::Start()
{
    xelcor::NullCheck(graphic)->set_color(OrvexEngine::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

void CyclerColourFollower::Update()
{
    OrvexEngine::Color colour = xelcor::NullCheck(source)->currentColour;
    // This changes the local copy alone, so the cycler's own colour keeps its alpha.
    if (useFixedAlpha)
        colour.a = fixedAlpha;
    xelcor::NullCheck(graphic)->set_color(colour);
}
}
