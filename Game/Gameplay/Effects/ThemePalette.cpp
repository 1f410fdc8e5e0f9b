/*
 * Colours a level's sprites once, on start, from one of two sets of five colours. The node state
 * kept in the game data picks the set: the dusk value takes the theme colours, any other value the
 * normal ones. The first three colours of a set go to whole lists of sprites and the last two to
 * single sprites.
 */
#include "Game/Gameplay/Effects/ThemePalette.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureDifficulty.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ThemePalette, GameScripts::kGameAssemblyName, "", "ThemePalette", OrvexEngine::MonoBehaviour)
{
    using Game::ThemePalette;
    c.Flags(kTypeAttributePublic);
    c.Field<&ThemePalette::themeColorA>("themeColorA");
    c.Field<&ThemePalette::themeColorB>("themeColorB");
    c.Field<&ThemePalette::themeColorC>("themeColorC");
    c.Field<&ThemePalette::themeColorD>("themeColorD");
    c.Field<&ThemePalette::themeColorE>("themeColorE");
    c.Field<&ThemePalette::normalColorA>("normalColorA");
    c.Field<&ThemePalette::normalColorB>("normalColorB");
    c.Field<&ThemePalette::normalColorC>("normalColorC");
    c.Field<&ThemePalette::normalColorD>("normalColorD");
    c.Field<&ThemePalette::normalColorE>("normalColorE");
    c.Field<&ThemePalette::singleA>("singleA");
    c.Field<&ThemePalette::singleB>("singleB");
    c.Field<&ThemePalette::listA>("listA");
    c.Field<&ThemePalette::listB>("listB");
    c.Field<&ThemePalette::listC>("listC");
    c.Constructor<&ThemePalette::_ctor>();
    c.Method<&ThemePalette::Start>("Start", kMethodPrivate);
}

namespace Game
{
namespace
{
// An empty list is allowed and colours nothing, but the list itself and each entry in it must not
// be null.
void Colour(ThemePalette::SpriteList* sprites, OrvexEngine::Color colour)
{
    xelcor::NullCheck(sprites);
    for (int32_t i = 0; i < sprites->get_Count(); ++i)
        xelcor::NullCheck(sprites->get_Item(i))->set_color(colour);
}
}

// The other two lists get no value here, so they must have been set by the time Start runs.
void ThemePalette::_ctor() { listC = SpriteList::New(); }

// The level theme is the game data's theme of the map node the level was entered from.
void ThemePalette::Start()
{
    // Read once, so a later change of the node state does not recolour the level.
    const bool dusk = xelcor::NullCheck(FindGameData())->lastNodeState == kDuskTheme;
    Colour(listA, dusk ? themeColorA : normalColorA);
    Colour(listB, dusk ? themeColorB : normalColorB);
    Colour(listC, dusk ? themeColorC : normalColorC);
    // Unlike a list, which may be empty, both single sprites have to be assigned.
    xelcor::NullCheck(singleA)->set_color(dusk ? themeColorD : normalColorD);
    xelcor::NullCheck(singleB)->set_color(dusk ? themeColorE : normalColorE);
}
}
