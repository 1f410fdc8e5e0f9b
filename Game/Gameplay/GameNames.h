#pragma once

// The game's shared texts: the names and tags by which its scripts find objects, the save files'
// names, the analytics events and keys, and the method names called by name. A text two sites
// share is written once here, so caller and callee, and the content that must hold the named
// objects, cannot drift apart.

namespace Game::Names
{
// The object that carries the game data manager (child 0: the effect source of the sound
// player's source18; child 1: the music source), found by name.
inline constexpr char kGameDataObject[] = "GameData";
// The object that carries the sound effects player and the music player: its name and its tag.
inline constexpr char kSoundObject[] = "Sound";
// The objects whose screens the game data manager's first start opens: the start screen's
// (whose name is also the tag the screen fader finds) and the menu's.
inline constexpr char kStartScreenObject[] = "GameController";
inline constexpr char kMenuObject[] = "Menu";

// The save files, each appended to the persistent data folder as it is.
inline constexpr char kMainSaveFile[] = "/GameSave.dat";
inline constexpr char kPurchasedItemsFile[] = "/PurchasedItems.dat";
inline constexpr char kMapProgressFile[] = "/MapProgress.dat";
inline constexpr char kSecondaryProgressFile[] = "/SecondaryProgress.dat";

// Set before the first load on the phone: the runtime's formatter then reads by reflection.
inline constexpr char kSerializerVariable[] = "XELCOR_REFLECTION_SERIALIZER";
inline constexpr char kSerializerValue[] = "yes";

// The two events a progress reset sends, and their keys.
inline constexpr char kProgressResetEvent[] = "progressReset";
inline constexpr char kProgressKey[] = "progress";
inline constexpr char kLastNodeKey[] = "lastNode";
inline constexpr char kWorldKey[] = "world";
inline constexpr char kMapHiddenKey[] = "mapHidden";
inline constexpr char kMapArrivedKey[] = "mapArrived";
inline constexpr char kGoalReachedKey[] = "goalReached";
inline constexpr char kResultsFlagKey[] = "resultsFlag";
inline constexpr char kProgressResetTotalEvent[] = "progressResetTotal";
inline constexpr char kCoinTotalKey[] = "coinTotal";

// The music playlist's step, scheduled by name.
inline constexpr char kAdvanceMethod[] = "Advance";

// The coin pool of the first scene.
inline constexpr char kCoinPool[] = "Coins";

// The spawn pools by role, found by name in the kit's pool registry (the coin pool is above).
inline constexpr char kCreaturePool[] = "Creatures";
inline constexpr char kShotPool[] = "Shots";
inline constexpr char kEffectsPool[] = "Effects";
inline constexpr char kSmokePool[] = "Smoke";
inline constexpr char kObjectsPool[] = "Objects";
inline constexpr char kRubblePool[] = "Rubble";
inline constexpr char kStickerPool[] = "Stickers";

// The physics layers the play code sets or tests.
inline constexpr int kCoinLayer = 8;
inline constexpr int kCreatureShotLayer = 9;
inline constexpr int kPlayerShotLayer = 11;
inline constexpr int kContactHazardLayer = 12;
inline constexpr int kCreatureLayer = 13;
inline constexpr int kAttachedStickerLayer = 14;
inline constexpr int kShipLayer = 15;
inline constexpr int kHeldCargoLayer = 21;
inline constexpr int kIdleCargoLayer = 22;
inline constexpr int kShipHitBoxLayer = 24;
inline constexpr int kDestroyedShipLayer = 25;
inline constexpr int kUntouchableShipLayer = 29;
inline constexpr int kShipSecondLayer = 30;

// The tags by which creatures find the level's objects: the game controller's is the engine's
// own; the sound player's is kSoundObject.
inline constexpr char kGameControllerTag[] = "GameController";
inline constexpr char kCreatureTallyTag[] = "CreatureTally";
inline constexpr char kHazardTargetTag[] = "HazardTarget";

// Coroutines the creature scripts start on one another by name.
inline constexpr char kHandleContactRoutine[] = "HandleContact";
inline constexpr char kLoseTargetRoutine[] = "LoseTarget";
inline constexpr char kAnimateRoutine[] = "Animate";
inline constexpr char kSpawnWaveRoutine[] = "SpawnWaveRoutine";
inline constexpr char kCompleteWhenSettledRoutine[] = "CompleteWhenSettled";

// The menu music's fade to silence, started by name; the screen fader's fade to clear has the
// same name.
inline constexpr char kFadeToClearMethod[] = "FadeToClear";
// The operations scripts of later screens answer, called by name: the scene loader's start of a
// load, the menu flow's permission to activate the loaded scene, and the map screen's two
// arrival handlers of the pawn.
inline constexpr char kStartLoadMethod[] = "StartLoad";
inline constexpr char kAllowActivationMethod[] = "AllowActivation";
inline constexpr char kPawnArrivedMethod[] = "PawnArrived";
inline constexpr char kPawnArrivedAlternateMethod[] = "PawnArrivedAlternate";
// The pawn's sibling behaviour a move in the alternate report mode switches off, by class name.
inline constexpr char kPawnMarkerClass[] = "MapMarker";
// The routine an expanding panel starts on the component it notifies once it has settled.
inline constexpr char kPanelSettledMethod[] = "PanelSettled";
// Logged by every toggle of the grid panel and by the map marker when it refuses a move.
inline constexpr char kMoveRefusedLog[] = "Move requested";
// The two scenes the manager buttons load.
inline constexpr char kTitleScene[] = "Title";
inline constexpr char kMapScene[] = "Map";
}

