#pragma once

// The companion's arrival on the game controller object: it shows a random tip and brings the
// companion in before play begins. Until the companion itself comes, a tip goes straight to play.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Sprite;
}

namespace Game
{
struct LevelController;
struct TouchInputController;

struct CompanionArrival : OrvexEngine::MonoBehaviour
{
    // The conversation panel, met by name until the panel's class joins the level.
    OrvexEngine::MonoBehaviour* messagePanel;
    System::Collections::Generic::List<int32_t>* tipMessages;
    System::Collections::Generic::List<OrvexEngine::Sprite*>* tipPictures;
    TouchInputController* touchInput;
    LevelController* levelController;
    OrvexEngine::Transform* arrivalEffectPrefab;
    OrvexEngine::Transform* companionPrefab;
    OrvexEngine::MonoBehaviour* companionBrain;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void ShowTipAndSummon();
};
}
