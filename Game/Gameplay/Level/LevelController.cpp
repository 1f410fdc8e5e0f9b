/*
 * Runs a level from its load to its exit. Awake collects the scene's objects and the lasting game
 * data, then Start picks the mode from that data's flags, lays the ground and sends the ship in.
 * OnArrival opens play by the same flags, and CompleteLevel, FailLevel or EndPlay closes it.
 * FadeOutAndLeave waits for fadeComplete, then starts a scene load that is held until
 * transitionDone is set. The flags in gameData are shared with other scenes, so hearts and results
 * must be written there before Save.
 */
#include "Game/Gameplay/Level/LevelController.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MessagePopup.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/ScreenFader.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/FrontEnd/ThemeLabel.h"
#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/TutorialGuide.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/SpawnWeightTable.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/ArrivalDriver.h"
#include "Game/Gameplay/Level/BeamBossEncounter.h"
#include "Game/Gameplay/Level/BossArenaController.h"
#include "Game/Gameplay/Level/BossEncounter.h"
#include "Game/Gameplay/Level/CompanionArrival.h"
#include "Game/Gameplay/Level/LeavingLevel.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Game/Gameplay/Level/LevelObjective.h"
#include "Game/Gameplay/Level/SceneryBuilder.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Game/Gameplay/Ship/ShipLoadout.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Gameplay/Ship/ShipShield.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Resources.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::LevelController, GameScripts::kGameAssemblyName, "", "LevelController", OrvexEngine::MonoBehaviour)
{
    using Game::LevelController;
    c.Flags(kTypeAttributePublic);
    c.Field<&LevelController::levelLayout>("levelLayout");
    c.Field<&LevelController::sceneryBuilder>("sceneryBuilder");
    c.Field<&LevelController::themeLabel>("themeLabel");
    c.Field<&LevelController::ship>("ship");
    c.Field<&LevelController::shieldObject>("shieldObject");
    c.Field<&LevelController::touchInput>("touchInput");
    c.Field<&LevelController::arrivalDriver>("arrivalDriver");
    c.Field<&LevelController::soundEffects>("soundEffects");
    c.Field<&LevelController::musicPlayer>("musicPlayer");
    c.Field<&LevelController::cargoRemaining>("cargoRemaining");
    c.Field<&LevelController::sharedMultiplier>("sharedMultiplier");
    c.Field<&LevelController::fadeComplete>("fadeComplete");
    c.Field<&LevelController::cargoModeStarted>("cargoModeStarted");
    c.Field<&LevelController::arrivalHudObject>("arrivalHudObject");
    c.Field<&LevelController::playHudObject>("playHudObject");
    c.Field<&LevelController::fader>("fader");
    c.Field<&LevelController::noticeObject>("noticeObject");
    c.Field<&LevelController::exitScreen>("exitScreen");
    c.Field<&LevelController::transitionDone>("transitionDone");
    c.Field<&LevelController::completionConfirmed>("completionConfirmed");
    c.Field<&LevelController::cargoFalling>("cargoFalling");
    c.Field<&LevelController::cargoCarried>("cargoCarried");
    c.Field<&LevelController::attackRunning>("attackRunning");
    c.Field<&LevelController::playEnded>("playEnded");
    c.Field<&LevelController::resultsPanel>("resultsPanel");
    c.Field<&LevelController::hudPanelA>("hudPanelA");
    c.Field<&LevelController::hudPanelB>("hudPanelB");
    c.Field<&LevelController::spawner>("spawner");
    c.Field<&LevelController::cameraFollow>("cameraFollow");
    c.Field<&LevelController::shipSetupTarget>("shipSetupTarget");
    c.Field<&LevelController::groundRoot>("groundRoot");
    c.Field<&LevelController::groundPiece>("groundPiece");
    c.Field<&LevelController::groundWidth>("groundWidth");
    c.Field<&LevelController::gameData>("gameData");
    c.Field<&LevelController::beamBossEncounter>("beamBossEncounter");
    c.Field<&LevelController::bossEncounter>("bossEncounter");
    c.Field<&LevelController::encounterPanelObject>("encounterPanelObject");
    c.Field<&LevelController::messageController>("messageController");
    c.Field<&LevelController::companionArrival>("companionArrival");
    c.Field<&LevelController::hudRoot>("hudRoot");
    c.Field<&LevelController::extraMode>("extraMode");
    c.Field<&LevelController::extraPrefab>("extraPrefab");
    c.Field<&LevelController::extraInstance>("extraInstance");
    c.Field<&LevelController::bossArena>("bossArena");
    c.Field<&LevelController::shipDestroyed>("shipDestroyed");
    c.Field<&LevelController::cargoTotal>("cargoTotal");
    c.Field<&LevelController::alertObject>("alertObject");
    // Set by BeginPlay while the level runs, so it is kept out of the serialized data.
    c.Field<&LevelController::playBegun>("playBegun", kFieldPublic | kFieldNotSerialized);
    c.Field<&LevelController::levelTint>("levelTint");
    c.Field<&LevelController::scoreHolder>("scoreHolder");
    c.Field<&LevelController::resetProgressOnResults>("resetProgressOnResults");
    c.Constructor<&LevelController::_ctor>();
    c.Method<&LevelController::Awake>("Awake", kMethodFamily);
    c.Method<&LevelController::Start>("Start", kMethodFamily);
    c.Method<&LevelController::OnArrival>("OnArrival");
    c.Method<&LevelController::BeginPlayOrShowTip>("BeginPlayOrShowTip");
    c.Method<&LevelController::BeginPlay>("BeginPlay");
    c.Method<&LevelController::Resume>("Resume");
    c.Method<&LevelController::EnableShipControls>("EnableShipControls");
    c.Method<&LevelController::SyncSpawnerWave>("SyncSpawnerWave");
    c.Method<&LevelController::CompleteLevel>("CompleteLevel");
    c.Method<&LevelController::FailLevel>("FailLevel");
    c.Method<&LevelController::EndPlay>("EndPlay");
    c.Method<&LevelController::ShowExitScreen>("ShowExitScreen");
    c.Method<&LevelController::OnTransitionDone>("OnTransitionDone");
    c.Method<&LevelController::LoseCargo>("LoseCargo");
    c.Method<&LevelController::CompleteWhenSettled>("CompleteWhenSettled");
    c.Method<&LevelController::FlashNotice>("FlashNotice");
    c.Method<&LevelController::FadeOutAndLeave>("FadeOutAndLeave");
    c.Method<&LevelController::LoadMenuScene>("LoadMenuScene");
    c.Method<&LevelController::LoadBonusScene>("LoadBonusScene");
    c.Method<&LevelController::LoadLevelScene>("LoadLevelScene");
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;
using System::String;
using xelcor::NullCheck;

constexpr float kSettlePause = 0.25f;
constexpr float kNoticeSeconds = 0.25f;
constexpr float kMusicFadeRate = 5.0f;
constexpr float kOutroMusicFadeRate = 0.5f;
// The explosion and the camera's pull back show before the screen fades out.
constexpr float kWreckSeconds = 2.0f;
constexpr int32_t kPlayWeightsMode = 2;
// The draw takes the whole numbers 0 to 19 and 0 wins, which makes the bonus scene a chance of one
// in twenty.
constexpr int32_t kBonusDrawRange = 20;
constexpr int32_t kFirstLevelBuildIndex = 1;
// A tip is one draw in ten per hit point.
constexpr int32_t kTipDrawPerHitPoint = 10;

GameObject* FoundByName(const char* name) { return GameObject::Find(String::FromUtf8(name)); }

GameObject* FoundByTag(const char* tag) { return GameObject::FindGameObjectWithTag(String::FromUtf8(tag)); }

void Hide(OrvexEngine::Component* part) { NullCheck(part)->get_gameObject()->SetActive(false); }

void StartLoadByName(LevelController* level, const char* routine) { StartRoutineByName(level, routine); }
}

