#pragma once

// The level layout on the game controller object: which kind of cargo level is played and where
// its cargo, targets and objects go. The spawner and the level controller read its two
// level-kind flags; a cargo level's controller sets the briefing and calls Generate, which so far
// only takes the ground width: the placement comes with the cargo levels.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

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
    void Generate(float groundWidth) { width = groundWidth; }
};
}