// The ship and its controls.
namespace Game::Names
{
// The object that carries the touch input controller: its name and its tag.
inline constexpr char kTouchInputObject[] = "TouchInput";
inline constexpr char kTouchInputTag[] = "TouchInput";
inline constexpr char kShipTag[] = "Ship";
// Solid scenery that stops an unpowered shot.
inline constexpr char kSceneryTag[] = "Scenery";

// Solid objects, which stop shots (creatures are kCreatureLayer).
inline constexpr int kSolidLayer = 20;

// Methods started or invoked by name.
inline constexpr char kShakeStepMethod[] = "ShakeStep";
inline constexpr char kStopShakeMethod[] = "StopShake";
inline constexpr char kIntroRoutine[] = "IntroRoutine";
inline constexpr char kOutroRoutine[] = "OutroRoutine";
inline constexpr char kDoubleTapRoutine[] = "DoubleTapRoutine";
inline constexpr char kReleaseWindowRoutine[] = "ReleaseWindowRoutine";
inline constexpr char kChargeRoutine[] = "ChargeRoutine";
inline constexpr char kBurstRoutine[] = "BurstRoutine";
inline constexpr char kAutoFireRoutine[] = "AutoFireRoutine";
inline constexpr char kRechargeRoutine[] = "RechargeRoutine";
inline constexpr char kLaunchRoutine[] = "LaunchRoutine";
inline constexpr char kRampRoutine[] = "RampRoutine";
inline constexpr char kFlashRoutine[] = "FlashRoutine";
}

// The small level behaviours, indicators, trails, test movers and level pieces.
namespace Game::Names
{
// Methods invoked or started by name.
inline constexpr char kBlinkMethod[] = "Blink";
inline constexpr char kFloatRoutine[] = "Float";
inline constexpr char kWaitOneFrameRoutine[] = "WaitOneFrame";
inline constexpr char kMoveToTargetRoutine[] = "MoveToTarget";
inline constexpr char kFillSlotRoutine[] = "FillSlot";
// Sent to an armoured structure when one of its counted parts is destroyed.
inline constexpr char kPartDestroyedMessage[] = "OnPartDestroyed";
// The engine's two named input axes.
inline constexpr char kHorizontalAxis[] = "Horizontal";
inline constexpr char kVerticalAxis[] = "Vertical";
// The tag of the repeated pieces a wrap mirror measures, and that of creature shots.
inline constexpr char kWrapGroupTag[] = "WrapGroup";
inline constexpr char kCreatureShotTag[] = "CreatureShot";
// The stop flag a floater polls on its source component, read by name.
inline constexpr char kStopFlagField[] = "stopped";
}