// The extra mode counts as a boss mode here, so it too goes without the resumed music and the wave
// sync. The check on the first operand covers the later ones, since it is evaluated first.
bool LevelController::InBossMode()
{
    return NullCheck(gameData)->beamBossPending || gameData->bossPending || extraMode || gameData->bossScene;
}

// Gathers what Start and the later steps use. The game data must be found before its flags are
// written and before StopMenuMusic, which looks for its child under that object.
void LevelController::Awake()
{
    companionArrival = GetComponent<CompanionArrival>();
    gameData = LivingGameData(GameObject::GetComponent<GameDataManager>(FoundByName(Names::kGameDataObject)));
    completionConfirmed = false;
    spawner = GetComponent<CreatureSpawner>();
    cameraFollow = GameObject::GetComponent<CameraFollow>(FoundByTag(Names::kMainCameraTag));
    NullCheck(gameData)->inGameFlag = true;
    // The game data outlives the scene: the last level's end would otherwise still stand while
    // this one's first creatures are handed out, which kills them before they have started.
    gameData->levelOver = false;
    OrvexEngine::Resources::UnloadUnusedAssets();
    ship = FoundByTag(Names::kShipTag);
    shipSetupTarget = GameObject::GetComponent<ShipHealth>(ship);
    GameObject* inputObject = FoundByName(Names::kTouchInputObject);
    touchInput = GameObject::GetComponent<TouchInputController>(inputObject);
    arrivalDriver = GameObject::GetComponent<ArrivalDriver>(inputObject);
    arrivalHudObject = FoundByName(Names::kArrivalHudObject);
    playHudObject = FoundByName(Names::kPlayHudObject);
    StopMenuMusic();
    System::GC::Collect();
}

