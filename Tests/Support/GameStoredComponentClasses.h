/*
 * Turns the leading bytes of a fuzz input into one of the game's script classes, and an index back
 * into bytes for a seed. A function returns the classes in a fixed order, and the position of a
 * class there is its index. Two small functions convert between that index and the two bytes, and
 * they share one shift width so that reading and writing agree. Nothing here compares an index
 * with the length of the list: two bytes can name any number up to 16383, so the caller has to
 * bring it into range before using it.
 */
#pragma once

// The game's script components whose stored bytes the stored-components fuzz target reads, in
// the order of its class index (its seeds name them by that index). A new component is one line
// at the end; the indices of those before it stay.
//
// An input's first byte is the index's low byte; the flags byte after it keeps its two lowest
// bits for the format and carries the index's high part above them, so that more than 256
// classes are reachable and a seed with no high part names one of the first 256.

#include <cstdint>
#include <utility>
#include <vector>

#include "Game/FrontEnd/Audio/AmbientLoopFader.h"
#include "Game/FrontEnd/Audio/MenuAudio.h"
#include "Game/FrontEnd/Audio/MenuSoundPlayer.h"
#include "Game/FrontEnd/Audio/PitchJitterSound.h"
#include "Game/FrontEnd/Audio/QuietRandomSound.h"
#include "Game/FrontEnd/Audio/RandomTrackPlayer.h"
#include "Game/FrontEnd/Audio/SettingsButtons.h"
#include "Game/FrontEnd/Audio/UiSoundPlayer.h"
#include "Game/FrontEnd/Panels/CurtainDoors.h"
#include "Game/FrontEnd/Panels/ExpandingGridPanel.h"
#include "Game/FrontEnd/Panels/MarkerMover.h"
#include "Game/FrontEnd/Panels/MarkerTargetSetter.h"
#include "Game/FrontEnd/Panels/PageSlider.h"
#include "Game/FrontEnd/Panels/RectResizer.h"
#include "Game/FrontEnd/Panels/SlideInButton.h"
#include "Game/FrontEnd/Panels/TypewriterPanel.h"
#include "Game/FrontEnd/Widgets/AnchoredMover.h"
#include "Game/FrontEnd/Widgets/AudioPlayButton.h"
#include "Game/FrontEnd/Widgets/BehaviourToggle.h"
#include "Game/FrontEnd/Widgets/ColourCycler.h"
#include "Game/FrontEnd/Widgets/ColourFollower.h"
#include "Game/FrontEnd/Widgets/DebugKeyMover.h"
#include "Game/FrontEnd/Widgets/DriftingDecoration.h"
#include "Game/FrontEnd/Widgets/ExpandingPanel.h"
#include "Game/FrontEnd/Widgets/FaceCamera.h"
#include "Game/FrontEnd/Widgets/GroupVisibility.h"
#include "Game/FrontEnd/Widgets/HeightClamp.h"
#include "Game/FrontEnd/Widgets/HintPanel.h"
#include "Game/FrontEnd/Widgets/ManagerButtons.h"
#include "Game/FrontEnd/Widgets/PressColourMirror.h"
#include "Game/FrontEnd/Widgets/ScreenWrapHelper.h"
#include "Game/FrontEnd/Widgets/ShrinkToTarget.h"
#include "Game/FrontEnd/Widgets/SlideInPanel.h"
#include "Game/FrontEnd/Widgets/SlidingPanel.h"
#include "Game/FrontEnd/Widgets/TextLines.h"
#include "Game/FrontEnd/AttackCharges.h"
#include "Game/FrontEnd/AttackChargesStub.h"
#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/LaunchableAttack.h"
#include "Game/Gameplay/Bosses/BeamAction.h"
#include "Game/Gameplay/Bosses/BeamBossAction.h"
#include "Game/Gameplay/Bosses/BeamBossBrain.h"
#include "Game/Gameplay/Bosses/BeamBurstAction.h"
#include "Game/Gameplay/Bosses/BeamPauseActions.h"
#include "Game/Gameplay/Bosses/BeamSpreadAction.h"
#include "Game/Gameplay/Bosses/BeamTeleportAction.h"
#include "Game/Gameplay/Bosses/CompanionAction.h"
#include "Game/Gameplay/Bosses/CompanionBrain.h"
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
#include "Game/Gameplay/Level/LevelObjective.h"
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
#include "Game/Gameplay/Level/ShortBlinker.h"
#include "Game/Gameplay/Level/PulseBar.h"
#include "Game/Gameplay/Level/RandomSprite.h"
#include "Game/Gameplay/Level/TargetLinkRelay.h"
#include "Game/Gameplay/Level/LerpFollower.h"
#include "Game/Gameplay/Level/FaceShip.h"
#include "Game/Gameplay/Level/VisibleSoundTrigger.h"
#include "Game/Gameplay/Level/OffsetFollower.h"
#include "Game/Gameplay/Level/Floater.h"
#include "Game/Gameplay/Level/LandscapeLock.h"
#include "Game/Gameplay/Level/KeyboardMover.h"
#include "Game/Gameplay/Level/StartupLogger.h"
#include "Game/Gameplay/Level/InertMarkers.h"
#include "Game/Gameplay/Level/CountHolder.h"
#include "Game/Gameplay/Level/LevelValueCopy.h"
#include "Game/Gameplay/Level/BossArenaVariant.h"
#include "Game/Gameplay/Display/OffscreenArrow.h"
#include "Game/Gameplay/Display/TouchFollower.h"
#include "Game/Gameplay/Display/WrapMirror.h"
#include "Game/Gameplay/Display/InvisibleLogger.h"
#include "Game/Gameplay/Effects/RibbonTrail.h"
#include "Game/Gameplay/Effects/SmokeLine.h"
#include "Game/Gameplay/Movers/ViewPresetMover.h"
#include "Game/Gameplay/Movers/KeySlide.h"
#include "Game/Gameplay/Movers/KeyTurn.h"
#include "Game/Gameplay/Movers/Spinner.h"
#include "Game/Gameplay/Movers/AxisSlide.h"
#include "Game/Gameplay/Movers/TouchHeight.h"
#include "Game/Gameplay/Pieces/DriftingFragment.h"
#include "Game/Gameplay/Pieces/PhysicsDebris.h"
#include "Game/Gameplay/Pieces/LayeredArmour.h"
#include "Game/Gameplay/Pieces/ArmourCoreGate.h"
#include "Game/Gameplay/Pieces/ScaledShell.h"
#include "Game/Gameplay/Pieces/HitCounterPart.h"
#include "Game/Gameplay/Pieces/BouncePad.h"
#include "Game/Gameplay/Pieces/RandomSlot.h"
#include "Game/Gameplay/Pieces/RowStarter.h"
#include "Game/Gameplay/Diagnostics/EmptyMarkers.h"
#include "Game/Gameplay/Diagnostics/LogOnStart.h"
#include "Game/Gameplay/Diagnostics/ObjectFinder.h"
#include "Game/Gameplay/Diagnostics/ListFiller.h"
#include "Game/Gameplay/Diagnostics/FlyCamera.h"
#include "Game/Gameplay/Diagnostics/AxisTilt.h"
#include "Game/Gameplay/Diagnostics/AxisDriver.h"
#include "Game/Gameplay/Level/ArrivalDriver.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Game/Gameplay/Ship/ShipShield.h"
#include "Game/Gameplay/Ship/ShipLoadout.h"
#include "Game/Gameplay/Ship/ShipHitDetector.h"
#include "Game/Gameplay/Ship/RendererBlinker.h"
#include "Game/Gameplay/Ship/ShipHitBoxHolder.h"
#include "Game/Gameplay/Ship/WeaponIndicator.h"
#include "Game/Gameplay/Ship/PooledSpeedBoost.h"
#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Game/Gameplay/Creatures/CreatureRoot.h"
#include "Game/Gameplay/Creatures/CreatureDeathRelay.h"
#include "Game/FrontEnd/ScreenFader.h"
#include "Game/Gameplay/Level/CutsceneController.h"
#include "Game/Gameplay/Level/CutsceneStarter.h"
#include "Game/FrontEnd/ThemeLabel.h"
#include "Game/Gameplay/Level/SceneryBuilder.h"
#include "Game/Gameplay/Level/DepartureAnimation.h"
#include "Game/Gameplay/Level/DepartureEffect.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Game/Gameplay/Lifetime/DespawnAfterLifetime.h"
#include "Game/Gameplay/Lifetime/DeactivateWhenSilent.h"
#include "Game/Gameplay/Lifetime/DestroyAfterCountdown.h"
#include "Game/Gameplay/Lifetime/DespawnAfterDelay.h"
#include "Game/Gameplay/Lifetime/DestroyAfterDelay.h"
#include "Game/Gameplay/Lifetime/DeactivateAfterDelay.h"
#include "Game/FrontEnd/TutorialGuide.h"
#include "Game/FrontEnd/RunResultsScreen.h"
#include "Game/FrontEnd/PauseControl.h"
#include "Game/Gameplay/Scenery/DestructibleWithBar.h"
#include "Game/Gameplay/Scenery/DestructibleHitbox.h"
#include "Game/Gameplay/Scenery/LevelCoordinator.h"
#include "Game/Gameplay/Scenery/TargetFollower.h"
#include "Game/Gameplay/Scenery/LevelSettings.h"
#include "Game/Gameplay/Scenery/FollowBlend.h"
#include "Game/Gameplay/Scenery/SlowGrow.h"
#include "Game/Gameplay/Scenery/PeriodicCollector.h"
#include "Game/Gameplay/Scenery/LeaderboardClient.h"
#include "Game/Gameplay/Scenery/LeaderboardTexts.h"
#include "Game/Gameplay/Scenery/ScoreLabel.h"
#include "Game/Gameplay/Level/FlyThroughSequence.h"
#include "Game/Gameplay/Level/SceneryStream.h"
#include "Game/Gameplay/Level/SpecialWaveObjects.h"
#include "Game/Gameplay/Tools/SaveProbe.h"
#include "Game/Gameplay/Tools/KeyMessageSender.h"
#include "Game/Gameplay/Tools/SimpleKeySpawner.h"
#include "Game/Gameplay/Tools/KeyHoldSpawner.h"
#include "Game/FrontEnd/Map/LineDrawer.h"
#include "Game/FrontEnd/Map/MapFade.h"
#include "Game/FrontEnd/Map/MapGraph.h"
#include "Game/FrontEnd/Map/MapMarker.h"
#include "Game/FrontEnd/Map/MapNode.h"
#include "Game/FrontEnd/Map/MapProgressStore.h"
#include "Game/FrontEnd/Map/MapScreenController.h"
#include "Game/FrontEnd/Map/StageTypeRoller.h"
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
#include "Game/FrontEnd/Screens/TitleExit.h"
#include "Game/FrontEnd/Screens/SettingsLoader.h"
#include "Game/FrontEnd/Screens/TitleScreenController.h"
#include "Game/Gameplay/Creatures/PatrolShooterMotion.h"
#include "Game/Gameplay/Creatures/SplitterMotion.h"
#include "Game/Gameplay/Creatures/DriftChaserMotion.h"
#include "Game/Gameplay/Creatures/ShipContactHit.h"
#include "Game/Gameplay/Creatures/TurningAnimation.h"
#include "Game/Gameplay/Creatures/RandomTint.h"
#include "Game/Gameplay/Bosses/BeamBossSound.h"
#include "Game/Gameplay/Display/ProgressBar.h"
#include "Game/Gameplay/Bosses/BeamBossHealth.h"
#include "Game/Gameplay/Bosses/BeamBossArenaTrigger.h"
#include "Game/Gameplay/Bosses/CompanionBurstAction.h"
#include "Game/Gameplay/Bosses/CompanionVolleyAction.h"
#include "Game/Gameplay/Bosses/CompanionSpeedAction.h"
#include "Game/Gameplay/Bosses/CompanionSensor.h"
#include "Game/Gameplay/Cargo/Cargo.h"
#include "Game/Gameplay/Cargo/CargoLink.h"
#include "Game/Gameplay/Cargo/ShipCargoState.h"
#include "Game/Gameplay/Creatures/GroundWalk.h"
#include "Game/Gameplay/Creatures/ShieldHolder.h"
#include "Game/Gameplay/Nests/CreatureTally.h"
#include "Game/Gameplay/Nests/NestSettings.h"
#include "Game/Gameplay/Nests/SpinningNest.h"
#include "Game/Gameplay/Nests/SpriteNest.h"
#include "Game/Gameplay/Hazards/SplittingHazard.h"
#include "Game/Gameplay/Hazards/DamageReceiver.h"
#include "Game/Gameplay/Hazards/HazardHitHandler.h"
#include "Game/Gameplay/Targets/DefendedStructure.h"
#include "Game/Gameplay/Targets/DebrisTarget.h"
#include "Game/Gameplay/Targets/DriftingTarget.h"
#include "Game/Gameplay/Targets/DefendedStructureHitbox.h"
#include "Game/Gameplay/Targets/DebrisTargetHitbox.h"
#include "Game/Gameplay/Targets/DriftingTargetHitbox.h"
#include "Game/Gameplay/Targets/CreatureHitRelay.h"
#include "Game/Gameplay/Level/AlertDisplay.h"
#include "Game/Gameplay/Level/PileSpots.h"
#include "Game/Gameplay/Bosses/MainBossBrain.h"
#include "Game/Gameplay/Bosses/MainBossHealth.h"
#include "Game/Gameplay/Bosses/MainBossHitRelay.h"
#include "Game/Gameplay/Bosses/MainBossAction.h"
#include "Game/Gameplay/Bosses/MainBossBeamAction.h"
#include "Game/Gameplay/Bosses/MainBossBurstAction.h"
#include "Game/Gameplay/Bosses/MainBossChaseAction.h"
#include "Game/Gameplay/Bosses/MainBossSummonAction.h"
#include "Game/Gameplay/Bosses/MainBossTeleportAction.h"
#include "Game/Gameplay/Bosses/MainBossDodgeSensor.h"
#include "Game/Gameplay/Ship/BoostEffectHolder.h"
#include "Game/Gameplay/Ship/SpeedBoost.h"
#include "Game/Gameplay/Ship/GhostPowerUp.h"
#include "Game/Gameplay/Ship/InertPowerUps.h"
#include "Game/Gameplay/Ship/PoolSpawnTrigger.h"
#include "Game/Gameplay/Ship/RadialBurst.h"
#include "Game/Gameplay/Movers/ShrinkingScroller.h"
#include "Game/Gameplay/Movers/HeightBandFlyer.h"
#include "Game/Gameplay/Movers/ConstantPush2D.h"
#include "Game/Gameplay/Movers/PatrolSteering.h"
#include "Game/Gameplay/Movers/ShipSeeker.h"
#include "Game/Gameplay/Movers/PositionFollower.h"
#include "Game/Gameplay/Movers/ForwardDrifter.h"
#include "Game/Gameplay/Movers/FlyingPickup.h"
#include "Game/Gameplay/Pursuers/ChaseEligibility.h"
#include "Game/Gameplay/Pursuers/FlyingPursuer.h"
#include "Game/Gameplay/Pursuers/EngagementSensor.h"
#include "Game/Gameplay/Creatures/CargoGrabberMotion.h"
#include "Game/Gameplay/Creatures/CargoGrabberHit.h"
#include "Game/Gameplay/Creatures/CargoGrabberAnimation.h"
#include "Game/Gameplay/Creatures/CargoGrabberDeathRelay.h"
#include "Game/Gameplay/Creatures/FuseCreatureMotion.h"
#include "Game/Gameplay/Creatures/ShipContactHitB.h"
#include "Game/Gameplay/Creatures/FuseCreatureAnimation.h"
#include "Game/Gameplay/Creatures/FuseContactRelay.h"
#include "Game/Gameplay/Creatures/ExplosionBlast.h"
#include "Game/Gameplay/Creatures/ArmedFlag.h"
#include "Game/Gameplay/Creatures/DetonateReceiver.h"
#include "Game/Gameplay/Coins/Coin.h"
#include "Game/Gameplay/Coins/CoinRain.h"
#include "Game/Gameplay/Effects/SpriteFadeOut.h"
#include "Game/Gameplay/Coins/CoinExpiry.h"
#include "Game/Gameplay/Coins/PickupGrowIn.h"
#include "Game/Gameplay/Movers/ZSpinner.h"
#include "Game/Gameplay/Coins/CoinReturn.h"
#include "Game/Gameplay/Diagnostics/ShipTagProbe.h"
#include "Game/Gameplay/Coins/CoinMagnet.h"
#include "Game/Gameplay/Coins/CoinCollector.h"
#include "Game/Gameplay/Pieces/PieceCollector.h"
#include "Game/Gameplay/Pieces/BreakableTarget.h"
#include "Game/Gameplay/Pieces/PieceDamage.h"
#include "Game/Gameplay/Effects/SpriteTintFader.h"
#include "Game/Gameplay/Spawners/TimedBurst.h"
#include "Game/Gameplay/Spawners/RubbleScatter.h"
#include "Game/Gameplay/Spawners/DecorationScatter.h"
#include "Game/Gameplay/Spawners/RandomFadeCycler.h"
#include "Game/Gameplay/Effects/DriftAndShrink.h"
#include "Game/Gameplay/Effects/FadingPuff.h"
#include "Game/Gameplay/Effects/ParticleBurst.h"
#include "Game/Gameplay/Effects/LevelTint.h"
#include "Game/Gameplay/Effects/ThemePalette.h"
#include "Game/Gameplay/Effects/RandomProfile.h"
#include "Game/Gameplay/Effects/ThrusterFlame.h"
#include "Game/Gameplay/Effects/FlameWobble.h"
#include "Game/Gameplay/Effects/GlowSprite.h"
#include "Game/Gameplay/Effects/FadeOutSprite.h"
#include "Game/Gameplay/Effects/MaterialFadeOut.h"
#include "Game/Gameplay/Wrap/EdgeWrap.h"
#include "Game/Gameplay/Wrap/TileShadow.h"
#include "Game/Gameplay/Wrap/GroupWrap.h"
#include "Game/Gameplay/Wrap/BoundWrap.h"
#include "Game/Gameplay/Wrap/ShotWrap.h"
#include "Game/Gameplay/Wrap/GroupWrapDirect.h"
#include "Game/Gameplay/Wrap/TileShadowBySide.h"
#include "Game/Gameplay/Wrap/VerticalWrap.h"
#include "Game/Gameplay/Bosses/HoverFollower.h"
#include "Game/Gameplay/Pieces/TimedBomb.h"
#include "Game/Gameplay/Effects/CollapseEffect.h"
#include "Game/Gameplay/Effects/ShrinkingShot.h"
#include "Game/Gameplay/Effects/Blast.h"
#include "Game/Gameplay/Effects/FadeAndDestroy.h"
#include "Game/FrontEnd/Screens/IntroAnimator.h"
#include "Game/Gameplay/Level/ChargeSensor.h"
#include "Game/Gameplay/Ship/ShieldBreakReaction.h"
#include "Game/Gameplay/Ship/ShieldBreakBurst.h"
#include "Game/Gameplay/Ship/ShieldBreakBlast.h"
#include "Game/Gameplay/Tools/DebugKeyMover.h"
#include "Game/Gameplay/Tools/ColourShaderSwitcher.h"
#include "Game/Gameplay/Tools/TouchRaycastProbe.h"
#include "Game/Gameplay/Tools/HexMeshGrid.h"
#include "Game/Gameplay/Creatures/LeechMotion.h"
#include "Game/Gameplay/Creatures/LeechHit.h"
#include "Game/Gameplay/Creatures/LeechAnimation.h"
#include "Game/Gameplay/Creatures/LeechDeathRelay.h"
#include "Game/Gameplay/Effects/FadingBlob.h"
#include "Game/Gameplay/Creatures/GunnerMotion.h"
#include "Game/Gameplay/Creatures/GunnerHit.h"
#include "Game/Gameplay/Creatures/GunnerAnimation.h"
#include "Game/Gameplay/Creatures/ShieldDonorMotion.h"
#include "Game/Gameplay/Creatures/ShieldDonorHit.h"
#include "Game/Gameplay/Creatures/ShieldDonorAnimation.h"
#include "Game/Gameplay/Creatures/QuietDamageReceiver.h"
#include "Game/Gameplay/Creatures/CreatureLink.h"
#include "Game/Gameplay/Creatures/LinkReceiver.h"
#include "Game/Gameplay/Level/LevelTheme.h"
#include "Game/FrontEnd/Map/StageLaunchScreen.h"
// The bosses' content.
#include "Game/Gameplay/Bosses/BeamBossHitRelay.h"
#include "Game/FrontEnd/Widgets/RoutineStarter.h"
// The level's brief and the creatures' shield sticker.
#include "Game/FrontEnd/MessagePopup.h"
#include "Game/Gameplay/Creatures/ShieldSticker.h"
// The kit's targeting and constraint components, which the content places in scenes.
#include "Game/Kit/Constraints/BillboardConstraint.h"
#include "Game/Kit/Constraints/ConstraintTargetSetter.h"
#include "Game/Kit/Constraints/LookAtConstraint.h"
#include "Game/Kit/Constraints/SmoothLookAtConstraint.h"
#include "Game/Kit/Constraints/SmoothTransformConstraint.h"
#include "Game/Kit/Constraints/TransformConstraint.h"
#include "Game/Kit/Constraints/TurntableConstraint.h"
#include "Game/Kit/Constraints/WorldTo2DCameraConstraint.h"
#include "Game/Kit/Targeting/AngleLimitModifier.h"
#include "Game/Kit/Targeting/AreaTargetTracker.h"
#include "Game/Kit/Targeting/CollisionTargetTracker.h"
#include "Game/Kit/Targeting/CompoundTargetTracker.h"
#include "Game/Kit/Targeting/DetectionArea.h"
#include "Game/Kit/Targeting/EventFireController.h"
#include "Game/Kit/Targeting/EventInfoListStandalone.h"
#include "Game/Kit/Targeting/EventTrigger.h"
#include "Game/Kit/Targeting/FireControllerAngleLimit.h"
#include "Game/Kit/Targeting/FireDistanceModifier.h"
#include "Game/Kit/Targeting/IgnoreTagsModifier.h"
#include "Game/Kit/Targeting/IgnoreTargetablesModifier.h"
#include "Game/Kit/Targeting/LineOfSightModifier.h"
#include "Game/Kit/Targeting/Messenger.h"
#include "Game/Kit/Targeting/SpawnOnFire.h"
#include "Game/Kit/Targeting/Targetable.h"

