/*
 * Holds the game's progress, shop state and options in one object that outlives scene changes, and
 * moves part of it to and from the main save file. Start claims the shared instance, loads the
 * save and opens whichever screen was requested. Two tables of member pointers drive both saving
 * and restoring, so the two directions stay in step. Weapon, shield and other upgrade fields are
 * not saved: DeriveUpgrades computes them from the shop fields after a load or a reset. The resets
 * clear the fields first, derive again and then deal with the files.
 */
#include "Game/FrontEnd/GameDataManager.h"

#include <utility>

#include "Game/FrontEnd/Saves/GameSaveData.h"
#include "Game/FrontEnd/Saves/SavedGameFile.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/FrontEnd/Screens/TitleScreenController.h"
#include "Game/FrontEnd/Widgets/SlidingPanel.h"
#include "Managed/Analytics/Client/AnalyticsClient.h"
#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/Environment.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"

XELCOR_DEFINE_CLASS(Game::GameDataManager, GameScripts::kGameAssemblyName, "", "GameDataManager", OrvexEngine::MonoBehaviour)
{
    using Game::GameDataManager;
    c.Flags(kTypeAttributePublic);
    c.StaticField<&GameDataManager::instance>("instance");
    c.Field<&GameDataManager::progressValueA>("progressValueA");
    c.Field<&GameDataManager::optionValue>("optionValue");
    c.Field<&GameDataManager::progressValueB>("progressValueB");
    c.Field<&GameDataManager::progressValueC>("progressValueC");
    c.Field<&GameDataManager::progressValueD>("progressValueD");
    // This flag and menuReturnFlag are requests kept in memory only, being in neither saved table;
    // OpenRequestedScreens acts on them during Start.
    c.Field<&GameDataManager::sceneChangeFlag>("sceneChangeFlag");
    c.Field<&GameDataManager::menuReturnFlag>("menuReturnFlag");
    c.Field<&GameDataManager::titleFlag>("titleFlag");
    c.Field<&GameDataManager::inGameFlag>("inGameFlag");
    c.Field<&GameDataManager::introSeen>("introSeen");
    // ResetProgressFields copies this into currentHearts. Neither the constructor nor the save
    // tables supply it, so a changed value does not survive through the save file.
    c.Field<&GameDataManager::startingHearts>("startingHearts");
    c.Field<&GameDataManager::maxHearts>("maxHearts");
    c.Field<&GameDataManager::itemTwoLimit>("itemTwoLimit");
    c.Field<&GameDataManager::lastNodeState>("lastNodeState");
    c.Field<&GameDataManager::damageFactor>("damageFactor");
    c.Field<&GameDataManager::levelFromMap>("levelFromMap");
    c.Field<&GameDataManager::optionChoice>("optionChoice");
    c.Field<&GameDataManager::goalReached>("goalReached");
    c.Field<&GameDataManager::progressFlagB>("progressFlagB");
    c.Field<&GameDataManager::noSaveFlag>("noSaveFlag");
    c.Field<&GameDataManager::worldNumber>("worldNumber");
    c.Field<&GameDataManager::musicVolume>("musicVolume");
    c.Field<&GameDataManager::musicOff>("musicOff");
    c.Field<&GameDataManager::secondOptionValue>("secondOptionValue");
    c.Field<&GameDataManager::shopFlag13>("shopFlag13");
    c.Field<&GameDataManager::shopFlag14A>("shopFlag14A");
    c.Field<&GameDataManager::shopFlag12A>("shopFlag12A");
    c.Field<&GameDataManager::shopFlag15>("shopFlag15");
    c.Field<&GameDataManager::progressFlagC>("progressFlagC");
    c.Field<&GameDataManager::shopFlag19>("shopFlag19");
    c.Field<&GameDataManager::shopFlag18>("shopFlag18");
    c.Field<&GameDataManager::shopFlag20>("shopFlag20");
    c.Field<&GameDataManager::shopChoice>("shopChoice");
    c.Field<&GameDataManager::shopValue4>("shopValue4");
    c.Field<&GameDataManager::progressValueE>("progressValueE");
    c.Field<&GameDataManager::currentHearts>("currentHearts");
    c.Field<&GameDataManager::progressFlagD>("progressFlagD");
    c.Field<&GameDataManager::shopFlag6>("shopFlag6");
    c.Field<&GameDataManager::shopFlag5>("shopFlag5");
    c.Field<&GameDataManager::shopValue3>("shopValue3");
    c.Field<&GameDataManager::shopValue1>("shopValue1");
    c.Field<&GameDataManager::itemTwoCount>("itemTwoCount");
    c.Field<&GameDataManager::progressFlagE>("progressFlagE");
    c.Field<&GameDataManager::shopFlag14B>("shopFlag14B");
    c.Field<&GameDataManager::shopFlag12B>("shopFlag12B");
    c.Field<&GameDataManager::coins>("coins");
    c.Field<&GameDataManager::lastScore>("lastScore");
    c.Field<&GameDataManager::bestScore>("bestScore");
    c.Field<&GameDataManager::hitCount>("hitCount");
    c.Field<&GameDataManager::resetCount>("resetCount");
    c.Field<&GameDataManager::runValue>("runValue");
    c.Field<&GameDataManager::itemTwentySevenCount>("itemTwentySevenCount");
    c.Field<&GameDataManager::shopDiscount>("shopDiscount");
    c.Field<&GameDataManager::shopFlag9>("shopFlag9");
    c.Field<&GameDataManager::optionToggle>("optionToggle");
    c.Field<&GameDataManager::shopFlag11>("shopFlag11");
    c.Field<&GameDataManager::shopFlag8>("shopFlag8");
    c.Field<&GameDataManager::shopFlag22>("shopFlag22");
    c.Field<&GameDataManager::progressFlagF>("progressFlagF");
    c.Field<&GameDataManager::mapArrived>("mapArrived");
    c.Field<&GameDataManager::mapHidden>("mapHidden");
    c.Field<&GameDataManager::levelFlagA>("levelFlagA");
    c.Field<&GameDataManager::levelFlagB>("levelFlagB");
    c.Field<&GameDataManager::keepTotalFlag>("keepTotalFlag");
    c.Field<&GameDataManager::noMultiplierFlag>("noMultiplierFlag");
    c.Field<&GameDataManager::shopFlag28>("shopFlag28");
    c.Field<&GameDataManager::shopFlag29>("shopFlag29");
    c.Field<&GameDataManager::shopFlag30>("shopFlag30");
    c.Field<&GameDataManager::shopFlag31>("shopFlag31");
    c.Field<&GameDataManager::progressFlagG>("progressFlagG");
    c.Field<&GameDataManager::offerSlotA>("offerSlotA");
    c.Field<&GameDataManager::offerSlotB>("offerSlotB");
    c.Field<&GameDataManager::offerSlotC>("offerSlotC");
    c.Field<&GameDataManager::offerSlotD>("offerSlotD");
    c.Field<&GameDataManager::offerSlotE>("offerSlotE");
    c.Field<&GameDataManager::offerPool>("offerPool");
    c.Field<&GameDataManager::levelCounter>("levelCounter");
    c.Field<&GameDataManager::menuColour>("menuColour");
    c.Field<&GameDataManager::musicResumeTime>("musicResumeTime");
    c.Field<&GameDataManager::musicTime>("musicTime");
    c.Field<&GameDataManager::returningToMenu>("returningToMenu");
    c.Field<&GameDataManager::returnFromBossScene>("returnFromBossScene");
    c.Field<&GameDataManager::levelOver>("levelOver");
    c.Field<&GameDataManager::returnIntroFlag>("returnIntroFlag");
    c.Field<&GameDataManager::specialWaveMode>("specialWaveMode");
    c.Field<&GameDataManager::resultFlag>("resultFlag");
    c.Field<&GameDataManager::beamBossPending>("beamBossPending");
    c.Field<&GameDataManager::bossPending>("bossPending");
    c.Field<&GameDataManager::extraPrefabMode>("extraPrefabMode");
    c.Field<&GameDataManager::repairUpgrade>("repairUpgrade");
    c.Field<&GameDataManager::mainBossDefeats>("mainBossDefeats");
    c.Field<&GameDataManager::noContactDamage>("noContactDamage");
    c.Field<&GameDataManager::beamBossDefeated>("beamBossDefeated");
    c.Field<&GameDataManager::bossCleared>("bossCleared");
    c.Field<&GameDataManager::levelEnding>("levelEnding");
    c.Field<&GameDataManager::difficultyFlag>("difficultyFlag");
    c.Field<&GameDataManager::difficultyValue>("difficultyValue");
    c.Field<&GameDataManager::bossScene>("bossScene");
    c.Field<&GameDataManager::bonusSceneShown>("bonusSceneShown");
    c.Field<&GameDataManager::sceneIndexGroup1>("sceneIndexGroup1");
    c.Field<&GameDataManager::sceneIndexGroup2>("sceneIndexGroup2");
    c.Field<&GameDataManager::sceneIndexGroup3>("sceneIndexGroup3");
    c.Field<&GameDataManager::sceneIndexGroup4>("sceneIndexGroup4");
    c.Field<&GameDataManager::sceneIndexGroup5>("sceneIndexGroup5");
    c.Field<&GameDataManager::levelSceneList>("levelSceneList");
    c.Field<&GameDataManager::currentWave>("currentWave");
    // The fields from here to magnetRange, and repairUpgrade above, are results of DeriveUpgrades.
    // A value written straight into one of them lasts only until the next derivation; a lasting
    // change belongs in the shop field it comes from.
    c.Field<&GameDataManager::poweredShots>("poweredShots");
    c.Field<&GameDataManager::homingShots>("homingShots");
    c.Field<&GameDataManager::longShots>("longShots");
    c.Field<&GameDataManager::burstUpgrade>("burstUpgrade");
    c.Field<&GameDataManager::dropUpgrade>("dropUpgrade");
    c.Field<&GameDataManager::dodgeUpgrade>("dodgeUpgrade");
    c.Field<&GameDataManager::rageUpgrade>("rageUpgrade");
    c.Field<&GameDataManager::turnExtendUpgrade>("turnExtendUpgrade");
    c.Field<&GameDataManager::hitEffectUpgrade>("hitEffectUpgrade");
    c.Field<&GameDataManager::spreadWeapon>("spreadWeapon");
    c.Field<&GameDataManager::heavyWeapon>("heavyWeapon");
    c.Field<&GameDataManager::extraWeapon>("extraWeapon");
    c.Field<&GameDataManager::autoWeapon>("autoWeapon");
    c.Field<&GameDataManager::singleShotWeapon>("singleShotWeapon");
    c.Field<&GameDataManager::weaponLevel>("weaponLevel");
    c.Field<&GameDataManager::chargeLevels>("chargeLevels");
    c.Field<&GameDataManager::shieldCharges>("shieldCharges");
    c.Field<&GameDataManager::shieldArmour>("shieldArmour");
    c.Field<&GameDataManager::shieldRechargeBoost>("shieldRechargeBoost");
    c.Field<&GameDataManager::shieldBreakReactionA>("shieldBreakReactionA");
    c.Field<&GameDataManager::shieldBreakReactionB>("shieldBreakReactionB");
    c.Field<&GameDataManager::magnetRange>("magnetRange");
    c.Field<&GameDataManager::targetFrameRate>("targetFrameRate");
    c.Field<&GameDataManager::levelNumber>("levelNumber");
    c.Field<&GameDataManager::resultsBadgeFlag>("resultsBadgeFlag");
    c.Field<&GameDataManager::keepTotalCount>("keepTotalCount");
    c.Constructor<&GameDataManager::_ctor>();
    c.Method<&GameDataManager::Start>("Start");
    c.Method<&GameDataManager::Save>("Save");
    c.Method<&GameDataManager::Load>("Load");
    c.Method<&GameDataManager::ResetProgress>("ResetProgress");
    c.Method<&GameDataManager::FullReset>("FullReset");
    c.Method<&GameDataManager::RaiseWorldNumber>("RaiseWorldNumber");
    c.Method<&GameDataManager::DeriveUpgrades>("DeriveUpgrades");
}