void LevelController::StopMenuMusic()
{
    OrvexEngine::Transform* child = NullCheck(gameData)->get_transform()->Find(String::FromUtf8(Names::kMenuMusicChild));
    auto* music = NullCheck(child)->GetComponent<OrvexEngine::AudioSource>();
    // Music that is already silent leaves its child object as it stands, active or not.
    if (!NullCheck(music)->get_isPlaying())
        return;
    music->Stop();
    music->get_gameObject()->SetActive(false);
}

// The order matters. The ground's width comes first because the scenery, the cargo layout and the
// ground copies are measured by it, and the mode must be settled before the weights, the arena and
// the music are chosen.
void LevelController::Start()
{
    RequiredGameData()->levelEnding = false;
    // The x scale of the root's first child is taken as the width of one ground piece.
    groundWidth = NullCheck(groundRoot)->GetChild(0)->get_localScale().x;
    NullCheck(sceneryBuilder)->width = groundWidth;
    sceneryBuilder->BuildVirtual();
    if (OrvexEngine::Object::op_Equality(gameData, nullptr))
        gameData = LivingGameData(GameObject::GetComponent<GameDataManager>(FoundByName(Names::kGameDataObject)));
    SetUpMode();
    CopyGround();
    NullCheck(themeLabel)->Show(gameData->lastNodeState);
    // This sets extraMode from the game data, which plainLevel and InBossMode read further down.
    // Run later, a tutorial would be treated as a plain level.
    SetUpExtraPrefab();
    NullCheck(musicPlayer)->SelectWorldTrack();
    const bool plainLevel = !gameData->bossPending && !extraMode && !gameData->bossScene;
    // The play weights are left unbuilt in a special wave that is neither a target level nor an
    // object level.
    if (plainLevel && (NullCheck(levelLayout)->targetLevel || levelLayout->objectLevel || !gameData->specialWaveMode))
        NullCheck(NullCheck(spawner)->weightTable)->BuildWeights(kPlayWeightsMode);
    if (gameData->bossScene)
        NullCheck(bossArena)->StartArena();
    System::GC::Collect();
    NullCheck(arrivalDriver)->StartArrival();
    if (!InBossMode())
    {
        // The music goes on from the time CompleteLevel stored, so the track does not start over
        // with each level. The track has to be selected before its time is set.
        NullCheck(musicPlayer->musicSource)->set_time(gameData->musicResumeTime);
        musicPlayer->FadeIn(kMusicFadeRate);
    }
    NullCheck(GetComponent<ShipLoadout>())->ApplyLoadout();
}