// A level from the ship's arrival to its departure.
namespace Game::Names
{
inline constexpr char kMainCameraTag[] = "MainCamera";
inline constexpr char kRammingCreatureTag[] = "RammingCreature";
// The objects a creature's reward reads at start-up: the reward's source and a second tagged one.
inline constexpr char kRewardSourceTag[] = "RewardSource";
inline constexpr char kRewardKeeperTag[] = "RewardKeeper";
inline constexpr char kScoreCounterObject[] = "ScoreCounter";

// The level's objects the level controller finds by name.
inline constexpr char kArrivalHudObject[] = "ArrivalHud";
inline constexpr char kPlayHudObject[] = "PlayHud";
// The menu music's child of the game data object, stopped when a level wakes.
inline constexpr char kMenuMusicChild[] = "MenuMusic";
// The ship's hit box, two children down: its collider is switched on for play.
inline constexpr char kShipBodyChild[] = "Body";
inline constexpr char kShipHitBoxChild[] = "HitBox";

// The scenes loaded by name when a level is left.
inline constexpr char kMenuScene[] = "Menu";
inline constexpr char kBonusScene[] = "Bonus";
inline constexpr char kLevelSceneListEmptyLog[] = "The level scene list is empty: build index 1 is loaded";

// The level's coroutines started by name.
inline constexpr char kFadeOutAndLeaveRoutine[] = "FadeOutAndLeave";
inline constexpr char kFadeOutAndContinueRoutine[] = "FadeOutAndContinue";
inline constexpr char kLoadMenuSceneRoutine[] = "LoadMenuScene";
inline constexpr char kLoadBonusSceneRoutine[] = "LoadBonusScene";
inline constexpr char kLoadLevelSceneRoutine[] = "LoadLevelScene";
inline constexpr char kDepartureRoutine[] = "PlayDeparture";
inline constexpr char kFlyInRoutine[] = "FlyIn";
inline constexpr char kFlyOutRoutine[] = "FlyOut";
inline constexpr char kWaitThenContinueRoutine[] = "WaitThenContinue";

// The ship's health and shield.
inline constexpr char kFlashDamagePanelRoutine[] = "FlashDamagePanel";
inline constexpr char kDamageSmokeRoutine[] = "DamageSmoke";
inline constexpr char kDestroyedRoutine[] = "Destroyed";
inline constexpr char kToggleMethod[] = "Toggle";
inline constexpr char kShieldBreakRoutine[] = "ShieldBreakResponse";

// The patrol creatures.
inline constexpr char kPauseRoutine[] = "Pause";
inline constexpr char kRoamRoutine[] = "Roam";
inline constexpr char kVolleyRoutine[] = "Volley";
inline constexpr char kBarrageRoutine[] = "Barrage";
inline constexpr char kChaseRoutine[] = "Chase";
inline constexpr char kTurnRoutine[] = "Turn";
inline constexpr char kTintUniformMethod[] = "TintUniform";
inline constexpr char kTintPerChannelMethod[] = "TintPerChannel";

// The lifetime components' coroutines.
inline constexpr char kDespawnLaterRoutine[] = "DespawnLater";
inline constexpr char kDestroyLaterRoutine[] = "DestroyLater";

// The screen fader's delayed start and its fade to the colour (its fade to clear is
// kFadeToClearMethod).
inline constexpr char kDelayedFadeRoutine[] = "DelayedFade";
inline constexpr char kFadeIntoColorRoutine[] = "FadeIntoColor";
}

// The bosses and the companion.
namespace Game::Names
{
// The beam boss hunts the nearer of the ship and the object with this tag.
inline constexpr char kSecondTargetTag[] = "Companion";
// The brains' choice of the next action, started by name when an action ends.
inline constexpr char kNextActionRoutine[] = "Next";
// The random end of the actions that fire until it comes, started by name.
inline constexpr char kTimeoutRoutine[] = "Timeout";
}