namespace Game
{
// Claimed by the first Start that finds it empty. RaiseWorldNumber works through it, so it must
// not be called before that.
GameDataManager* GameDataManager::instance = nullptr;

namespace
{
using OrvexEngine::GameObject;
using System::String;

// The fields the main save holds under the same names, but for bestScore (saved as the larger
// of it and lastScore), progressFlagB (saved, never restored) and the coin balance. The record has
// no member for the balance, and a balance lost at every restart would undo every run's earnings,
// so it rides in the first reserved member: older files hold 0 there, which is the balance a
// start without a save has.
const std::pair<int32_t GameDataManager::*, int32_t GameSaveData::*> kSavedIntegers[] = {
    {&GameDataManager::worldNumber, &GameSaveData::worldNumber},
    {&GameDataManager::coins, &GameSaveData::reservedValueA},
    {&GameDataManager::shopChoice, &GameSaveData::shopChoice},
    {&GameDataManager::shopValue4, &GameSaveData::shopValue4},
    {&GameDataManager::progressValueE, &GameSaveData::progressValueE},
    {&GameDataManager::currentHearts, &GameSaveData::currentHearts},
    {&GameDataManager::shopValue3, &GameSaveData::shopValue3},
    {&GameDataManager::shopValue1, &GameSaveData::shopValue1},
    {&GameDataManager::itemTwoCount, &GameSaveData::itemTwoCount},
    {&GameDataManager::lastScore, &GameSaveData::lastScore},
    {&GameDataManager::progressValueD, &GameSaveData::progressValueD},
    {&GameDataManager::hitCount, &GameSaveData::hitCount},
    {&GameDataManager::progressValueC, &GameSaveData::progressValueC},
    {&GameDataManager::resetCount, &GameSaveData::resetCount},
    {&GameDataManager::offerSlotA, &GameSaveData::offerSlotA},
    {&GameDataManager::offerSlotB, &GameSaveData::offerSlotB},
    {&GameDataManager::offerSlotC, &GameSaveData::offerSlotC},
    {&GameDataManager::offerSlotD, &GameSaveData::offerSlotD},
    {&GameDataManager::offerSlotE, &GameSaveData::offerSlotE},
    {&GameDataManager::itemTwentySevenCount, &GameSaveData::itemTwentySevenCount},
};
// SavedState and Restore both walk this table, so one new row covers saving and loading alike. A
// field left out keeps its in-memory value on a load and is missing from the file.
const std::pair<bool GameDataManager::*, bool GameSaveData::*> kSavedBooleans[] = {
    {&GameDataManager::musicOff, &GameSaveData::musicOff},
    {&GameDataManager::shopFlag13, &GameSaveData::shopFlag13},
    {&GameDataManager::shopFlag14A, &GameSaveData::shopFlag14A},
    {&GameDataManager::shopFlag12A, &GameSaveData::shopFlag12A},
    {&GameDataManager::shopFlag15, &GameSaveData::shopFlag15},
    {&GameDataManager::progressFlagC, &GameSaveData::progressFlagC},
    {&GameDataManager::shopFlag19, &GameSaveData::shopFlag19},
    {&GameDataManager::shopFlag18, &GameSaveData::shopFlag18},
    {&GameDataManager::shopFlag20, &GameSaveData::shopFlag20},
    {&GameDataManager::progressFlagD, &GameSaveData::progressFlagD},
    {&GameDataManager::shopFlag6, &GameSaveData::shopFlag6},
    {&GameDataManager::shopFlag5, &GameSaveData::shopFlag5},
    {&GameDataManager::progressFlagE, &GameSaveData::progressFlagE},
    {&GameDataManager::shopFlag14B, &GameSaveData::shopFlag14B},
    {&GameDataManager::shopFlag12B, &GameSaveData::shopFlag12B},
    {&GameDataManager::shopDiscount, &GameSaveData::shopDiscount},
    {&GameDataManager::shopFlag9, &GameSaveData::shopFlag9},
    {&GameDataManager::optionToggle, &GameSaveData::optionToggle},
    {&GameDataManager::shopFlag11, &GameSaveData::shopFlag11},
    {&GameDataManager::shopFlag8, &GameSaveData::shopFlag8},
    {&GameDataManager::shopFlag22, &GameSaveData::shopFlag22},
    {&GameDataManager::mapArrived, &GameSaveData::mapArrived},
    {&GameDataManager::introSeen, &GameSaveData::introSeen},
    {&GameDataManager::mapHidden, &GameSaveData::mapHidden},
    {&GameDataManager::shopFlag28, &GameSaveData::shopFlag28},
    {&GameDataManager::shopFlag29, &GameSaveData::shopFlag29},
    {&GameDataManager::shopFlag30, &GameSaveData::shopFlag30},
    {&GameDataManager::shopFlag31, &GameSaveData::shopFlag31},
    {&GameDataManager::progressFlagF, &GameSaveData::progressFlagF},
    {&GameDataManager::progressFlagG, &GameSaveData::progressFlagG},
};

// Finds a screen component by the name of its object. The object and the component are each
// null-checked, so callers use the result without a test of their own; the named object has to
// exist with a T on it.
template <typename T>
T* ScreenOn(const char* objectName)
{
    GameObject* found = GameObject::Find(String::FromUtf8(objectName));
    return xelcor::NullCheck(xelcor::NullCheck(found)->GetComponent<T>());
}

// Matched exactly, not as a minimum: a shopValue4 of 9 or 11 gives no magnet range at all.
constexpr int32_t kMagnetShopValue = 10;
constexpr int32_t kMagnetRange = 10;

// Boxing lets integers and booleans share one parameter dictionary, whose values are objects.
template <typename V>
void AddEntry(OrvexEngine::Analytics::AnalyticsClient::Parameters* entries, const char* key, V value)
{
    entries->Add(String::FromUtf8(key), System::Boxed(value));
}
}

void GameDataManager::_ctor()
{
    progressValueB = 1;
    // Start lowers this to 5 before anything is loaded, so 10 is seen only between construction
    // and Start.
    maxHearts = 10;
    itemTwoLimit = 2;
    damageFactor = 1;
    // Choice 1 is the plain state: DeriveUpgrades turns on the spread weapon for 2 and the heavy
    // weapon for 3.
    shopChoice = 1;
    shopValue4 = 5;
    // Both lists are created empty here, and neither is in the save tables, so Load does not fill
    // them.
    offerPool = IdList::New();
    levelSceneList = IdList::New();
    weaponLevel = 1;
    targetFrameRate = 60;
}

// The order matters: the instance is settled first, then the save is read, then screens are
// opened, so that a screen opened here finds the restored values.
void GameDataManager::Start()
{
    maxHearts = 5;
    // Goes through the engine's own equality operator rather than a pointer comparison, as engine
    // objects can count as null once destroyed.
    if (Object::op_Equality(instance, nullptr))
    {
        // Keeps the object through scene loads, so the shared instance and its unsaved fields
        // carry over from scene to scene.
        DontDestroyOnLoad(get_gameObject());
        instance = this;
    }
    else if (Object::op_Inequality(instance, this))
    {
        // The rest of Start still runs on the copy, which is gone at the end of the frame.
        Destroy(get_gameObject());
    }
    // Set ahead of Load, so that the variable is in place before this method reads the save file.
    if (OrvexEngine::Application::get_platform() == OrvexEngine::RuntimePlatformCode::IPhonePlayer)
        System::Environment::SetEnvironmentVariable(String::FromUtf8(Names::kSerializerVariable),
                                                    String::FromUtf8(Names::kSerializerValue));
    Load();
    // Has to follow Load, which restores optionToggle from the save; in this order each start
    // leaves it true, whatever was stored.
    optionToggle = true;
    OpenRequestedScreens();
}

// Opens at most one screen. If both flags are set, sceneChangeFlag wins and the menu request is
// dropped.
void GameDataManager::OpenRequestedScreens()
{
    if (sceneChangeFlag)
    {
        ScreenOn<TitleScreenController>(Names::kStartScreenObject)->BeginVirtual();
        // Cleared so that the menu request is not still pending after the start screen has been
        // begun; Step in the tone ramps reads this flag too.
        menuReturnFlag = false;
    }
    else if (menuReturnFlag)
    {
        sceneChangeFlag = false;
        ScreenOn<SlidingPanel>(Names::kMenuObject)->Show(false);
    }
}

// Writes a complete new record built from the current fields; nothing is merged from the file
// already there, so a field missing from SavedState is lost from the save.
void GameDataManager::Save()
{
    SavedGameFile::Write(Names::kMainSaveFile, SavedState());
}

GameSaveData* GameDataManager::SavedState()
{
    auto* saved = xelcor::New<GameSaveData>();
    // Each row pairs a pointer to a member of this class with one of the record, so the loop
    // copies field by field without naming any.
    for (const auto& [field, member] : kSavedIntegers)
        saved->*member = this->*field;
    for (const auto& [field, member] : kSavedBooleans)
        saved->*member = this->*field;
    // The two tests keep the larger score: with bestScore 300 and lastScore 450 the record gets
    // 450. The object's own bestScore stays at 300 until a Restore brings the new value back.
    if (bestScore > saved->bestScore)
        saved->bestScore = bestScore;
    if (lastScore > saved->bestScore)
        saved->bestScore = lastScore;
    // Written by hand because it has no table row; a row would make Restore read it back as well.
    saved->progressFlagB = progressFlagB;
    return saved;
}

// A null read leaves the fields as they are, so a first run keeps the constructor's and Start's
// values. The upgrades are derived in either case.
void GameDataManager::Load()
{
    System::Object* read = SavedGameFile::Read(Names::kMainSaveFile, System::Type::Of<GameSaveData*>());
    if (read != nullptr)
        Restore(xelcor::CastClass<GameSaveData>(read));
    DeriveUpgrades();
}

// Recomputes the upgrade fields from the saved shop and item fields alone. It adds nothing to
// earlier results, so running it twice gives the same state, and it has to run again after one of
// its sources changes.
void GameDataManager::DeriveUpgrades()
{
    singleShotWeapon = shopFlag8;
    // This and the heavy weapon depend on one number, so at most one of the two can be on.
    spreadWeapon = shopChoice == 2;
    heavyWeapon = shopChoice == 3;
    autoWeapon = shopFlag20;
    homingShots = shopFlag15;
    extraWeapon = shopFlag19;
    poweredShots = shopFlag5;
    longShots = shopFlag6;
    // Runs from 1 to 3: each of the two flags adds one level, in either order, so shopFlag18 alone
    // also gives level 2.
    weaponLevel = 1 + int32_t(shopFlag13) + int32_t(shopFlag18);
    chargeLevels = itemTwentySevenCount;
    shieldCharges = shopValue1;
    shieldArmour = itemTwoCount;
    // Only presence counts here: a shopValue3 of 1 and one of 5 give the same boost.
    shieldRechargeBoost = shopValue3 > 0;
    magnetRange = shopValue4 == kMagnetShopValue ? kMagnetRange : 0;
    repairUpgrade = shopFlag12B;
    shieldBreakReactionA = shopFlag14B;
    shieldBreakReactionB = progressFlagE;
    hitEffectUpgrade = shopFlag9;
    burstUpgrade = shopFlag11;
    dropUpgrade = shopFlag28;
    dodgeUpgrade = shopFlag29;
    rageUpgrade = shopFlag30;
    turnExtendUpgrade = shopFlag31;
}

// Overwrites each table field, zeros and false included, so unsaved changes to those fields are
// lost. The derived upgrades are stale until Load calls DeriveUpgrades.
void GameDataManager::Restore(GameSaveData* saved)
{
    for (const auto& [field, member] : kSavedIntegers)
        this->*field = saved->*member;
    for (const auto& [field, member] : kSavedBooleans)
        this->*field = saved->*member;
    // Copied separately because the record's score is already the larger of two fields, not a
    // plain copy of one.
    bestScore = saved->bestScore;
}

// Ends the current progress but keeps lasting records such as hitCount, resetCount, bestScore and
// progressValueD, which ResetProgressFields leaves alone.
void GameDataManager::ResetProgress()
{
    // Counted before Save at the end, so the stored record includes this reset.
    resetCount += 1;
    // Has to come before the fields are cleared, or the events would report the reset values
    // instead of the progress being given up.
    SendResetEvents();
    ResetProgressFields();
    // Without this the weapons and shields of the old progress would stay active, since clearing
    // the shop fields does not touch the results.
    DeriveUpgrades();
    // Map progress and purchased items live in files of their own, which the Save below does not
    // rewrite.
    SavedGameFile::Delete(Names::kMapProgressFile);
    SavedGameFile::Delete(Names::kPurchasedItemsFile);
    levelFromMap = false;
    // Stores the cleared state at once, so a restart does not bring the old progress back from the
    // main file.
    Save();
}

// Reads the fields and changes none of them. It sends two events, the first describing the
// progress at the reset and the second carrying progressValueD alone.
void GameDataManager::SendResetEvents()
{
    using OrvexEngine::Analytics::AnalyticsClient;
    auto* progress = AnalyticsClient::Parameters::New();
    AddEntry(progress, Names::kProgressKey, progressValueA);
    AddEntry(progress, Names::kLastNodeKey, lastNodeState);
    AddEntry(progress, Names::kWorldKey, worldNumber);
    AddEntry(progress, Names::kMapHiddenKey, mapHidden);
    AddEntry(progress, Names::kMapArrivedKey, mapArrived);
    AddEntry(progress, Names::kGoalReachedKey, goalReached);
    AddEntry(progress, Names::kResultsFlagKey, progressFlagB);
    AnalyticsClient::CustomEvent(String::FromUtf8(Names::kProgressResetEvent), progress);
    auto* total = AnalyticsClient::Parameters::New();
    AddEntry(total, Names::kCoinTotalKey, progressValueD);
    AnalyticsClient::CustomEvent(String::FromUtf8(Names::kProgressResetTotalEvent), total);
}

// Clears memory only: files and derived upgrades are left to ResetProgress. A new saved field that
// belongs to a single playthrough needs a line here, or it carries over into the next one.
void GameDataManager::ResetProgressFields()
{
    // levelFlagB holds the full tone ramp still, so clearing it also lets that ramp move again.
    levelFlagB = keepTotalFlag = false;
    coins = 0;
    progressValueB = progressValueA = 1;
    lastNodeState = 0;
    noSaveFlag = false;
    // The same limit that Start sets, not the constructor's 10.
    maxHearts = 5;
    worldNumber = levelCounter = 0;
    musicResumeTime = 0.0f;
    shopValue1 = itemTwoCount = shopValue3 = itemTwentySevenCount = 0;
    shopFlag28 = shopFlag29 = shopFlag30 = shopFlag31 = false;
    progressValueE = 0;
    // Hearts go back to the configured starting number, not to maxHearts.
    currentHearts = startingHearts;
    shopFlag18 = progressFlagC = shopFlag19 = false;
    shopFlag13 = shopFlag14A = shopFlag12A = shopFlag15 = false;
    // This choice and the shopValue4 below repeat the constructor's values: neither special
    // weapon, and no magnet range, because 5 is not 10.
    shopChoice = 1;
    shopValue4 = 5;
    progressFlagD = shopFlag6 = shopFlag5 = false;
    progressFlagE = shopFlag14B = shopFlag12B = false;
    shopDiscount = shopFlag9 = false;
    goalReached = progressFlagB = false;
    shopFlag20 = false;
    mapArrived = mapHidden = false;
    shopFlag11 = shopFlag8 = shopFlag22 = progressFlagF = false;
}

// Goes further than ResetProgress by also clearing lasting counters and removing the main save
// file.
void GameDataManager::FullReset()
{
    ResetProgress();
    // resetCount is cleared only now because ResetProgress has just raised it; set earlier, it
    // would end at 1.
    hitCount = resetCount = bestScore = progressValueD = 0;
    progressFlagG = false;
    // Comes after ResetProgress, whose closing Save would otherwise write the file again.
    SavedGameFile::Delete(Names::kMainSaveFile);
    musicOff = false;
    // When no record is read, Load changes no saved field and only derives the upgrades once more.
    Load();
}

// Works on the shared instance rather than on the object it is called on, so a call through
// another copy still updates the data that is kept.
void GameDataManager::RaiseWorldNumber(int32_t world)
{
    GameDataManager* data = xelcor::NullCheck(instance);
    // The number can only grow here: with 3 stored, a call with 2 or 3 returns without resetting
    // the music time or writing a file, while 4 does both.
    if (data->worldNumber >= world)
        return;
    data->worldNumber = world;
    data->musicResumeTime = 0.0f;
    // Saved at once, so the newly reached world survives a restart; musicResumeTime is not part of
    // the record.
    data->Save();
}
}
