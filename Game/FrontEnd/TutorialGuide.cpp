#include "Game/FrontEnd/TutorialGuide.h"

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::TutorialGuide, GameScripts::kGameAssemblyName, "", "TutorialGuide", OrvexEngine::MonoBehaviour)
{
    using Game::TutorialGuide;
    c.Flags(kTypeAttributePublic);
    c.Field<&TutorialGuide::portrait>("portrait");
    c.Field<&TutorialGuide::touchInput>("touchInput");
    c.Field<&TutorialGuide::panel>("panel");
    c.Field<&TutorialGuide::sounds>("sounds");
    c.Field<&TutorialGuide::targetPrefab>("targetPrefab");
    c.Field<&TutorialGuide::effectPrefab>("effectPrefab");
    c.Field<&TutorialGuide::leftChargeIcon>("leftChargeIcon");
    c.Field<&TutorialGuide::rightChargeIcon>("rightChargeIcon");
    c.Field<&TutorialGuide::releaseIcon>("releaseIcon");
    c.Field<&TutorialGuide::chargeIcon>("chargeIcon");
    c.Field<&TutorialGuide::gestureIcon>("gestureIcon");
    c.Field<&TutorialGuide::spawnedTargets>("spawnedTargets");
    c.Field<&TutorialGuide::attackController>("attackController");
    c.Field<&TutorialGuide::targetsCleared>("targetsCleared");
    c.Field<&TutorialGuide::stageTwoSeen>("stageTwoSeen");
    c.Field<&TutorialGuide::stageThreeSeen>("stageThreeSeen");
    c.Field<&TutorialGuide::stageFourSeen>("stageFourSeen");
    c.Field<&TutorialGuide::stageFiveSeen>("stageFiveSeen");
    c.Field<&TutorialGuide::taskActive>("taskActive");
    c.Field<&TutorialGuide::gestureDone>("gestureDone");
    c.Field<&TutorialGuide::chargeDone>("chargeDone");
    c.Field<&TutorialGuide::leftChargeDone>("leftChargeDone");
    c.Field<&TutorialGuide::rightChargeDone>("rightChargeDone");
    c.Field<&TutorialGuide::releaseDone>("releaseDone");
    c.Constructor<&TutorialGuide::_ctor>();
    c.Method<&TutorialGuide::ShowExtraReward>("ShowExtraReward");
    c.Method<&TutorialGuide::HideAll>("HideAll");
}

namespace Game
{
void TutorialGuide::_ctor()
{
    spawnedTargets = System::Collections::Generic::List<OrvexEngine::Transform*>::New();
}

void TutorialGuide::ShowExtraReward()
{
    get_gameObject()->SetActive(true);
}

void TutorialGuide::HideAll()
{
    get_gameObject()->SetActive(false);
}
}
