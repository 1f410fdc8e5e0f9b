/*
 * Update rewrites the target graphic's colour each frame, so a colour set on it elsewhere doesn't
 * last while this runs.
 */
#include "Game/FrontEnd/Widgets/ColourFollower.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::ColourFollower, GameScripts::kGameAssemblyName, "", "ColourFollower", OrvexEngine::MonoBehaviour)
{
    using Game::ColourFollower;
    c.Flags(kTypeAttributePublic);
    c.Field<&ColourFollower::sourceGraphic>("sourceGraphic");
    c.Field<&ColourFollower::targetGraphic>("targetGraphic");
    c.Field<&ColourFollower::useFixedColour>("useFixedColour");
    c.Field<&ColourFollower::fixedColour>("fixedColour");
    c.Field<&ColourFollower::alpha>("alpha");
    c.Constructor<&ColourFollower::_ctor>();
    c.Method<&ColourFollower::Update>("Update", kMethodPrivate);
}

namespace Game
{
void ColourFollower::_ctor()
{
    alpha = 1.0f;
}

void ColourFollower::Update()
{
    // The fixed colour is written whole, with its own alpha; the alpha field has no effect here
    // and sourceGraphic may stay null.
    if (useFixedColour)
    {
        xelcor::NullCheck(targetGraphic)->set_color(fixedColour);
        return;
    }
    OrvexEngine::Color colour = xelcor::NullCheck(sourceGraphic)->get_color();
    // Replaces the source's alpha: (1, 0, 0, 0.2) becomes (1, 0, 0, 1) at the default of 1.
    colour.a = alpha;
    xelcor::NullCheck(targetGraphic)->set_color(colour);
}
}
