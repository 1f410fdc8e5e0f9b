/*
 * Tells the runtime which managed classes make up the game script assembly, and registers that
 * assembly after three others. The classes are described where they are defined, by blocks that
 * name their fields and methods; here their descriptors are gathered by address into one list
 * under the assembly's name. RegisterGameManagedAssemblies is the call that covers all four
 * assemblies, and RegisterGameScriptsAssembly does the last part of its work. Neither function
 * keeps any state of its own. The long run of includes serves the list, since naming a type's
 * Class member needs the full declaration of that type.
 */
#include "Game/GameScripts/GameAssembly.h"

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/Conversations/ChoiceNode.h"
#include "Game/FrontEnd/Conversations/ConditionNode.h"
#include "Game/FrontEnd/Conversations/Conversation.h"
#include "Game/FrontEnd/Conversations/ConversationAsset.h"
#include "Game/FrontEnd/Conversations/ConversationComponent.h"
#include "Game/FrontEnd/Conversations/ConversationDatabase.h"
#include "Game/FrontEnd/Conversations/ConversationDelegates.h"
#include "Game/FrontEnd/Conversations/ConversationEnums.h"
#include "Game/FrontEnd/Conversations/ConversationEvents.h"
#include "Game/FrontEnd/Conversations/ConversationLine.h"
#include "Game/FrontEnd/Conversations/ConversationNode.h"
#include "Game/FrontEnd/Conversations/ConversationNotifier.h"
#include "Game/FrontEnd/Conversations/ConversationProject.h"
#include "Game/FrontEnd/Conversations/ConversationRecord.h"
#include "Game/FrontEnd/Conversations/ConversationRunner.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/Conversations/DatabaseHolder.h"
#include "Game/FrontEnd/Conversations/EditorColors.h"
#include "Game/FrontEnd/Conversations/EndNode.h"
#include "Game/FrontEnd/Conversations/EventNode.h"
#include "Game/FrontEnd/Conversations/GlobalVariableDefinitions.h"
#include "Game/FrontEnd/Conversations/GlobalVariables.h"
#include "Game/FrontEnd/Conversations/IndexPair.h"
#include "Game/FrontEnd/Conversations/LineMarkup.h"
#include "Game/FrontEnd/Conversations/LineNode.h"
#include "Game/FrontEnd/Conversations/LocalVariables.h"
#include "Game/FrontEnd/Conversations/NamedValue.h"
#include "Game/FrontEnd/Conversations/NamedValueList.h"
#include "Game/FrontEnd/Conversations/NamedValueRecord.h"
#include "Game/FrontEnd/Conversations/NodePlacement.h"
#include "Game/FrontEnd/Conversations/NodeRecord.h"
#include "Game/FrontEnd/Conversations/NodeTypeCatalog.h"
#include "Game/FrontEnd/Conversations/NodeTypeInfo.h"
#include "Game/FrontEnd/Conversations/SetVariableNode.h"
#include "Game/FrontEnd/Conversations/UnknownNode.h"
#include "Game/FrontEnd/Conversations/VariableDefinition.h"
#include "Game/FrontEnd/Conversations/VariableDefinitionList.h"
#include "Game/FrontEnd/Conversations/WaitNode.h"
#include "Game/FrontEnd/StepTimer.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/MusicPlaylist.h"
#include "Game/FrontEnd/Saves/GameSaveData.h"
#include "Game/FrontEnd/Saves/MapProgressData.h"
#include "Game/FrontEnd/Saves/PurchasedItemsData.h"
#include "Game/FrontEnd/Saves/SecondaryProgressData.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/FrontEnd/Audio/MenuSoundPlayer.h"
#include "Game/FrontEnd/Audio/UiSoundPlayer.h"
#include "Game/FrontEnd/Audio/MenuAudio.h"
#include "Game/FrontEnd/Audio/SettingsButtons.h"
#include "Game/FrontEnd/Audio/RandomTrackPlayer.h"
#include "Game/FrontEnd/Audio/AmbientLoopFader.h"
#include "Game/FrontEnd/Audio/PitchJitterSound.h"
#include "Game/FrontEnd/Audio/QuietRandomSound.h"
#include "Game/FrontEnd/Widgets/HintPanel.h"
#include "Game/FrontEnd/Widgets/ColourFollower.h"
#include "Game/FrontEnd/Widgets/HeightClamp.h"
#include "Game/FrontEnd/Widgets/SlidingPanel.h"
#include "Game/FrontEnd/Widgets/GroupVisibility.h"
#include "Game/FrontEnd/Widgets/PressColourMirror.h"
#include "Game/FrontEnd/Widgets/ExpandingPanel.h"
#include "Game/FrontEnd/Widgets/ColourCycler.h"
#include "Game/FrontEnd/Widgets/AnchoredMover.h"
#include "Game/FrontEnd/Widgets/ManagerButtons.h"
#include "Game/FrontEnd/Widgets/BehaviourToggle.h"
#include "Game/FrontEnd/Widgets/ScreenWrapHelper.h"
#include "Game/FrontEnd/Widgets/AudioPlayButton.h"
#include "Game/FrontEnd/Widgets/DebugKeyMover.h"
#include "Game/FrontEnd/Widgets/SlideInPanel.h"
#include "Game/FrontEnd/Widgets/ShrinkToTarget.h"
#include "Game/FrontEnd/Widgets/FaceCamera.h"
#include "Game/FrontEnd/Widgets/DriftingDecoration.h"
#include "Game/FrontEnd/Widgets/TextLines.h"
#include "Game/FrontEnd/Panels/RectResizer.h"
#include "Game/FrontEnd/Panels/MarkerMover.h"
#include "Game/FrontEnd/Panels/MarkerTargetSetter.h"
#include "Game/FrontEnd/Panels/PageSlider.h"
#include "Game/FrontEnd/Panels/CurtainDoors.h"
#include "Game/FrontEnd/Panels/TypewriterPanel.h"
#include "Game/FrontEnd/Panels/ExpandingGridPanel.h"
#include "Game/FrontEnd/Panels/SlideInButton.h"
#include "Game/Gameplay/StartScreenRequests.h"
#include "Game/FrontEnd/AttackCharges.h"
#include "Game/FrontEnd/AttackChargesStub.h"
#include "Game/FrontEnd/LaunchableAttack.h"
#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/Camera/CameraShake.h"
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
#include "Game/FrontEnd/DirectionalMover.h"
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
#include "Game/GameScripts/MusicStarter.h"
#include "Game/Kit/KitAssembly.h"
#include "Managed/Analytics/AnalyticsAssembly.h"
#include "Managed/UIEventsControls/UIAssembly.h"
#include "Platform/Xelcor/Runtime.h"

