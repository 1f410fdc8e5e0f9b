#pragma once

// The guided tutorial's panel, the level's extra prefab. Here are its fields and the two
// operations the level controller calls, which so far only show and hide it; the tutorial
// comes with the map. The panel is met through a plain behaviour until the conversation panel
// joins the level.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Sprite;
}
namespace OrvexEngine::UI
{
struct Graphic;
}

namespace Game
{
struct PlayerAttackController;
struct SoundEffectsPlayer;
struct TouchInputController;

struct TutorialGuide : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Sprite* portrait;
    TouchInputController* touchInput;
    OrvexEngine::MonoBehaviour* panel;
    SoundEffectsPlayer* sounds;
    OrvexEngine::Transform* targetPrefab;
    OrvexEngine::Transform* effectPrefab;
    OrvexEngine::UI::Graphic* leftChargeIcon;
    OrvexEngine::UI::Graphic* rightChargeIcon;
    OrvexEngine::UI::Graphic* releaseIcon;
    OrvexEngine::UI::Graphic* chargeIcon;
    OrvexEngine::UI::Graphic* gestureIcon;
    System::Collections::Generic::List<OrvexEngine::Transform*>* spawnedTargets;
    PlayerAttackController* attackController;
    bool targetsCleared;
    bool stageTwoSeen;
    bool stageThreeSeen;
    bool stageFourSeen;
    bool stageFiveSeen;
    bool taskActive;
    bool gestureDone;
    bool chargeDone;
    bool leftChargeDone;
    bool rightChargeDone;
    bool releaseDone;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void ShowExtraReward();
    void HideAll();
};
}
