#pragma once

// The game's one persistent state object: progress, scores, hearts, shop upgrades, map modes and
// settings. The first manager to start becomes `instance`, survives scene loads and loads the
// main save; a copy met in a later scene destroys its game object at the end of that frame.
// Scripts read and write the fields directly and call Save after each change they want kept.
//
// The fields up to musicTime are the front end's, in their order; those named in GameSaveData
// travel in the main save (all but progressFlagB are restored by a load). The level rules' own
// fields follow; none of them is saved.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct GameSaveData;

struct GameDataManager : OrvexEngine::MonoBehaviour
{
    using IdList = System::Collections::Generic::List<int32_t>;

    static GameDataManager* instance;

    int32_t progressValueA;
    int32_t optionValue;
    int32_t progressValueB;
    int32_t progressValueC;
    int32_t progressValueD;
    bool sceneChangeFlag;
    bool menuReturnFlag;
    bool titleFlag;
    bool inGameFlag;
    bool introSeen;
    int32_t startingHearts;
    int32_t maxHearts;
    int32_t itemTwoLimit;
    int32_t lastNodeState;
    int32_t damageFactor;
    bool levelFromMap;
    bool optionChoice;
    bool goalReached;
    bool progressFlagB;
    bool noSaveFlag;
    int32_t worldNumber;
    float musicVolume;
    bool musicOff;
    int32_t secondOptionValue;
    bool shopFlag13;
    bool shopFlag14A;
    bool shopFlag12A;
    bool shopFlag15;
    bool progressFlagC;
    bool shopFlag19;
    bool shopFlag18;
    bool shopFlag20;
    int32_t shopChoice;
    int32_t shopValue4;
    int32_t progressValueE;
    int32_t currentHearts;
    bool progressFlagD;
    bool shopFlag6;
    bool shopFlag5;
    int32_t shopValue3;
    int32_t shopValue1;
    int32_t itemTwoCount;
    bool progressFlagE;
    bool shopFlag14B;
    bool shopFlag12B;
    int32_t coins;
    int32_t lastScore;
    int32_t bestScore;
    int32_t hitCount;
    int32_t resetCount;
    int32_t runValue;
    int32_t itemTwentySevenCount;
    bool shopDiscount;
    bool shopFlag9;
    bool optionToggle;
    bool shopFlag11;
    bool shopFlag8;
    bool shopFlag22;
    bool progressFlagF;
    bool mapArrived;
    bool mapHidden;
    bool levelFlagA;
    bool levelFlagB;
    bool keepTotalFlag;
    bool noMultiplierFlag;
    bool shopFlag28;
    bool shopFlag29;
    bool shopFlag30;
    bool shopFlag31;
    bool progressFlagG;
    int32_t offerSlotA;
    int32_t offerSlotB;
    int32_t offerSlotC;
    int32_t offerSlotD;
    int32_t offerSlotE;
    IdList* offerPool;
    int32_t levelCounter;
    OrvexEngine::Color menuColour;
    float musicResumeTime;
    float musicTime;

    bool returningToMenu;
    bool returnFromBossScene;
    bool levelOver;
    bool returnIntroFlag;
    bool specialWaveMode;
    bool resultFlag;
    bool beamBossPending;
    bool bossPending;
    bool extraPrefabMode;
    bool repairUpgrade;
    int32_t mainBossDefeats;
    bool noContactDamage;
    bool beamBossDefeated;
    bool bossCleared;
    bool levelEnding;
    bool difficultyFlag;
    float difficultyValue;
    bool bossScene;
    bool bonusSceneShown;
    int32_t sceneIndexGroup1;
    int32_t sceneIndexGroup2;
    int32_t sceneIndexGroup3;
    int32_t sceneIndexGroup4;
    int32_t sceneIndexGroup5;
    IdList* levelSceneList;
    int32_t currentWave;
    bool poweredShots;
    bool homingShots;
    bool longShots;
    bool burstUpgrade;
    bool dropUpgrade;
    bool dodgeUpgrade;
    bool rageUpgrade;
    bool turnExtendUpgrade;
    bool hitEffectUpgrade;
    bool spreadWeapon;
    bool heavyWeapon;
    bool extraWeapon;
    bool autoWeapon;
    bool singleShotWeapon;
    int32_t weaponLevel;
    int32_t chargeLevels;
    int32_t shieldCharges;
    int32_t shieldArmour;
    bool shieldRechargeBoost;
    bool shieldBreakReactionA;
    bool shieldBreakReactionB;
    int32_t magnetRange;
    int32_t targetFrameRate;
    int32_t levelNumber;
    // The run results screen's badge rule and the half-steps it counts while the total is kept.
    bool resultsBadgeFlag;
    float keepTotalCount;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    // Writes the main save.
    void Save();
    // Reads the main save when it exists; a refused file leaves every field as it is.
    void Load();
    // A new game that keeps the scores and settings: sends the two reset events, resets the
    // progress fields, deletes the map-progress and bought-items files, and saves.
    void ResetProgress();
    // ResetProgress, then the scores and counters too; deletes the main save and loads (which
    // finds none).
    void FullReset();
    // Raises worldNumber to the world and saves; a lower or equal world changes nothing.
    static void RaiseWorldNumber(int32_t world);
    // Sets the upgrade fields the ship reads from the shop's saved fields: after every load,
    // reset and purchase.
    void DeriveUpgrades();

private:
    void OpenRequestedScreens();
    GameSaveData* SavedState();
    void Restore(GameSaveData* saved);
    void SendResetEvents();
    void ResetProgressFields();
};
}