// Picks the level's mode from the game data. The boss scene comes first, then the beam boss, then
// the other boss, then the special wave; with none of these flags the level stays plain and
// nothing is changed.
void LevelController::SetUpMode()
{
    GameDataManager* data = NullCheck(gameData);
    if (data->beamBossPending || data->bossPending || data->bossScene)
    {
        // The boss scene is left alone even when a boss is also pending, because Start hands it to
        // bossArena.
        if (data->bossScene)
            return;
        NullCheck(encounterPanelObject)->SetActive(true);
        // With the special wave off, the cargo branches of OnArrival, CompleteLevel and FailLevel
        // are passed over for a boss, and resultFlag keeps the true it is given here unless other
        // code changes it.
        data->specialWaveMode = false;
        data->resultFlag = true;
        if (data->beamBossPending)
        {
            NullCheck(beamBossEncounter)->get_gameObject()->SetActive(true);
            // Setup comes last, once the encounter's object is active and its panel is in place.
            beamBossEncounter->panel = GameObject::GetComponent<ConversationPanel>(NullCheck(encounterPanelObject));
            beamBossEncounter->Setup();
            return;
        }
        NullCheck(bossEncounter)->get_gameObject()->SetActive(true);
        bossEncounter->panel = GameObject::GetComponent<ConversationPanel>(NullCheck(encounterPanelObject));
        bossEncounter->Setup();
        return;
    }
    if (data->specialWaveMode)
    {
        // OnArrival reads this flag and shows the message instead of beginning play at once.
        cargoModeStarted = true;
        NullCheck(levelLayout)->showBriefing = true;
        levelLayout->Generate(groundWidth);
    }
}

// Lays one copy of the ground piece on either side of it, so three pieces stand in a row. At a
// width of 40, a piece at x = 5 gets copies at -35 and 45. groundWidth must be set by then.
void LevelController::CopyGround()
{
    OrvexEngine::Transform* piece = NullCheck(groundPiece)->get_transform();
    const Vector3 at = piece->get_position();
    const OrvexEngine::Quaternion rotation = piece->get_localRotation();
    for (float side : {-groundWidth, groundWidth})
        OrvexEngine::Object::Instantiate(groundPiece, Vector3{at.x + side, at.y, at.z}, rotation);
}

void LevelController::SetUpExtraPrefab()
{
    extraMode = gameData->extraPrefabMode;
    if (!extraMode)
        return;
    // The cast gives null for anything that is not a GameObject, and the check below stops there.
    auto* instance = xelcor::IsInstance<GameObject>(reinterpret_cast<XelcorObject*>(
        OrvexEngine::Object::Instantiate(extraPrefab, Vector3{}, get_transform()->get_rotation())));
    extraInstance = GameObject::GetComponent<TutorialGuide>(NullCheck(instance));
    NullCheck(extraInstance)->touchInput = touchInput;
    extraInstance->sounds = soundEffects;
    extraInstance->panel = GameObject::GetComponent<ConversationPanel>(NullCheck(encounterPanelObject));
    extraInstance->attackController = GameObject::GetComponent<PlayerAttackController>(NullCheck(ship));
    // The references are filled in before the object is made active, so a prefab stored inactive
    // wakes with them in place. The tutorial starts last, on an active object.
    instance->SetActive(true);
    extraInstance->StartTutorial();
}

// Opens play once the ship has arrived, by the first flag that fits: boss scene, difficulty,
// special wave, pending boss, then plain. In extra mode none of these runs, because Start has
// already begun the tutorial, and just the two displays are shown.
void LevelController::OnArrival()
{
    GameDataManager* data = NullCheck(gameData);
    data->levelOver = false;
    if (!extraMode)
    {
        // A boss scene has its input opened and nothing more. The difficulty flag is asked before
        // the special wave, so with it set play begins without a message or a tip.
        if (data->bossScene)
            NullCheck(touchInput)->inputEnabled = true;
        else if (data->difficultyFlag)
            BeginPlay();
        else if (data->specialWaveMode)
        {
            // SetUpMode sets this flag along with the cargo layout, so such a level shows its
            // message first and play is not begun here.
            if (cargoModeStarted)
                NullCheck(messageController)->StartCoroutine(messageController->ShowMessageRoutine());
            else
                BeginPlayOrShowTip();
        }
        else if (data->beamBossPending || data->bossPending)
            EnableShipControls();
        else
            BeginPlayOrShowTip();
    }
    NullCheck(playHudObject)->SetActive(true);
    NullCheck(arrivalHudObject)->SetActive(true);
}

