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

namespace Game::Names
{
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
// Logged by the grid panel's toggle and by the map marker when it refuses a move.
inline constexpr char kMoveRefusedLog[] = "Move refused: a panel or the pawn is still moving";
// The two scenes the manager buttons load.
inline constexpr char kTitleScene[] = "Title";
inline constexpr char kMapScene[] = "Map";
}
