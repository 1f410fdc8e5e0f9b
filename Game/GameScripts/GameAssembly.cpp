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

#include "Game/GameScripts/ClickReporter.h"
#include "Game/GameScripts/Drifter.h"
#include "Game/GameScripts/FrameReporter.h"
#include "Game/GameScripts/Hud.h"
#include "Game/GameScripts/ImpactReporter.h"
#include "Game/GameScripts/MusicStarter.h"
#include "Game/GameScripts/Spinner.h"
#include "Game/Kit/KitAssembly.h"
#include "Managed/Analytics/AnalyticsAssembly.h"
#include "Managed/UIEventsControls/UIAssembly.h"
#include "Platform/Xelcor/Runtime.h"

void RegisterGameScriptsAssembly()
{
    xelcor::RegisterAssembly(GameScripts::kGameAssemblyName,
                             {&GameScripts::FrameReporter::Class, &GameScripts::Spinner::Class, &GameScripts::Drifter::Class,
                              &GameScripts::ImpactReporter::Class, &GameScripts::Hud::Class,
                              &GameScripts::ClickReporter::Class, &GameScripts::MusicStarter::Class,
                              &Game::GameDataManager::Class, &Game::SoundEffectsPlayer::Class, &Game::MusicPlayer::Class,
                              &Game::MusicPlaylist::Class, &Game::StartScreenRequests::Class, &Game::GameSaveData::Class,
                              &Game::PurchasedItemsData::Class, &Game::MapProgressData::Class,
                              &Game::SecondaryProgressData::Class,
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
                              &Game::StepTimer::Class, &Game::ConversationPanel::Class});
}

void RegisterGameManagedAssemblies()
{
    RegisterAnalyticsAssembly();
    RegisterUIAssembly();
    RegisterKitAssembly();
    RegisterGameScriptsAssembly();
}