void LevelController::BeginPlayOrShowTip()
{
    // At 3 hearts the draw is from 0 to 29 and a tip comes once in 30, at 1 heart once in 10, so a
    // weaker ship is helped more often. The unsigned product wraps instead of overflowing.
    const int32_t range = int32_t(uint32_t(kTipDrawPerHitPoint) * uint32_t(NullCheck(gameData)->currentHearts));
    if (OrvexEngine::Random::Range(0, range) != 0)
        BeginPlay();
    else
        NullCheck(companionArrival)->ShowTipAndSummon();
}

// Marks play as begun, starts the countdown if it is due, hands over the ship and then lets the
// first wave come. The controls go on before the spawner, so the ship can act when creatures
// appear.
void LevelController::BeginPlay()
{
    playBegun = true;
    // The countdown is the level's own, on this object; the popup only marks that it is due.
    if (NullCheck(messageController)->categoryTwoShown)
        NullCheck(GetComponent<LevelObjective>())->StartCountdown();
    EnableShipControls();
    NullCheck(spawner)->BeginWave();
}

void LevelController::Resume()
{
    // Before play has begun the colliders and the spawner are still waiting, so opening the input
    // would not be enough. The start is gone through instead, with a new draw for the tip.
    if (!playBegun)
        BeginPlayOrShowTip();
    else
        NullCheck(touchInput)->inputEnabled = true;
}

// Makes the ship playable: its own collider, the hit box's collider, its mover, its shield and at
// last the touch input. Pending bosses use it without BeginPlay, and so without a wave.
void LevelController::EnableShipControls()
{
    NullCheck(GameObject::GetComponent<OrvexEngine::Collider2D>(NullCheck(ship)))->set_enabled(true);
    // The hit box sits two levels down, under the ship's body. Both children are found by name, so
    // renaming either one in the scene breaks this step.
    OrvexEngine::Transform* body = NullCheck(ship->get_transform()->Find(String::FromUtf8(Names::kShipBodyChild)));
    OrvexEngine::Transform* hitBox = NullCheck(body->Find(String::FromUtf8(Names::kShipHitBoxChild)));
    NullCheck(hitBox->GetComponent<OrvexEngine::Collider2D>())->set_enabled(true);
    NullCheck(GameObject::GetComponent<ShipMover>(ship))->set_enabled(true);
    NullCheck(shieldObject)->SetActive(true);
    // The shield's object is switched on just above, so the refresh works on an active shield.
    NullCheck(GameObject::GetComponent<ShipShield>(shieldObject))->Refresh();
    NullCheck(touchInput)->inputEnabled = true;
}

void LevelController::SyncSpawnerWave()
{
    if (!InBossMode())
        NullCheck(spawner)->SyncWaveNumber();
}

// Writes the ship's hit points into the game data, which carries them to the next level. It must
// run before Save, or the save would keep the hearts the level began with.
void LevelController::CarryHitPoints()
{
    const int32_t hitPoints = NullCheck(GameObject::GetComponent<ShipHealth>(NullCheck(ship)))->hitPoints;
    GameDataManager* data = NullCheck(gameData);
    // With the repair upgrade one point is added and the result held between 2 and maxHearts: with
    // a maximum of 5, 3 becomes 4, 5 stays 5 and 0 becomes 2. Without it the points are carried as
    // they are.
    data->currentHearts = data->repairUpgrade ? OrvexEngine::Mathf::Clamp(int32_t(uint32_t(hitPoints) + 1u), 2, data->maxHearts) : hitPoints;
}

void LevelController::DisableShipCollider()
{
    NullCheck(GameObject::GetComponent<OrvexEngine::Collider2D>(NullCheck(ship)))->set_enabled(false);
}

void LevelController::HidePlayDisplay()
{
    NullCheck(playHudObject)->SetActive(false);
    Hide(hudPanelA);
    Hide(hudPanelB);
}

