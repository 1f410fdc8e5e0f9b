#include "Game/GameScripts/GameAssembly.h"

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

#include "Game/GameScripts/MusicStarter.h"
#include "Game/Kit/KitAssembly.h"
#include "Managed/Analytics/AnalyticsAssembly.h"
#include "Managed/UIEventsControls/UIAssembly.h"
#include "Platform/Xelcor/Runtime.h"

void RegisterGameScriptsAssembly()
{
    xelcor::RegisterAssembly(GameScripts::kGameAssemblyName,
                             {&GameScripts::MusicStarter::Class,
                              &Game::GameDataManager::Class, &Game::SoundEffectsPlayer::Class, &Game::MusicPlayer::Class,
                              &Game::MusicPlaylist::Class, &Game::StartScreenRequests::Class, &Game::GameSaveData::Class,
                              &Game::PurchasedItemsData::Class, &Game::MapProgressData::Class,
                              &Game::SecondaryProgressData::Class,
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
                              &Game::ExpandingGridPanel::Class, &Game::SlideInButton::Class});
}

void RegisterGameManagedAssemblies()
{
    RegisterAnalyticsAssembly();
    RegisterUIAssembly();
    RegisterKitAssembly();
    RegisterGameScriptsAssembly();
}
