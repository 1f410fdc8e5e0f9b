/*
 * Decides what kind of cargo level is played and fills it. Generate is the way in: it stores the
 * ground width, draws the kind, prepares the briefing if one is wanted, then takes one of three
 * paths. Targets and scattered objects are placed by coroutines that wait for the end of the
 * frame, while piles and their cargo are placed at once. The paths share count, which
 * SetCargoCounts copies to the level controller. The normal path also relies on spots, filled as
 * piles are laid, and usedSpots, filled as cargo takes them.
 */
#include "Game/Gameplay/Level/LevelLayout.h"

#include "Game/FrontEnd/MessagePopup.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/PileSpots.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/SemanticChecks.h"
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
    c.Method<&LevelLayout::PlaceTargets>("PlaceTargets");
    c.Method<&LevelLayout::PlaceObjects>("PlaceObjects");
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

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Random;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using xelcor::NullCheck;

constexpr int32_t kSpecialLevelRoll = 0;
constexpr int32_t kCargoBriefing = 1;
constexpr int32_t kTargetBriefing = 2;
constexpr int32_t kObjectBriefing = 3;
constexpr int32_t kLevelsPerExtraTarget = 4;
constexpr int32_t kFewestCargo = 1;
constexpr int32_t kMostCargo = 10;
constexpr int32_t kExtraObjects = 2;
constexpr float kPileDepthSpread = 0.5f;
constexpr float kHighestPlacement = 16.0f;

// Adding as unsigned makes an overflow wrap round instead of being undefined: 2147483647 + 1 gives
// -2147483648.
int32_t LayoutSum(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }

// The distinct places a cargo can take: a prefab may list a spot twice or one outside itself,
// which every pile then shares.
int32_t DistinctSpots(System::Collections::Generic::List<Transform*>* spots)
{
    // Null and destroyed spots are left out and a repeat counts once, matching what FreeSpot will
    // accept: the list A, B, A, null gives 2.
    int32_t distinct = 0;
    for (int32_t i = 0; i < spots->get_Count(); ++i)
    {
        Transform* spot = spots->get_Item(i);
        if (OrvexEngine::Object::op_Equality(spot, nullptr))
            continue;
        bool earlier = false;
        for (int32_t j = 0; j < i && !earlier; ++j)
            earlier = spots->get_Item(j) == spot;
        distinct += earlier ? 0 : 1;
    }
    return distinct;
}
}

void LevelLayout::Generate(float groundWidth)
{
    width = groundWidth;
    DrawKind();
    if (showBriefing)
        ShowBriefing();
    const int32_t levelNumber = RequiredGameData()->levelNumber;
    if (targetLevel && !objectLevel)
    {
        // Integer division adds a target every four levels: levels 0 to 3 give 1, level 4 gives 2
        // and level 10 gives 3. The count has to be set before the routine starts, since
        // RunPlaceTargets only reads it.
        count = levelNumber / kLevelsPerExtraTarget + 1;
        SetCargoCounts(count);
        StartRoutineByName(this, Names::kPlaceTargetsRoutine);
        return;
    }
    if (objectLevel)
    {
        StartRoutineByName(this, Names::kPlaceObjectsRoutine);
        return;
    }
    // The upper bound of an integer Range is exclusive. With level 5, minExtra 1 and maxExtra 4
    // the draw is 6, 7 or 8; at level 12 it is 13 to 15 and the clamp brings it down to 10.
    count = OrvexEngine::Mathf::Clamp(Random::Range(LayoutSum(levelNumber, minExtra), LayoutSum(levelNumber, maxExtra)), kFewestCargo, kMostCargo);
    SetCargoCounts(count);
    PlacePiles();
    // Each cargo needs a spot of its own, and FreeSpot keeps drawing until it finds one. Without
    // this cap, a count above the number of distinct spots would make it loop for ever. With 7
    // wanted and 3 places, count and both of the controller's counts drop to 3.
    const int32_t places = DistinctSpots(NullCheck(spots));
    if (places < count)
    {
        count = places;
        SetCargoCounts(count);
    }
    if (count < 1)
        return;
    PlaceCargo();
}

// A negative draw leaves the kind as it was.
void LevelLayout::DrawKind()
{
    const int32_t roll = Random::Range(kindRollMin, kindRollMax);
    if (roll > kSpecialLevelRoll)
        targetLevel = false;
    if (roll != kSpecialLevelRoll)
        return;
    // The draw yields 0 or 1, so each special kind has an even chance, and setting one flag from
    // the other leaves exactly one of them on.
    objectLevel = Random::Range(0, 2) == 1;
    targetLevel = !objectLevel;
}

void LevelLayout::ShowBriefing()
{
    MessagePopup* popup = NullCheck(messageController);
    if (targetLevel)
    {
        popup->PrepareMessage(kTargetBriefing);
        // The spawner sits on this same object. The switch to endless waves belongs to the
        // briefing step, so it is skipped when showBriefing is off.
        NullCheck(GetComponent<CreatureSpawner>())->endlessWaves = true;
    }
    else
        popup->PrepareMessage(objectLevel ? kObjectBriefing : kCargoBriefing);
}