// The world map.
namespace Game::Names
{
// The object that carries the map screen and its MenuAudio, which every map node finds by name.
inline constexpr char kMapScreenObject[] = "MapScreen";
// The shake effect's start and its stop a moment later, and the tone ramp's start, called by name.
inline constexpr char kStartShakeMethod[] = "StartShake";
inline constexpr char kStopSoonMethod[] = "StopSoon";
inline constexpr char kBeginMethod[] = "Begin";
}
// The map screen's scene loader and the script fields it sets by name: the tone ramp's glow
// target and the intro shake's amplitude; the scene loader is found on the map screen's object
// by its class name.
namespace Game::Names
{
inline constexpr char kLevelLoaderClass[] = "LevelLoader";
inline constexpr char kLoadLevelMethod[] = "LoadLevel";
inline constexpr char kAlphaTargetField[] = "alphaTarget";
inline constexpr char kAmplitudeField[] = "amplitude";
inline constexpr int kMenuSceneIndex = 1;
}
namespace Game::Names
{
// The tone ramp's glowing graphic, tinted by the map screen.
inline constexpr char kGlowField[] = "glow";
}
// The guided tutorial's coroutines, started by name.
namespace Game::Names
{
inline constexpr char kSpawnTargetsRoutine[] = "SpawnTargetsRoutine";
inline constexpr char kClearTargetsRoutine[] = "ClearTargetsRoutine";
inline constexpr char kTouchTasksRoutine[] = "TouchTasksRoutine";
inline constexpr char kHoldTasksRoutine[] = "HoldTasksRoutine";
inline constexpr char kDelayedOpenRoutine[] = "DelayedOpenRoutine";
inline constexpr char kStageMonitorRoutine[] = "StageMonitorRoutine";
}
// The run results: the level controller's values read by name, the event sent and the texts.
namespace Game::Names
{
inline constexpr char kScoreHolderField[] = "scoreHolder";
inline constexpr char kScoreField[] = "score";
inline constexpr char kResetOnResultsField[] = "resetProgressOnResults";
inline constexpr char kRunResultsEvent[] = "runResults";
inline constexpr char kTotalPrefix[] = "Total ";
inline constexpr char kBestPrefix[] = "Best ";
}
namespace Game::Names
{
inline constexpr char kCargoRemainingField[] = "cargoRemaining";
inline constexpr char kTransitionDoneField[] = "transitionDone";
}
// The pause control's give-up blow: the ship's health, found by its class name on the ship, and
// the damage message the attacks send.
namespace Game::Names
{
inline constexpr char kShipHealthClass[] = "ShipHealth";
inline constexpr char kTakeDamageMethod[] = "TakeDamage";
}
// The small scene scripts: the level coordinator met by name, the tags of the followed target
// and the level's settings object, and the leaderboard's and score label's texts.
namespace Game::Names
{
inline constexpr char kLevelCoordinatorObject[] = "LevelCoordinator";
inline constexpr char kLevelCoordinatorClass[] = "LevelCoordinator";
inline constexpr char kEndLevelMethod[] = "EndLevel";
inline constexpr char kDestroyedLog[] = "DestructibleWithBar: destroyed";
inline constexpr char kLevelSettingsTag[] = "LevelSettings";
inline constexpr char kFollowTargetTag[] = "FollowTarget";
inline constexpr char kLeaderboardName[] = "bestScore";
inline constexpr char kSignedInLog[] = "LeaderboardClient: signed in";
inline constexpr char kLastScoreLabel[] = "Last ";
inline constexpr char kBestScoreLabel[] = "  Best ";
}
// The fly-through's cue target (the level's intro animator): started by name, its Play puts the
// screen at its start values and starts its two animations.
namespace Game::Names
{
inline constexpr char kIntroCueRoutine[] = "Play";
}

// The title, menu, shop and settings screens.
namespace Game::Names
{
// The screen fader's operations the screens call by name, its progress field, and the title
// animation's operation and quick-start flag.
inline constexpr char kFadeFromColorMethod[] = "FadeFromColor";
inline constexpr char kFadeToColorFastMethod[] = "FadeToColorFast";
inline constexpr char kFaderProgressField[] = "currentAlpha";
inline constexpr char kIntroPlayMethod[] = "Play";
inline constexpr char kIntroQuickStartField[] = "quickStart";
// The routines the title flow starts by name: the reveal of a list of items (the return from the
// boss scene on the title's group), what each revealed item runs, and what the reveal runs last.
inline constexpr char kRevealRoutine[] = "Reveal";
inline constexpr char kRevealItemRoutine[] = "Appear";
inline constexpr char kRevealDoneRoutine[] = "RevealDone";
// The menu scene the settings screen returns to (kMenuScene), and the scene the title menu
// leaves for.
inline constexpr const char* kMenuNextScene = kMapScene;
// The object whose group the menu flow shows at start-up.
inline constexpr char kMenuGroupObject[] = "MenuGroup";
// The routines of the title's curtains and animation, and the reward chooser's, started by name.
inline constexpr char kCurtainOpenRoutine[] = "OpenDoors";
inline constexpr char kTitleAnimatorStartRoutine[] = "Animate";
inline constexpr char kTitleAnimatorLeaveRoutine[] = "AnimateOut";
inline constexpr char kTitleAnimatorStepsField[] = "steps";
inline constexpr char kRewardRoutine[] = "GiveReward";
// The in-level menu's four buttons.
inline constexpr char kRewardButton[] = "Reward";
inline constexpr char kContinueButton[] = "Continue";
inline constexpr char kExtraButton[] = "Extra";
inline constexpr char kOfferButton[] = "Offer";
// The shop's purchase report and the text after every coin and price figure.
inline constexpr char kPurchaseEvent[] = "itemPurchased";
inline constexpr char kPurchaseItemKey[] = "item";
inline constexpr char kCoinSuffix[] = " c";
}

