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

// The pools of the ship's shots and effects.
inline constexpr char kShotPool[] = "Shots";
inline constexpr char kSmokePool[] = "Smoke";
inline constexpr char kObjectsPool[] = "Objects";
inline constexpr char kEffectsPool[] = "Effects";

// The layers a shot reacts to.
inline constexpr int kCreatureLayer = 13;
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
