#pragma once

// The game's script components whose stored bytes the stored-components fuzz target reads, in
// the order of its class byte (its seeds name them by that index). A new component is one line
// at the end; the indices of those before it stay.

#include <vector>

#include "Game/FrontEnd/AttackCharges.h"
#include "Game/FrontEnd/AttackChargesStub.h"
#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/LaunchableAttack.h"
#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"
#include "Game/Gameplay/Creatures/CreatureHitBase.h"
#include "Game/Gameplay/Creatures/CreatureMotionBase.h"
#include "Game/Gameplay/Creatures/CreatureReward.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/LoggingMotion.h"
#include "Game/Gameplay/Creatures/PlaceholderAnimations.h"
#include "Game/Gameplay/Creatures/PlaceholderMotions.h"
#include "Game/Gameplay/Creatures/SpawnWeightTable.h"
#include "Game/Gameplay/Level/EmptyBehaviours.h"
#include "Game/Gameplay/Level/FrameRateSetter.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/IconRow.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Game/Gameplay/Level/LogLines.h"
#include "Game/Gameplay/Level/Markers.h"
#include "Game/Gameplay/Level/RotationEaser.h"
#include "Game/Gameplay/Level/SimpleCounter.h"
#include "Game/Gameplay/Level/TargetSensor.h"
#include "Game/Gameplay/Effects/CanvasColorSetter.h"
#include "Game/Gameplay/Effects/ChargeEffect.h"
#include "Game/Gameplay/Effects/ChargeGlow.h"
#include "Game/Gameplay/Effects/EmptyMarkerI.h"
#include "Game/Gameplay/Effects/EmptyMarkerJ.h"
#include "Game/Gameplay/Effects/IntPairSetting.h"
#include "Game/Gameplay/Effects/IntSettingTen.h"
#include "Game/Gameplay/Effects/RandomScaleSpark.h"
#include "Game/Gameplay/Effects/RandomSpriteImage.h"
#include "Game/Gameplay/Effects/ScaledFlash.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Game/Gameplay/Ship/ProjectileTrail.h"
#include "Game/Gameplay/Ship/ShipGlideMover.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Gameplay/Ship/ShotLauncher.h"
#include "Game/FrontEnd/Menu/SimpleConversationBox.h"
#include "Game/FrontEnd/Menu/ConversationStarter.h"
#include "Game/FrontEnd/Menu/HoldGlowButton.h"
#include "Game/Gameplay/Level/Jitter.h"
#include "Game/Gameplay/Level/RewardRollTest.h"
#include "Game/Gameplay/Level/RendererDetacher.h"
#include "Game/Gameplay/Level/RendererMemo.h"
#include "Game/Gameplay/Level/DeferredValue.h"
#include "Game/Gameplay/Level/EmptyMarker.h"
#include "Game/Gameplay/Level/FlyingPursuerStub.h"
#include "Game/FrontEnd/Effects/TimedPopup.h"
#include "Game/FrontEnd/Effects/TimedPopupWithHide.h"
#include "Game/FrontEnd/Effects/UiShake.h"
#include "Game/FrontEnd/Effects/ScalePop.h"
#include "Game/FrontEnd/Effects/ScrollingBanner.h"
#include "Game/FrontEnd/Effects/CornerShrink.h"
#include "Game/FrontEnd/Effects/Spinner.h"
#include "Game/FrontEnd/Effects/RandomScaleRotation.h"
#include "Game/FrontEnd/Effects/GraphicColourCycler.h"
#include "Game/FrontEnd/Effects/CyclerColourFollower.h"
#include "Game/FrontEnd/Effects/GraphicColourFollower.h"
#include "Game/FrontEnd/Effects/CountdownBar.h"
#include "Game/FrontEnd/Effects/ListFlagger.h"
#include "Game/FrontEnd/Effects/MusicSeek.h"
#include "Game/FrontEnd/Effects/DebugNote.h"
#include "Game/FrontEnd/Effects/DebugNoteCopy.h"
#include "Game/FrontEnd/Effects/DataManagerProbe.h"
#include "Game/FrontEnd/Effects/IdleHandlers.h"
#include "Game/FrontEnd/Effects/IdleHandler.h"
#include "Game/FrontEnd/Effects/ToneRamp.h"
#include "Game/FrontEnd/Effects/ToneRampLite.h"
#include "Game/FrontEnd/Shop/ShopItem.h"
#include "Game/FrontEnd/Shop/PurchasedItemStore.h"
#include "Game/FrontEnd/Shop/ShopOfferBuilder.h"
#include "Game/FrontEnd/Shop/ShopSlot.h"
#include "Game/FrontEnd/Shop/ShopBuyButton.h"
#include "Game/FrontEnd/Shop/ShopScreen.h"
#include "Game/FrontEnd/Shop/RandomOfferPicker.h"
#include "Game/FrontEnd/Menu/HintBubble.h"
#include "Game/FrontEnd/Menu/HintScreenController.h"
#include "Game/FrontEnd/Menu/MenuTutorial.h"
#include "Game/FrontEnd/Menu/SmoothMover.h"
#include "Game/FrontEnd/Menu/MenuFlowController.h"
#include "Game/FrontEnd/Menu/RewardChooser.h"
#include "Game/FrontEnd/Menu/LevelMenuButtons.h"
#include "Game/FrontEnd/Menu/FramePlaceholder.h"
#include "Game/FrontEnd/Menu/SequentialReveal.h"
#include "Game/FrontEnd/Screens/LevelLoader.h"
#include "Game/FrontEnd/Screens/LevelSelect.h"
#include "Game/FrontEnd/Screens/SettingsLoader.h"
#include "Game/FrontEnd/Screens/TitleScreenController.h"