// The position in the returned list is the only link between a seed and its class. HealthRecord is
// 0, IconRow is 1 and FrameRateSetter is 2. A line put in before IconRow would take over index 1,
// so a seed that starts with the bytes 1 and 0 would silently feed its data to the new class, and
// the seeds for later classes would be off by one as well. Removing or sorting lines does the same
// kind of harm. The vector is built afresh on each call, so a caller that needs it for many inputs
// can keep one.
inline std::vector<XelcorClass*> GameStoredComponentClasses()
{
    // The order here does not follow the includes: CutsceneStarter.h stands beside
    // CutsceneController.h above, while its class comes far down the list. Rearranging the
    // includes therefore changes no index. Two names occur twice, and the namespace tells them
    // apart: Game::Spinner and Game::Effects::Spinner, Game::DebugKeyMover and
    // Game::Tools::DebugKeyMover. Dropping the inner namespace would still compile but would enter
    // one class twice and lose the other. The list is longer than 256 entries, so the classes
    // towards its end need a high part in the flags byte.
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
        Game::ShortBlinker::Class(),
        Game::PulseBar::Class(),
        Game::RandomSprite::Class(),
        Game::TargetLinkRelay::Class(),
        Game::LerpFollower::Class(),
        Game::FaceShip::Class(),
        Game::VisibleSoundTrigger::Class(),
        Game::OffsetFollower::Class(),
        Game::Floater::Class(),
        Game::LandscapeLock::Class(),
        Game::KeyboardMover::Class(),
        Game::StartupLogger::Class(),
        Game::InertMarkerA::Class(),
        Game::InertMarkerB::Class(),
        Game::InertMarkerC::Class(),
        Game::InertMarkerD::Class(),
        Game::CountHolder::Class(),
        Game::LevelValueCopy::Class(),
        Game::BossArenaVariant::Class(),
        Game::OffscreenArrow::Class(),
        Game::TouchFollower::Class(),
        Game::WrapMirror::Class(),
        Game::InvisibleLogger::Class(),
        Game::RibbonTrail::Class(),
        Game::SmokeLine::Class(),
        Game::ViewPresetMover::Class(),
        Game::KeySlide::Class(),
        Game::KeyTurn::Class(),
        Game::Spinner::Class(),
        Game::AxisSlide::Class(),
        Game::TouchHeight::Class(),
        Game::DriftingFragment::Class(),
        Game::PhysicsDebris::Class(),
        Game::LayeredArmour::Class(),
        Game::ArmourCoreGate::Class(),
        Game::ScaledShell::Class(),
        Game::HitCounterPart::Class(),
        Game::BouncePad::Class(),
        Game::RandomSlot::Class(),
        Game::RowStarter::Class(),
        Game::EmptyMarkerA::Class(),
        Game::EmptyMarkerB::Class(),
        Game::EmptyMarkerC::Class(),
        Game::EmptyMarkerD::Class(),
        Game::EmptyMarkerE::Class(),
        Game::EmptyMarkerF::Class(),
        Game::EmptyMarkerG::Class(),
        Game::EmptyMarkerH::Class(),
        Game::LogOnStartA::Class(),
        Game::LogOnStartB::Class(),
        Game::LogOnStartC::Class(),
        Game::ObjectFinder::Class(),
        Game::ListFiller::Class(),
        Game::FlyCamera::Class(),
        Game::AxisTilt::Class(),
        Game::AxisDriver::Class(),
        Game::ArrivalDriver::Class(),
        Game::ShipHealth::Class(),
        Game::ShipShield::Class(),
        Game::ShipLoadout::Class(),
        Game::ShipHitDetector::Class(),
        Game::RendererBlinker::Class(),
        Game::ShipHitBoxHolder::Class(),
        Game::WeaponIndicator::Class(),
        Game::PooledSpeedBoost::Class(),
        Game::CreatureDamageReceiver::Class(),
        Game::CreatureRoot::Class(),
        Game::CreatureDeathRelay::Class(),
        Game::ScreenFader::Class(),
        Game::CutsceneController::Class(),
        Game::ThemeLabel::Class(),
        Game::SceneryBuilder::Class(),
        Game::DepartureAnimation::Class(),
        Game::DepartureEffect::Class(),
        Game::ScoreCounter::Class(),
        Game::DespawnAfterLifetime::Class(),
        Game::DeactivateWhenSilent::Class(),
        Game::DestroyAfterCountdown::Class(),
        Game::DespawnAfterDelay::Class(),
        Game::DestroyAfterDelay::Class(),
        Game::DeactivateAfterDelay::Class(),
        Game::CompanionAction::Class(),
        Game::CompanionBrain::Class(),
        Game::BeamBossAction::Class(),
        Game::BeamBossBrain::Class(),
        Game::BeamAction::Class(),
        Game::BeamBurstAction::Class(),
        Game::BeamSpreadAction::Class(),
        Game::BeamTeleportAction::Class(),
        Game::BeamPauseAction::Class(),
        Game::BeamIdleAction::Class(),
        Game::BeamRestAction::Class(),
        // The front end's sounds, small UI components and panels.
        Game::MenuSoundPlayer::Class(),
        Game::UiSoundPlayer::Class(),
        Game::MenuAudio::Class(),
        Game::SettingsButtons::Class(),
        Game::RandomTrackPlayer::Class(),
        Game::AmbientLoopFader::Class(),
        Game::PitchJitterSound::Class(),
        Game::QuietRandomSound::Class(),
        Game::HintPanel::Class(),
        Game::ColourFollower::Class(),
        Game::HeightClamp::Class(),
        Game::SlidingPanel::Class(),
        Game::GroupVisibility::Class(),
        Game::PressColourMirror::Class(),
        Game::ExpandingPanel::Class(),
        Game::ColourCycler::Class(),
        Game::AnchoredMover::Class(),
        Game::ManagerButtons::Class(),
        Game::BehaviourToggle::Class(),
        Game::ScreenWrapHelper::Class(),
        Game::AudioPlayButton::Class(),
        Game::DebugKeyMover::Class(),
        Game::SlideInPanel::Class(),
        Game::ShrinkToTarget::Class(),
        Game::FaceCamera::Class(),
        Game::DriftingDecoration::Class(),
        Game::TextLines::Class(),
        Game::RectResizer::Class(),
        Game::MarkerMover::Class(),
        Game::MarkerTargetSetter::Class(),
        Game::PageSlider::Class(),
        Game::CurtainDoors::Class(),
        Game::TypewriterPanel::Class(),
        Game::ExpandingGridPanel::Class(),
        Game::SlideInButton::Class(),
        Game::MapProgressStore::Class(),
        Game::MapGraph::Class(),
        Game::MapNode::Class(),
        Game::MapFade::Class(),
        Game::LineDrawer::Class(),
        Game::MapMarker::Class(),
        Game::StageTypeRoller::Class(),
        Game::MapScreenController::Class(),
        Game::TutorialGuide::Class(),
        Game::RunResultsScreen::Class(),
        Game::PauseControl::Class(),
        Game::DestructibleWithBar::Class(),
        Game::DestructibleHitbox::Class(),
        Game::LevelCoordinator::Class(),
        Game::TargetFollower::Class(),
        Game::LevelSettings::Class(),
        Game::FollowBlend::Class(),
        Game::SlowGrow::Class(),
        Game::PeriodicCollector::Class(),
        Game::LeaderboardClient::Class(),
        Game::ScoreLabel::Class(),
        Game::FlyThroughSequence::Class(),
        Game::SceneryStream::Class(),
        Game::SpecialWaveObjects::Class(),
        Game::SaveProbe::Class(),
        Game::KeyMessageSender::Class(),
        Game::SimpleKeySpawner::Class(),
        Game::KeyHoldSpawner::Class(),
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
        Game::Effects::Spinner::Class(),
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
        Game::PatrolShooterMotion::Class(),
        Game::SplitterMotion::Class(),
        Game::DriftChaserMotion::Class(),
        Game::ShipContactHit::Class(),
        Game::TurningAnimation::Class(),
        Game::RandomTint::Class(),
        Game::BeamBossSound::Class(),
        Game::ProgressBar::Class(),
        Game::BeamBossHealth::Class(),
        Game::BeamBossArenaTrigger::Class(),
        Game::CompanionBurstAction::Class(),
        Game::CompanionVolleyAction::Class(),
        Game::CompanionSpeedAction::Class(),
        Game::CompanionSensor::Class(),
        Game::Cargo::Class(),
        Game::CargoLink::Class(),
        Game::ShipCargoState::Class(),
        Game::GroundWalk::Class(),
        Game::ShieldHolder::Class(),
        Game::CreatureTally::Class(),
        Game::NestSettings::Class(),
        Game::SpinningNest::Class(),
        Game::SpriteNest::Class(),
        Game::SplittingHazard::Class(),
        Game::DamageReceiver::Class(),
        Game::HazardHitHandler::Class(),
        Game::DefendedStructure::Class(),
        Game::DebrisTarget::Class(),
        Game::DriftingTarget::Class(),
        Game::DefendedStructureHitbox::Class(),
        Game::DebrisTargetHitbox::Class(),
        Game::DriftingTargetHitbox::Class(),
        Game::CreatureHitRelay::Class(),
        Game::CreatureHitRelayAlt::Class(),
        Game::AlertDisplay::Class(),
        Game::PileSpots::Class(),
        Game::MainBossBrain::Class(),
        Game::MainBossHealth::Class(),
        Game::MainBossHitRelay::Class(),
        Game::MainBossAction::Class(),
        Game::MainBossBeamAction::Class(),
        Game::MainBossBurstAction::Class(),
        Game::MainBossChaseAction::Class(),
        Game::MainBossSummonAction::Class(),
        Game::MainBossTeleportAction::Class(),
        Game::MainBossDodgeSensor::Class(),
        Game::BoostEffectHolder::Class(),
        Game::SpeedBoost::Class(),
        Game::GhostPowerUp::Class(),
        Game::InertPowerUpA::Class(),
        Game::InertPowerUpB::Class(),
        Game::InertPowerUpC::Class(),
        Game::InertPowerUpD::Class(),
        Game::PoolSpawnTrigger::Class(),
        Game::RadialBurst::Class(),
        Game::ShrinkingScroller::Class(),
        Game::HeightBandFlyer::Class(),
        Game::ConstantPush2D::Class(),
        Game::PatrolSteering::Class(),
        Game::ShipSeeker::Class(),
        Game::PositionFollower::Class(),
        Game::ForwardDrifter::Class(),
        Game::FlyingPickup::Class(),
        Game::ChaseEligibility::Class(),
        Game::FlyingPursuer::Class(),
        Game::EngagementSensor::Class(),
        Game::CargoGrabberMotion::Class(),
        Game::CargoGrabberHit::Class(),
        Game::CargoGrabberAnimation::Class(),
        Game::CargoGrabberDeathRelay::Class(),
        Game::FuseCreatureMotion::Class(),
        Game::ShipContactHitB::Class(),
        Game::FuseCreatureAnimation::Class(),
        Game::FuseContactRelay::Class(),
        Game::ExplosionBlast::Class(),
        Game::ArmedFlag::Class(),
        Game::DetonateReceiver::Class(),
        Game::Coin::Class(),
        Game::CoinRain::Class(),
        Game::SpriteFadeOut::Class(),
        Game::CoinExpiry::Class(),
        Game::PickupGrowIn::Class(),
        Game::ZSpinner::Class(),
        Game::CoinReturn::Class(),
        Game::ShipTagProbe::Class(),
        Game::EmptyBehaviourC::Class(),
        Game::EmptyBehaviourD::Class(),
        Game::EmptyBehaviourE::Class(),
        Game::CoinMagnet::Class(),
        Game::CoinCollector::Class(),
        Game::PieceCollector::Class(),
        Game::BreakableTarget::Class(),
        Game::PieceDamage::Class(),
        Game::SpriteTintFader::Class(),
        Game::TimedBurst::Class(),
        Game::RubbleScatter::Class(),
        Game::DecorationScatter::Class(),
        Game::RandomFadeCycler::Class(),
        Game::DriftAndShrink::Class(),
        Game::FadingPuff::Class(),
        Game::ParticleBurst::Class(),
        Game::LevelTint::Class(),
        Game::ThemePalette::Class(),
        Game::RandomProfile::Class(),
        Game::ThrusterFlame::Class(),
        Game::FlameWobble::Class(),
        Game::GlowSprite::Class(),
        Game::FadeOutSprite::Class(),
        Game::MaterialFadeOut::Class(),
        Game::EdgeWrap::Class(),
        Game::TileShadow::Class(),
        Game::GroupWrap::Class(),
        Game::BoundWrap::Class(),
        Game::ShotWrap::Class(),
        Game::GroupWrapDirect::Class(),
        Game::TileShadowBySide::Class(),
        Game::VerticalWrap::Class(),
        Game::HoverFollower::Class(),
        Game::TimedBomb::Class(),
        Game::CollapseEffect::Class(),
        Game::ShrinkingShot::Class(),
        Game::ShrinkingShotVariant::Class(),
        Game::Blast::Class(),
        Game::FadeAndDestroy::Class(),
        Game::IntroAnimator::Class(),
        Game::ChargeSensor::Class(),
        Game::ShieldBreakReaction::Class(),
        Game::ShieldBreakBurst::Class(),
        Game::ShieldBreakBlast::Class(),
        Game::Tools::DebugKeyMover::Class(),
        Game::ColourShaderSwitcher::Class(),
        Game::TouchRaycastProbe::Class(),
        Game::HexMeshGrid::Class(),
        Game::LeechMotion::Class(),
        Game::LeechHit::Class(),
        Game::LeechAnimation::Class(),
        Game::LeechDeathRelay::Class(),
        Game::FadingBlob::Class(),
        Game::GunnerMotion::Class(),
        Game::GunnerHit::Class(),
        Game::GunnerAnimation::Class(),
        Game::ShieldDonorMotion::Class(),
        Game::ShieldDonorHit::Class(),
        Game::ShieldDonorAnimation::Class(),
        Game::QuietDamageReceiver::Class(),
        Game::CreatureLink::Class(),
        Game::LinkReceiver::Class(),
        Game::CutsceneStarter::Class(),
        Game::LevelTheme::Class(),
        Game::StageLaunchScreen::Class(),
        // The way on from the opening title.
        Game::TitleExit::Class(),
        // The target level's countdown.
        Game::LevelObjective::Class(),
        // The bosses' content.
        Game::BeamBossHitRelay::Class(),
        // Coroutines started by name from the level's buttons.
        Game::RoutineStarter::Class(),
        // The level's brief and the creatures' shield sticker.
        Game::MessagePopup::Class(),
        Game::ShieldSticker::Class(),
        // The kit's targeting and constraint components.
        Quillomar::Targetable::Class(),
        Quillomar::AreaTargetTracker::Class(),
        Quillomar::DetectionArea::Class(),
        Quillomar::CollisionTargetTracker::Class(),
        Quillomar::CompoundTargetTracker::Class(),
        Quillomar::EventFireController::Class(),
        Quillomar::EventInfoListStandalone::Class(),
        Quillomar::EventTrigger::Class(),
        Quillomar::AngleLimitModifier::Class(),
        Quillomar::FireControllerAngleLimit::Class(),
        Quillomar::FireDistanceModifier::Class(),
        Quillomar::IgnoreTagsModifier::Class(),
        Quillomar::IgnoreTargetablesModifier::Class(),
        Quillomar::LineOfSightModifier::Class(),
        Quillomar::Messenger::Class(),
        Quillomar::SpawnOnFire::Class(),
        Quillomar::TurntableConstraint::Class(),
        Quillomar::TransformConstraint::Class(),
        Quillomar::SmoothTransformConstraint::Class(),
        Quillomar::LookAtConstraint::Class(),
        Quillomar::SmoothLookAtConstraint::Class(),
        Quillomar::BillboardConstraint::Class(),
        Quillomar::WorldTo2DCameraConstraint::Class(),
        Quillomar::ConstraintTargetSetter::Class(),
    };
}