void LevelLayout::SetCargoCounts(int32_t cargo)
{
    LevelController* level = NullCheck(levelController);
    level->cargoRemaining = cargo;
    level->cargoTotal = cargo;
}

void LevelLayout::PlacePiles()
{
    auto* prefabs = NullCheck(pilePrefabs);
    // One pile for every two cargo, rounded down: a count of 7 lays 3 piles and a count of 1 lays
    // none.
    for (int32_t i = 0; i < count / 2; ++i)
    {
        OrvexEngine::Component* prefab = NullCheck(prefabs->get_Item(Random::Range(0, prefabs->get_Count())));
        auto* pile = NullCheck(xelcor::IsInstance<GameObject>(reinterpret_cast<XelcorObject*>(
            OrvexEngine::Object::Instantiate(prefab->get_gameObject(), Vector3{}, prefab->get_transform()->get_rotation()))));
        Transform* placed = pile->get_transform();
        // The parent is set first because the position given below is local to it.
        placed->set_parent(pileParent);
        const float x = Random::Range(-width / 2.0f, width / 2.0f);
        const float z = Random::Range(pileDepth - kPileDepthSpread, pileDepth + kPileDepthSpread);
        placed->set_localPosition(Vector3{x, pileHeight, z});
        NullCheck(GameObject::GetComponent<OrvexEngine::SpriteRenderer>(pile))->set_sortingOrder(sortingOrder);
        NullCheck(piles)->Add(placed);
        // Grows by the loop index, not by one: starting from 2, the first five piles get 2, 2, 3,
        // 5 and 8.
        sortingOrder = LayoutSum(sortingOrder, i);
        auto* pileSpots = NullCheck(NullCheck(GameObject::GetComponent<PileSpots>(pile))->spots);
        for (int32_t s = 0; s < pileSpots->get_Count(); ++s)
            NullCheck(spots)->Add(pileSpots->get_Item(s));
    }
}

void LevelLayout::PlaceCargo()
{
    OrvexEngine::Component* cargo = NullCheck(cargoPrefab);
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* spot = FreeSpot();
        OrvexEngine::Object::Instantiate(cargo->get_gameObject(), spot->get_position(), cargo->get_transform()->get_rotation());
        NullCheck(usedSpots)->Add(spot);
    }
}

Transform* LevelLayout::FreeSpot()
{
    for (;;)
    {
        // Draws at random and tries again on a null, destroyed or used spot, so it returns only if
        // a free one is left; Generate's cap on count is there for that. The list is used
        // unchecked because Generate has already checked it.
        Transform* spot = spots->get_Item(Random::Range(0, spots->get_Count()));
        if (!OrvexEngine::Object::op_Equality(spot, nullptr) && !NullCheck(usedSpots)->Contains(spot))
            return spot;
    }
}

Vector3 LevelLayout::RandomGroundPoint() const
{
    // With a width of 40, x falls between -20 and 20; the height is drawn between 0 and 16
    // whatever the width.
    const float x = Random::Range(-width / 2.0f, width / 2.0f);
    return Vector3{x, Random::Range(0.0f, kHighestPlacement), 0.0f};
}

System::Collections::IEnumerator* LevelLayout::PlaceTargets()
{
    return Routine(RunPlaceTargets(this));
}

XELCOR_ITERATOR xelcor::Iterator LevelLayout::RunPlaceTargets(LevelLayout* layout)
{
    co_yield Waits::EndOfFrame();
    OrvexEngine::Component* prefab = NullCheck(layout->targetPrefab);
    for (int32_t i = 0; i < layout->count; ++i)
    {
        auto* placed = xelcor::IsInstance<GameObject>(reinterpret_cast<XelcorObject*>(
            OrvexEngine::Object::Instantiate(prefab->get_gameObject(), layout->RandomGroundPoint(), prefab->get_transform()->get_rotation())));
        if (placed != nullptr)
            layout->lastPlaced = placed;
        NullCheck(NullCheck(layout->objective)->targets)->Add(layout->lastPlaced);
    }
}

System::Collections::IEnumerator* LevelLayout::PlaceObjects()
{
    return Routine(RunPlaceObjects(this));
}

XELCOR_ITERATOR xelcor::Iterator LevelLayout::RunPlaceObjects(LevelLayout* layout)
{
    co_yield Waits::EndOfFrame();
    // Worked out here and not in Generate, so the controller's counts change only at the end of
    // the frame. There is no upper limit: level 3 scatters 5 objects and level 20 scatters 22.
    layout->count = LayoutSum(RequiredGameData()->levelNumber, kExtraObjects);
    layout->SetCargoCounts(layout->count);
    Transform* prefab = NullCheck(layout->objectPrefab);
    for (int32_t i = 0; i < layout->count; ++i)
        PoolNamed(Names::kObjectsPool)->Spawn(prefab, layout->RandomGroundPoint(), prefab->get_rotation());
}
}