// Works in two passes. The first call finds completion unconfirmed and starts a wait; when cargo
// and attacks have settled, the wait confirms it and calls again, and that second call ends the
// level.
void LevelController::CompleteLevel()
{
    if (!completionConfirmed)
    {
        StartCoroutine(CompleteWhenSettled());
        return;
    }
    completionConfirmed = true;
    // A pause in progress is undone.
    OrvexEngine::Time::set_timeScale(1.0f);
    CarryHitPoints();
    NullCheck(hudRoot)->SetActive(false);
    NullCheck(soundEffects)->PlayEffect17();
    if (!gameData->bossScene)
        NullCheck(spawner)->StopSpawning();
    // A special wave that has lost all its cargo gets a false result and a short notice. With 1 or
    // more left the result is true and the results panel opens, as it does after other levels.
    if (gameData->specialWaveMode && cargoRemaining < 1)
    {
        gameData->resultFlag = false;
        StartCoroutine(FlashNotice(kNoticeSeconds));
    }
    else
    {
        if (gameData->specialWaveMode)
            gameData->resultFlag = true;
        NullCheck(resultsPanel)->get_gameObject()->SetActive(true);
    }
    // The hearts and the result are settled above, so the save holds this level's outcome.
    gameData->Save();
    gameData->levelOver = true;
    gameData->levelEnding = true;
    DisableShipCollider();
    NullCheck(arrivalDriver)->StartDeparture();
    NullCheck(musicPlayer)->FadeOut(kMusicFadeRate);
    // The next level's Start sets its music source to this time. FailLevel stores none, so after a
    // failure the earlier value stands.
    gameData->musicResumeTime = NullCheck(musicPlayer->musicSource)->get_time();
    HidePlayDisplay();
}

System::Collections::IEnumerator* LevelController::CompleteWhenSettled()
{
    return Routine(RunCompleteWhenSettled(this));
}

XELCOR_ITERATOR xelcor::Iterator LevelController::RunCompleteWhenSettled(LevelController* self)
{
    co_yield Waits::Seconds(kSettlePause);
    // Checked once a frame: falling cargo, carried cargo and a running attack can each still
    // change the outcome.
    while (self->cargoFalling || self->cargoCarried || self->attackRunning)
        co_yield nullptr;
    co_yield Waits::Seconds(kSettlePause);
    // This must come before the call, or CompleteLevel would start another wait instead of
    // finishing, over and over.
    self->completionConfirmed = true;
    self->CompleteLevel();
}

System::Collections::IEnumerator* LevelController::FlashNotice(float delay)
{
    return Routine(RunFlashNotice(this, delay));
}

// Shows the notice object for the given delay and hides it again, 0.25 s when CompleteLevel asks
// for it.
XELCOR_ITERATOR xelcor::Iterator LevelController::RunFlashNotice(LevelController* self, float delay)
{
    NullCheck(self->noticeObject)->SetActive(true);
    NullCheck(self->soundEffects)->PlayEffect17();
    co_yield Waits::Seconds(delay);
    NullCheck(self->noticeObject)->SetActive(false);
}

// Ends the level at once, without the settling wait or the results panel of CompleteLevel. The
// ship still departs and the hearts are still carried and saved.
void LevelController::FailLevel()
{
    // The spawner's own coroutines are ended first, so a wave that is half handed out does not go
    // on.
    NullCheck(spawner)->StopAllCoroutines();
    spawner->StopSpawning();
    completionConfirmed = true;
    NullCheck(hudRoot)->SetActive(false);
    CarryHitPoints();
    // Cargo decides the result even here: 2 left gives true, 0 gives false. Outside a special wave
    // the flag keeps its value.
    if (gameData->specialWaveMode)
        gameData->resultFlag = cargoRemaining >= 1;
    gameData->Save();
    gameData->levelOver = true;
    DisableShipCollider();
    NullCheck(arrivalDriver)->StartDeparture();
    NullCheck(musicPlayer)->FadeOut(kMusicFadeRate);
    HidePlayDisplay();
    gameData->levelEnding = true;
}