// To add a class here, include its header above and put the address of its Class member in the
// list; an entry whose type is not declared does not compile. Entries and includes do not pair up
// one to one, because a header can declare several classes: the eight Marker classes, for example,
// have Markers.h between them. When a class is removed, its entry has to go along with its header.
// The function returns nothing, so a caller learns of no failure through a result.
void RegisterGameScriptsAssembly()
{
    // The entries are addresses of static descriptors, which exist without an object of the class
    // and stay valid for the whole run, so the list can be built before any component has been
    // created. Taking an address reads nothing from the descriptor. Enumerations such as NodeType
    // and WaitMode go through xelcor::TypeTraits, because a C++ enumeration cannot hold a static
    // Class member of its own. The name passed first is the same constant that the class
    // definitions use, which keeps both sides in step if the assembly is renamed. The comments
    // inside the list mark groups for the reader and have no effect on registration.
    xelcor::RegisterAssembly(GameScripts::kGameAssemblyName,
                             {&GameScripts::MusicStarter::Class,
                              &Game::GameDataManager::Class, &Game::SoundEffectsPlayer::Class, &Game::MusicPlayer::Class,
                              &Game::MusicPlaylist::Class, &Game::StartScreenRequests::Class, &Game::GameSaveData::Class,
                              &Game::PurchasedItemsData::Class, &Game::MapProgressData::Class,
                              &Game::SecondaryProgressData::Class,
                              // The ship, its controls and effects.
                              &Game::ShipMover::Class, &Game::ShipGlideMover::Class, &Game::ShotLauncher::Class,
                              &Game::PlayerProjectile::Class, &Game::ProjectileTrail::Class, &Game::CameraShake::Class,
                              &Game::CameraFollow::Class, &Game::AttackCharges::Class, &Game::AttackChargesStub::Class,
                              &Game::LaunchableAttack::Class, &Game::TouchInputController::Class,
                              &Game::PlayerAttackController::Class, &Game::ChargeGlow::Class, &Game::ChargeEffect::Class,
                              &Game::CanvasColorSetter::Class, &Game::RandomSpriteImage::Class, &Game::ScaledFlash::Class,
                              &Game::RandomScaleSpark::Class, &Game::IntPairSetting::Class, &Game::IntSettingTen::Class,
                              &Game::EmptyMarkerI::Class, &Game::EmptyMarkerJ::Class,
                              // Creatures, waves and the small in-level components.
                              &Game::HealthRecord::Class, &Game::IconRow::Class, &Game::FrameRateSetter::Class,
                              &Game::RotationEaser::Class, &Game::SimpleCounter::Class, &Game::TargetSensor::Class,
                              &Game::LogLines::Class, &Game::EmptyBehaviour::Class, &Game::EmptyBehaviourB::Class,
                              &Game::MarkerA::Class, &Game::MarkerB::Class, &Game::MarkerC::Class, &Game::MarkerD::Class,
                              &Game::MarkerE::Class, &Game::MarkerF::Class, &Game::MarkerG::Class, &Game::MarkerH::Class,
                              &Game::DirectionalMover::Class, &Game::CreatureReward::Class,
                              &Game::CreatureMotionBase::Class, &Game::CreatureHitBase::Class,
                              &Game::CreatureAnimationBase::Class, &Game::PlaceholderMotionA::Class,
                              &Game::PlaceholderMotionB::Class, &Game::LoggingMotion::Class,
                              &Game::PlaceholderAnimationA::Class, &Game::PlaceholderAnimationB::Class,
                              &Game::LevelLayout::Class, &Game::LevelController::Class, &Game::SpawnWeightTable::Class,
                              &Game::CreatureSpawner::Class,
                              // The front end's sounds, small UI components and panels.
                              &Game::MenuSoundPlayer::Class, &Game::UiSoundPlayer::Class, &Game::MenuAudio::Class,
                              &Game::SettingsButtons::Class, &Game::RandomTrackPlayer::Class, &Game::AmbientLoopFader::Class,
                              &Game::PitchJitterSound::Class, &Game::QuietRandomSound::Class, &Game::HintPanel::Class,
                              &Game::ColourFollower::Class, &Game::HeightClamp::Class, &Game::SlidingPanel::Class,
                              &Game::GroupVisibility::Class, &Game::PressColourMirror::Class, &Game::ExpandingPanel::Class,
                              &Game::ColourCycler::Class, &Game::AnchoredMover::Class, &Game::ManagerButtons::Class,
                              &Game::BehaviourToggle::Class, &Game::ScreenWrapHelper::Class, &Game::AudioPlayButton::Class,
                              &Game::DebugKeyMover::Class, &Game::SlideInPanel::Class, &Game::ShrinkToTarget::Class,
                              &Game::FaceCamera::Class, &Game::DriftingDecoration::Class, &Game::TextLines::Class,
                              &Game::RectResizer::Class, &Game::MarkerMover::Class, &Game::MarkerTargetSetter::Class,
                              &Game::PageSlider::Class, &Game::CurtainDoors::Class, &Game::TypewriterPanel::Class,
                              &Game::ExpandingGridPanel::Class, &Game::SlideInButton::Class,
                              // The conversation system.
                              &Game::GlobalVariables::Class, &Game::LocalVariables::Class, &Game::NamedValue::Class, &Game::ConversationLine::Class,
                              &Game::LineMarkup::Class, &Game::ConversationStartedHandler::Class, &Game::ConversationEndedHandler::Class, &Game::ConversationReplacedHandler::Class,
                              &Game::LineReachedHandler::Class, &Game::LineClosedHandler::Class, &Game::WaitStartedHandler::Class, &Game::WaitEndedHandler::Class,
                              &Game::CustomEventHandler::Class, &Game::ConversationCallback::Class, &Game::NodeFinishedHandler::Class, &Game::ConversationNotifier::Class,
                              &Game::ConversationEvents::Class, &Game::ConversationNode::Class, &Game::LineNode::Class, &Game::ChoiceNode::Class,
                              &Game::WaitNode::Class, &Game::SetVariableNode::Class, &Game::ConditionNode::Class, &Game::EventNode::Class,
                              &Game::EndNode::Class, &Game::UnknownNode::Class, &Game::Conversation::Class, &Game::ConversationDatabase::Class,
                              &Game::VariableDefinition::Class, &Game::VariableDefinitionList::Class, &Game::GlobalVariableDefinitions::Class, &Game::NamedValueRecord::Class,
                              &Game::NamedValueList::Class, &Game::NodeRecord::Class, &Game::ConversationRecord::Class, &Game::ConversationProject::Class,
                              &Game::ConversationAsset::Class, &Game::DatabaseHolder::Class, &Game::ConversationRunner::Class, &Game::ConversationSystem::Class,
                              &Game::NodeTypeInfo::Class, &Game::NodeTypeCatalog::Class, &Game::EditorColors::Class, &Game::IndexPair::Class,
                              &Game::NodePlacement::Class, &Game::ConversationComponent::Class,
                              &xelcor::TypeTraits<Game::NodeType>::Class, &xelcor::TypeTraits<Game::VariableScope>::Class,
                              &xelcor::TypeTraits<Game::VariableType>::Class, &xelcor::TypeTraits<Game::Comparison>::Class,
                              &xelcor::TypeTraits<Game::SetOperation>::Class, &xelcor::TypeTraits<Game::WaitMode>::Class,
                              &Game::StepTimer::Class, &Game::ConversationPanel::Class,
                              // The title, menu, shop and settings screens.
                              &Game::TitleScreenController::Class, &Game::LevelLoader::Class, &Game::SettingsLoader::Class,
                              &Game::LevelSelect::Class, &Game::SequentialReveal::Class, &Game::ToneRamp::Class, &Game::ToneRampLite::Class,
                              &Game::ShopItem::Class, &Game::PurchasedItemStore::Class, &Game::ShopOfferBuilder::Class, &Game::ShopSlot::Class, &Game::ShopBuyButton::Class, &Game::ShopScreen::Class, &Game::RandomOfferPicker::Class, &Game::HintBubble::Class, &Game::HintScreenController::Class, &Game::MenuTutorial::Class, &Game::SmoothMover::Class, &Game::MenuFlowController::Class, &Game::RewardChooser::Class, &Game::LevelMenuButtons::Class, &Game::FramePlaceholder::Class,
                              &Game::TimedPopup::Class, &Game::TimedPopupWithHide::Class, &Game::UiShake::Class, &Game::ScalePop::Class, &Game::ScrollingBanner::Class, &Game::CornerShrink::Class, &Game::Spinner::Class, &Game::RandomScaleRotation::Class, &Game::GraphicColourCycler::Class, &Game::CyclerColourFollower::Class, &Game::GraphicColourFollower::Class, &Game::CountdownBar::Class, &Game::ListFlagger::Class, &Game::MusicSeek::Class, &Game::DebugNote::Class, &Game::DebugNoteCopy::Class, &Game::DataManagerProbe::Class, &Game::IdleHandlers::Class, &Game::IdleHandler::Class,
                              &Game::SimpleConversationBox::Class, &Game::ConversationStarter::Class, &Game::HoldGlowButton::Class, &Game::Jitter::Class, &Game::RewardRollTest::Class, &Game::RendererDetacher::Class, &Game::RendererMemo::Class, &Game::DeferredValue::Class, &Game::EmptyMarker::Class, &Game::FlyingPursuerStub::Class});
}

// Registers the assemblies one after another on the calling thread, with the game scripts last. No
// flag guards against a second call, which would hand the same lists over again, so how often this
// runs is up to the caller. It stands outside the Game and GameScripts namespaces and is called by
// its plain name.
void RegisterGameManagedAssemblies()
{
    RegisterAnalyticsAssembly();
    // Widgets of the game scripts hold pointers to UI types: HintPanel has a Text and several
    // Graphic fields, and PressColourMirror has two Graphic fields. This call comes before the one
    // that registers those widgets.
    RegisterUIAssembly();
    // HintPanel and SlidingPanel wrap their step routines with Quillomar::Routine, which they take
    // from a kit header, so game script classes build on kit code. The kit is registered before
    // them here.
    RegisterKitAssembly();
    // Called on its own, this function would register the game's classes without the three
    // assemblies above, so start-up code that needs all four should go through the present
    // function.
    RegisterGameScriptsAssembly();
}