// The beam boss encounter, the companion's arrival, the hover follower and the timed pieces.
namespace Game::Names
{
// The encounter's object, found by the boss's arena trigger and health.
inline constexpr char kBeamBossEncounterObject[] = "BeamBossEncounter";
// The boss instance's child that carries the arena trigger.
inline constexpr char kArenaTriggerChild[] = "ArenaTrigger";
inline constexpr char kBeamBossDefeatRoutine[] = "DefeatRoutine";
inline constexpr char kArrivalRoutine[] = "Arrive";
inline constexpr char kWaitForMessageRoutine[] = "WaitForMessage";
inline constexpr char kLeapRoutine[] = "Leap";
inline constexpr char kExpireRoutine[] = "Expire";
// The sound player's child whose source the collapse fades.
inline constexpr char kCollapseLoopChild[] = "CollapseLoop";
inline constexpr char kHoverFollowStartedLog[] = "HoverFollower: following";
inline constexpr char kHoverFollowEndedLog[] = "HoverFollower: stopped";
// The animated screen's second animation, and the value its owner keeps on it (the arena's gauge).
inline constexpr char kIntroFadeRoutine[] = "FadeIn";
inline constexpr char kIntroLevelField[] = "level";
}
// Cargo and the creature kinds that grab it, explode, slow the ship, fire, or give shields.
namespace Game::Names
{
inline constexpr char kCargoTag[] = "Cargo";
inline constexpr char kHazardTag[] = "Hazard";
inline constexpr char kCreatureTag[] = "Creature";
inline constexpr char kPlayerShotTag[] = "PlayerShot";
inline constexpr char kPoppedStickerTag[] = "PoppedSticker";
// The objects a carried cargo lands on and leaves, compared by name.
inline constexpr char kLandingObject[] = "LandingPad";
inline constexpr char kReleaseObject[] = "ReleaseMarker";
inline constexpr char kHolderLostLog[] = "Cargo: its holder is gone, the cargo falls";
inline constexpr char kWhileHeldRoutine[] = "WhileHeld";
inline constexpr char kCarryRoutine[] = "Carry";
inline constexpr char kUnloadRoutine[] = "Unload";
inline constexpr char kRestoreShipSpeedMethod[] = "RestoreShipSpeed";
inline constexpr char kApproachCargoRoutine[] = "ApproachCargo";
inline constexpr char kLiftCargoRoutine[] = "LiftCargo";
inline constexpr char kApplyFacingRoutine[] = "ApplyFacing";
inline constexpr char kTransformTimerRoutine[] = "TransformTimer";
inline constexpr char kFuseRoutine[] = "Fuse";
inline constexpr char kFuseEffectRoutine[] = "FuseEffect";
inline constexpr char kDetonateMethod[] = "Detonate";
inline constexpr char kGiveShieldMethod[] = "GiveShield";
inline constexpr char kAttachRoutine[] = "Attach";
inline constexpr char kFadeRoutine[] = "Fade";
}
// The nests: the material colour a spinning nest settles, the sprite nest's idle sibling (met by
// its class name; its flag is cleared by name) and the routines started by name.
namespace Game::Names
{
inline constexpr char kNestColorProperty[] = "_Color";
inline constexpr char kNestSiblingClass[] = "NestIdle";
inline constexpr char kNestSiblingFlag[] = "idling";
inline constexpr char kNestSpawnRoutine[] = "SpawnRoutine";
}
// The splitting hazards and the damageable targets: the tag of the shot pool's shots (the
// player's shots have theirs with the cargo's names).
namespace Game::Names
{
inline constexpr char kShotTag[] = "Shot";
}
// The level objective's time-up when every target went in the countdown's last frame.
namespace Game::Names
{
inline constexpr char kTimeUpWithoutTargetLog[] = "LevelObjective: time is up with no target left to mark; the level fails";
}
// The level layout's placements, started by name.
namespace Game::Names
{
inline constexpr char kPlaceTargetsRoutine[] = "PlaceTargets";
inline constexpr char kPlaceObjectsRoutine[] = "PlaceObjects";
}
// The main boss, its encounter in a level and the boss scene's arena.
namespace Game::Names
{
// The boss scene, loaded by name once the main boss is first defeated.
inline constexpr char kBossArenaScene[] = "Arena";
// The music player's boss track.
inline constexpr int kBossMusicTrack = 2;
// Started by name: the main boss's defeat sequence and the arena's opening.
inline constexpr char kDefeatSequenceRoutine[] = "DefeatSequence";
inline constexpr char kArenaSequenceRoutine[] = "ArenaSequence";
inline constexpr char kBossStoppedLog[] = "BossEncounter: the boss is stopped";
// The arena's marker objects: their tag, and the name of those whose sprites fade at the fight.
inline constexpr char kArenaMarkerTag[] = "ArenaMarker";
inline constexpr char kArenaMarkerName[] = "Marker";
inline constexpr char kArenaNotReadyLog[] = "BossArenaController: the arena sequence does not start, the scene has ";
// The gauge the arena charges, a float of the intro animator, and the charge sensor's flag and
// value, which mirror the touch input's.
inline constexpr char kIntroGaugeField[] = "level";
inline constexpr char kChargeSensorFlagField[] = "touching";
inline constexpr char kChargeSensorValueField[] = "holdLevel";
// The companion's sensor, switched off by its class name when the fight begins.
inline constexpr char kCompanionSensorClass[] = "CompanionSensor";
// The gunner's shot routine, the sticker's flight onto its creature and the donor's message.
inline constexpr char kGunnerVolleyRoutine[] = "Volley";
inline constexpr char kStickerAttachRoutine[] = "Attach";
inline constexpr char kGiveShieldMessage[] = "GiveShield";
}
// Coins, collectors, spawners, effects and the repeating strip.
namespace Game::Names
{
inline constexpr char kCoinTag[] = "Coin";
inline constexpr char kPieceTag[] = "Piece";
// The coroutines they start on themselves or on the level controller by name.
inline constexpr char kRainLoopRoutine[] = "RainLoop";
inline constexpr char kFadeAwayRoutine[] = "FadeAway";
inline constexpr char kShrinkAndReturnRoutine[] = "ShrinkAndReturn";
inline constexpr char kGrowInRoutine[] = "GrowIn";
inline constexpr char kFlyToShipRoutine[] = "FlyToShip";
inline constexpr char kPullRoutine[] = "PullRoutine";
inline constexpr char kCountdownRoutine[] = "CountdownRoutine";
inline constexpr char kTimedBurstRoutine[] = "Burst";
inline constexpr char kFlashNoticeRoutine[] = "FlashNotice";
inline constexpr char kBurstStepsRoutine[] = "BurstSteps";
inline constexpr char kFadeUpRoutine[] = "FadeUp";
inline constexpr char kFadeDownRoutine[] = "FadeDown";
inline constexpr char kFadeOutRoutine[] = "FadeOut";
inline constexpr char kCycleColorsRoutine[] = "CycleColors";
inline constexpr char kStepFadeRoutine[] = "StepFade";
// A pickup's base scale, read from its flying pickup by name.
inline constexpr char kFlyingPickupClass[] = "FlyingPickup";
inline constexpr char kBaseScaleField[] = "baseScale";
// The rubble's size operation, called by name with a size of 1 to 4.
inline constexpr char kRubbleSizeMethod[] = "SetSize";
// Their log lines.
inline constexpr char kCoinRainEndedLog[] = "CoinRain: the wave is over";
inline constexpr char kShipProbeLog[] = "ShipTagProbe: the ship entered";
inline constexpr char kCollectorDetonatedLog[] = "PieceCollector: detonated";
inline constexpr char kCollectorFailedLog[] = "PieceCollector: too few pieces, scattering them again";
inline constexpr char kTargetHitLog[] = "BreakableTarget: hit, hit points left ";
inline constexpr char kChosenCountClampedLog[] = "RandomFadeCycler: chosenCount is more than the candidates, using ";
}
