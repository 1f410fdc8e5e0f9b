#pragma once

// The level layout on the game controller object: which kind of cargo level is played and where
// its cargo, targets and objects go. The spawner and the level controller read its two
// level-kind flags; a cargo level's controller sets the briefing and calls Generate with the
// ground width. A draw in [kindRollMin, kindRollMax) picks the kind: 0 is a special level (half
// the time targets against the clock, else scattered objects), above 0 a normal cargo level of
// piles whose spots carry the cargo. The level controller's two cargo counts follow what is
// placed.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct LevelController;
struct LevelObjective;
struct MessagePopup;

struct LevelLayout : OrvexEngine::MonoBehaviour
{
    template <typename T>
    using List = System::Collections::Generic::List<T>;

    LevelController* levelController;
    List<OrvexEngine::Component*>* pilePrefabs;
    List<OrvexEngine::Transform*>* piles;
    OrvexEngine::Component* cargoPrefab;
    OrvexEngine::Component* targetPrefab;
    OrvexEngine::Transform* pileParent;
    OrvexEngine::Transform* objectPrefab;
    int32_t count;
    int32_t minExtra;
    int32_t maxExtra;
    int32_t sortingOrder;
    float pileDepth;
    float pileHeight;
    bool targetLevel;
    bool showBriefing;
    bool objectLevel;
    int32_t kindRollMin;
    int32_t kindRollMax;
    MessagePopup* messageController;
    LevelObjective* objective;
    OrvexEngine::GameObject* lastPlaced;
    float width;
    List<OrvexEngine::Transform*>* spots;
    List<OrvexEngine::Transform*>* usedSpots;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Generate(float groundWidth);
    System::Collections::IEnumerator* PlaceTargets();
    System::Collections::IEnumerator* PlaceObjects();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunPlaceTargets(LevelLayout* layout);
    XELCOR_ITERATOR static xelcor::Iterator RunPlaceObjects(LevelLayout* layout);
    void DrawKind();
    void ShowBriefing();
    void SetCargoCounts(int32_t cargo);
    void PlacePiles();
    void PlaceCargo();
    OrvexEngine::Transform* FreeSpot();
    OrvexEngine::Vector3 RandomGroundPoint() const;
};
}