// Closes play for the return to the menu: displays off, camera to its outro, spawner stopped and
// music faded at a tenth of the usual rate. It does not save; FadeOutAndLeave does that later.
void LevelController::EndPlay()
{
    playEnded = true;
    NullCheck(hudRoot)->SetActive(false);
    NullCheck(cameraFollow)->BeginOutro();
    NullCheck(encounterPanelObject)->SetActive(false);
    GameDataManager* data = NullCheck(gameData);
    if (!data->bossPending && !data->bossScene)
        NullCheck(spawner)->StopSpawning();
    data->returningToMenu = true;
    data->levelOver = true;
    NullCheck(musicPlayer)->FadeOut(kOutroMusicFadeRate);
    // A tutorial that is cut short is reset, through the instance SetUpExtraPrefab made.
    if (data->extraPrefabMode)
        NullCheck(extraInstance)->ResetTutorial();
    // A destroyed ship leads on to the fade from here. In other cases this method does not start
    // FadeOutAndLeave.
    if (shipDestroyed)
        StartCoroutine(Routine(RunLeaveOverTheWreck(this)));
}

XELCOR_ITERATOR xelcor::Iterator LevelController::RunLeaveOverTheWreck(LevelController* self)
{
    co_yield Waits::Seconds(kWreckSeconds);
    self->StartCoroutine(self->FadeOutAndLeave());
}

void LevelController::ShowExitScreen()
{
    NullCheck(exitScreen)->SetActive(true);
}

System::Collections::IEnumerator* LevelController::FadeOutAndLeave()
{
    return Routine(RunFadeOutAndLeave(this));
}

XELCOR_ITERATOR xelcor::Iterator LevelController::RunFadeOutAndLeave(LevelController* self)
{
    // Cleared before the fade begins, since a true left from an earlier fade would end the wait
    // below at once.
    self->fadeComplete = false;
    ScreenFader* fader = NullCheck(self->fader);
    // A child of an inactive object is inactive too, so the parent is switched on before the fader
    // is used.
    NullCheck(fader->get_transform()->get_parent())->get_gameObject()->SetActive(true);
    fader->FadeToColorFast(1.0f, 1.0f, 1.0f);
    while (!self->fadeComplete)
        co_yield nullptr;
    NullCheck(self->soundEffects)->muted = true;
    GameDataManager* data = NullCheck(self->gameData);
    // Once the bonus scene has been shown no draw is made, and the menu is loaded.
    if (!data->bonusSceneShown && OrvexEngine::Random::Range(0, kBonusDrawRange) == 0)
    {
        // Set before the save below, so outside the tutorial the save can record that the bonus
        // scene has had its turn.
        data->bonusSceneShown = true;
        StartLoadByName(self, Names::kLoadBonusSceneRoutine);
    }
    else
        StartLoadByName(self, Names::kLoadMenuSceneRoutine);
    // The load started above stays held until transitionDone is set, so the exit screen can play
    // over the old scene.
    self->ShowExitScreen();
    if (!data->extraPrefabMode)
        data->Save();
}

System::Collections::IEnumerator* LevelController::LoadMenuScene()
{
    // The last argument marks the game data as returning to the menu; LoadBonusScene passes false
    // and so keeps inGameFlag set.
    return LeaveLevelForScene(this, gameData, Names::kMenuScene, true);
}

System::Collections::IEnumerator* LevelController::LoadBonusScene()
{
    return LeaveLevelForScene(this, gameData, Names::kBonusScene, false);
}

// The next level keeps the boss-scene flag, and its Start clears levelEnding.
System::Collections::IEnumerator* LevelController::LoadLevelScene()
{
    GameDataManager* data = NullCheck(gameData);
    int32_t buildIndex = kFirstLevelBuildIndex;
    if (data->difficultyFlag)
    {
        auto* scenes = NullCheck(data->levelSceneList);
        // An empty list has no index to draw: the first level is loaded, as without the flag.
        if (scenes->get_Count() > 0)
            buildIndex = scenes->get_Item(OrvexEngine::Random::Range(0, scenes->get_Count()));
        else
            OrvexEngine::Debug::Log(reinterpret_cast<System::Object*>(String::FromUtf8(Names::kLevelSceneListEmptyLog)));
    }
    // Two flags are written, on this game data alone, where MarkLevelLeft would also clear the
    // boss-scene flag. The lambda holds the data pointer and needs nothing from the level.
    auto leaving = [data] {
        data->inGameFlag = false;
        data->returningToMenu = false;
    };
    // The load begins as soon as this method is called, because the argument is evaluated here.
    // The routine then does the waiting and the activation.
    return Routine(ActivateWhenTransitionDone(this, StartHeldLoad(buildIndex), leaving, [] {}));
}
}