// The number of low bits in the flags byte that belong to the format. The six above them hold the
// high part of the index, 0 to 63, which gives 64 * 256 = 16384 possible indices. Stored seeds
// depend on this width: a flags byte of 4 means a high part of 1 now, but with a width of 3 it
// would mean 0, and the seed would name a class 256 places earlier. A third format bit would thus
// mean rewriting the seeds that carry a high part.
inline constexpr uint32_t kStoredClassFormatBits = 2;

// Shifting the flags right drops the format bits, and what is left counts in steps of 256. With a
// low byte of 44 and flags of 7, 7 >> 2 is 1, so the index is 44 + 256 = 300. Flags of 4 give the
// same class, as only the format bits differ, and flags of 0 to 3 give index 44. The two parts
// share no bits, so joining them with | equals adding them. The result may lie past the end of the
// class list.
inline uint32_t StoredClassIndex(uint8_t lowByte, uint8_t flags) { return uint32_t(lowByte) | (uint32_t(flags >> kStoredClassFormatBits) << 8); }

// The two leading bytes that name the class at `index`, with no format flags set.
inline std::pair<uint8_t, uint8_t> StoredClassBytes(uint32_t index)
{
    // The inverse of StoredClassIndex. Index 300 gives 300 & 255 = 44 for the first byte and (300
    // >> 8) << 2 = 4 for the second, and reading 44 and 4 gives 300 again. A seed that needs
    // format flags can add them to the second byte with |, since its two lowest bits are 0 here.
    // The index must be below 16384: at that value the high part is 64, shifted it is 256, and the
    // conversion to a byte leaves 0, so the bytes would name class 0.
    return {uint8_t(index & 0xffu), uint8_t((index >> 8) << kStoredClassFormatBits)};
}

