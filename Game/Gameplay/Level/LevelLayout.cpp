#include "Game/Gameplay/Level/LevelLayout.h"

#include "Game/FrontEnd/MessagePopup.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelObjective.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::LevelLayout, GameScripts::kGameAssemblyName, "", "LevelLayout", OrvexEngine::MonoBehaviour)
{
    using Game::LevelLayout;
    c.Flags(kTypeAttributePublic);
    c.Field<&LevelLayout::levelController>("levelController");
    c.Field<&LevelLayout::pilePrefabs>("pilePrefabs");
    c.Field<&LevelLayout::piles>("piles");
    c.Field<&LevelLayout::cargoPrefab>("cargoPrefab");
    c.Field<&LevelLayout::targetPrefab>("targetPrefab");
    c.Field<&LevelLayout::pileParent>("pileParent");
    c.Field<&LevelLayout::objectPrefab>("objectPrefab");
    c.Field<&LevelLayout::count>("count");
    c.Field<&LevelLayout::minExtra>("minExtra");
    c.Field<&LevelLayout::maxExtra>("maxExtra");
    c.Field<&LevelLayout::sortingOrder>("sortingOrder");
    c.Field<&LevelLayout::pileDepth>("pileDepth");
    c.Field<&LevelLayout::pileHeight>("pileHeight");
    c.Field<&LevelLayout::targetLevel>("targetLevel");
    c.Field<&LevelLayout::showBriefing>("showBriefing");
    c.Field<&LevelLayout::objectLevel>("objectLevel");
    c.Field<&LevelLayout::kindRollMin>("kindRollMin");
    c.Field<&LevelLayout::kindRollMax>("kindRollMax");
    c.Field<&LevelLayout::messageController>("messageController");
    c.Field<&LevelLayout::objective>("objective");
    c.Field<&LevelLayout::lastPlaced>("lastPlaced");
    c.Field<&LevelLayout::width>("width");
    c.Field<&LevelLayout::spots>("spots");
    c.Field<&LevelLayout::usedSpots>("usedSpots");
    c.Constructor<&LevelLayout::_ctor>();
    c.Method<&LevelLayout::Generate>("Generate");
}

namespace Game
{
void LevelLayout::_ctor()
{
    pilePrefabs = List<OrvexEngine::Component*>::New();
    piles = List<OrvexEngine::Transform*>::New();
    spots = List<OrvexEngine::Transform*>::New();
    usedSpots = List<OrvexEngine::Transform*>::New();
    sortingOrder = 2;
}
}