inline std::vector<XelcorClass*> GameStoredComponentClasses()
{
    return {
        Game::HealthRecord::Class(),
        Game::IconRow::Class(),
        Game::FrameRateSetter::Class(),
        Game::RotationEaser::Class(),
        Game::SimpleCounter::Class(),
        Game::TargetSensor::Class(),
        Game::LogLines::Class(),
        Game::EmptyBehaviour::Class(),
        Game::EmptyBehaviourB::Class(),
        Game::MarkerA::Class(),
        Game::DirectionalMover::Class(),
        Game::CreatureReward::Class(),
        Game::CreatureMotionBase::Class(),
        Game::CreatureHitBase::Class(),
        Game::CreatureAnimationBase::Class(),
        Game::PlaceholderMotionA::Class(),
        Game::LoggingMotion::Class(),
        Game::PlaceholderAnimationA::Class(),
        Game::LevelLayout::Class(),
        Game::LevelController::Class(),
        Game::SpawnWeightTable::Class(),
        Game::CreatureSpawner::Class(),
        Game::ShipMover::Class(),
        Game::ShipGlideMover::Class(),
        Game::ShotLauncher::Class(),
        Game::PlayerProjectile::Class(),
        Game::ProjectileTrail::Class(),
        Game::CameraShake::Class(),
        Game::CameraFollow::Class(),
        Game::AttackCharges::Class(),
        Game::AttackChargesStub::Class(),
        Game::LaunchableAttack::Class(),
        Game::TouchInputController::Class(),
        Game::PlayerAttackController::Class(),
        Game::ChargeGlow::Class(),
        Game::ChargeEffect::Class(),
        Game::CanvasColorSetter::Class(),
        Game::RandomSpriteImage::Class(),
        Game::ScaledFlash::Class(),
        Game::RandomScaleSpark::Class(),
        Game::IntPairSetting::Class(),
        Game::IntSettingTen::Class(),
        Game::EmptyMarkerI::Class(),
        Game::EmptyMarkerJ::Class(),
        Game::TitleScreenController::Class(),
        Game::LevelLoader::Class(),
        Game::SettingsLoader::Class(),
        Game::LevelSelect::Class(),
        Game::SequentialReveal::Class(),
        Game::ToneRamp::Class(),
        Game::ToneRampLite::Class(),
        Game::ShopItem::Class(),
        Game::PurchasedItemStore::Class(),
        Game::ShopOfferBuilder::Class(),
        Game::ShopSlot::Class(),
        Game::ShopBuyButton::Class(),
        Game::ShopScreen::Class(),
        Game::RandomOfferPicker::Class(),
        Game::HintBubble::Class(),
        Game::HintScreenController::Class(),
        Game::MenuTutorial::Class(),
        Game::SmoothMover::Class(),
        Game::MenuFlowController::Class(),
        Game::RewardChooser::Class(),
        Game::LevelMenuButtons::Class(),
        Game::FramePlaceholder::Class(),
        Game::TimedPopup::Class(),
        Game::TimedPopupWithHide::Class(),
        Game::UiShake::Class(),
        Game::ScalePop::Class(),
        Game::ScrollingBanner::Class(),
        Game::CornerShrink::Class(),
        Game::Spinner::Class(),
        Game::RandomScaleRotation::Class(),
        Game::GraphicColourCycler::Class(),
        Game::CyclerColourFollower::Class(),
        Game::GraphicColourFollower::Class(),
        Game::CountdownBar::Class(),
        Game::ListFlagger::Class(),
        Game::MusicSeek::Class(),
        Game::DebugNote::Class(),
        Game::DebugNoteCopy::Class(),
        Game::DataManagerProbe::Class(),
        Game::IdleHandlers::Class(),
        Game::IdleHandler::Class(),
        Game::SimpleConversationBox::Class(),
        Game::ConversationStarter::Class(),
        Game::HoldGlowButton::Class(),
        Game::Jitter::Class(),
        Game::RewardRollTest::Class(),
        Game::RendererDetacher::Class(),
        Game::RendererMemo::Class(),
        Game::DeferredValue::Class(),
        Game::EmptyMarker::Class(),
        Game::FlyingPursuerStub::Class(),
    };
}
