#include "Game/Tests/LevelLoopTestWorld.h"

#include <string>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MessagePopup.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/ScreenFader.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/FrontEnd/ThemeLabel.h"
#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/SpawnWeightTable.h"
#include "Game/Gameplay/Effects/DamageTint.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/ArrivalDriver.h"
#include "Game/Gameplay/Level/CompanionArrival.h"
#include "Game/Gameplay/Level/DepartureAnimation.h"
#include "Game/Gameplay/Level/DepartureEffect.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/IconRow.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Game/Gameplay/Level/SceneryBuilder.h"
#include "Game/Gameplay/Ship/PooledSpeedBoost.h"
#include "Game/Gameplay/Ship/RendererBlinker.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Game/Gameplay/Ship/ShipHitBoxHolder.h"
#include "Game/Gameplay/Ship/ShipHitDetector.h"
#include "Game/Gameplay/Ship/ShipLoadout.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Gameplay/Ship/ShipShield.h"
#include "Game/Gameplay/Ship/WeaponIndicator.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"

namespace
{
using OrvexEngine::Vector3;
using GameTest::AddNative;

constexpr int kEffectSourceCount = 22;
constexpr int kHeartIconCount = 10;

GameObject& NativeObjectOf(OrvexEngine::Component* component)
{
    return *static_cast<GameObject*>(component->get_gameObject()->GetCachedPtr());
}

OrvexEngine::Transform* TransformOf(GameObject& native) { return GameTest::Managed<OrvexEngine::Transform>(native.GetTransform()); }
}

void LevelLoopWorldTest::SetUp()
{
    PlayWorldTest::SetUp();
    auto& tags = *static_cast<TagManager*>(GetManagerFromContext(kTagManager));
    uint32_t tag = kFirstUserTag + 8;
    for (const char* name : {Game::Names::kCreatureShotTag, Game::Names::kRammingCreatureTag})
        if (tags.TagFromName(name) < 0)
            tags.RegisterTag(tag++, name);
    m_Ship = MakeShipScene();
    MakeAttackCharges(m_Ship);
    FillEffectSources();
    GameObject& dataObject = NativeObjectOf(m_GameData);
    m_MenuMusic = AddAudioSource(MakeGameObject(Game::Names::kMenuMusicChild, &dataObject), ToneClip("menuLoop", 1.0));
    m_GameData->currentHearts = kStartingHitPoints;
    m_GameData->maxHearts = 10;
    m_GameData->damageFactor = 1;
    m_GameData->lastNodeState = 2;
    m_GameData->weaponLevel = 1;
    m_Ship.object->SetActive(false);
    MakeHud();
    MakeController();
    MakeShipParts();
    MakeArrival();
    m_Ship.object->SetActive(true);
    m_Controller->SetActive(true);
    Frame();
}

void LevelLoopWorldTest::FillEffectSources()
{
    GameObject& soundObject = NativeObjectOf(m_Sounds);
    AudioClip* clip = ToneClip("sound", 0.25);
    OrvexEngine::AudioSource** sources = &m_Sounds->source01;
    for (int i = 0; i < kEffectSourceCount; ++i)
    {
        if (sources[i] == nullptr)
            sources[i] = AddAudioSource(MakeGameObject(("Effect" + std::to_string(i + 1)).c_str(), &soundObject), clip);
        m_EffectSources.push_back(sources[i]);
    }
    m_Music = Add<Game::MusicPlayer>(soundObject);
    m_Music->musicSource = AddAudioSource(MakeGameObject("Music", &soundObject), ToneClip("music", 2.0));
    for (int i = 0; i < 3; ++i)
        m_Music->worldTracks->Add(m_Music->musicSource->get_clip());
}

OrvexEngine::AudioSource* LevelLoopWorldTest::EffectSource(int number) { return m_EffectSources.at(size_t(number - 1)); }

bool LevelLoopWorldTest::EffectPlayed(int number) { return EffectSource(number)->get_isPlaying(); }

void LevelLoopWorldTest::MakeHud()
{
    m_HudRoot = &MakeGameObject("HudRoot");
    m_ArrivalHud = &MakeGameObject(Game::Names::kArrivalHudObject, m_HudRoot);
    m_PlayHud = &MakeGameObject(Game::Names::kPlayHudObject, m_HudRoot);
    GameObject& hearts = MakeGameObject("Hearts", m_HudRoot);
    m_Hearts = Add<Game::IconRow>(hearts);
    for (int i = 0; i < kHeartIconCount; ++i)
    {
        m_HeartIcons.push_back(&MakeGameObject("Heart", &hearts));
        m_Hearts->icons->Add(ManagedObject(*m_HeartIcons.back()));
    }
    m_WeaponIndicator = Add<Game::WeaponIndicator>(MakeGameObject("WeaponIndicator", m_HudRoot));
    for (auto icon : {&Game::WeaponIndicator::spreadIcon, &Game::WeaponIndicator::heavyIcon, &Game::WeaponIndicator::extraIcon})
        m_WeaponIndicator->*icon = ManagedObject(MakeGameObject("WeaponIcon", m_HudRoot));
    m_DamagePanel = &MakeGameObject("DamagePanel");
    Add<OrvexEngine::UI::Image>(*m_DamagePanel);
    m_ResultsPanel = &MakeGameObject("ResultsPanel");
    m_ResultsPanel->SetActive(false);
    m_ExitScreen = &MakeGameObject("ExitScreen");
    m_ExitScreen->SetActive(false);
    m_FaderPanel = &MakeGameObject("FaderPanel");
    m_FaderPanel->SetActive(false);
    GameObject& overlay = MakeGameObject("Overlay", m_FaderPanel);
    m_Fader = Add<Game::ScreenFader>(overlay);
    m_Fader->overlay = Add<OrvexEngine::UI::Image>(overlay);
}

void LevelLoopWorldTest::MakeController()
{
    m_Controller = &MakeGameObject("GameController");
    m_Controller->SetActive(false);
    m_Controller->SetTag(kGameControllerTag);
    auto* table = Add<Game::SpawnWeightTable>(*m_Controller);
    auto* layout = Add<Game::LevelLayout>(*m_Controller);
    m_Level = Add<Game::LevelController>(*m_Controller);
    m_Spawner = Add<Game::CreatureSpawner>(*m_Controller);
    m_Loadout = Add<Game::ShipLoadout>(*m_Controller);
    auto* scenery = Add<Game::SceneryBuilder>(*m_Controller);
    Add<Game::CompanionArrival>(*m_Controller)->levelController = m_Level;
    // Every difficulty's weights name the one placeholder kind.
    table->prefabs->Add(TransformOf(MakePrefab("Creature")));
    for (auto list : {&Game::SpawnWeightTable::weightsDifficulty1, &Game::SpawnWeightTable::weightsDifficulty2,
                      &Game::SpawnWeightTable::weightsDifficulty3, &Game::SpawnWeightTable::weightsDifficulty4,
                      &Game::SpawnWeightTable::weightsDifficulty5})
        (table->*list)->Add(100);
    m_Spawner->weightTable = table;
    m_Spawner->levelController = m_Level;
    m_Spawner->soundEffects = m_Sounds;
    m_Level->levelLayout = layout;
    m_Level->sceneryBuilder = scenery;
    m_Level->themeLabel = Add<Game::ThemeLabel>(MakeGameObject("ThemeLabel", m_HudRoot));
    m_Level->soundEffects = m_Sounds;
    m_Level->musicPlayer = m_Music;
    m_Level->hudRoot = ManagedObject(*m_HudRoot);
    m_Level->hudPanelA = m_WeaponIndicator;
    m_Level->hudPanelB = m_Hearts;
    m_Level->resultsPanel = Add<Game::IconRow>(*m_ResultsPanel);
    m_Level->exitScreen = ManagedObject(*m_ExitScreen);
    m_Level->noticeObject = ManagedObject(MakeGameObject("Notice", m_HudRoot));
    m_Level->fader = m_Fader;
    m_Level->encounterPanelObject = ManagedObject(MakeGameObject("EncounterPanel"));
    auto* messages = Add<Game::MessagePopup>(MakeGameObject("Messages"));
    messages->levelController = m_Level;
    m_Level->messageController = messages;
    GameObject& groundRoot = MakeGameObject("Ground");
    GameObject& ground = MakeGameObject("GroundStrip", &groundRoot);
    TransformOf(ground)->set_localScale(Vector3{kGroundWidth, 1.0f, 1.0f});
    m_Level->groundRoot = TransformOf(groundRoot);
    m_Level->groundPiece = ManagedObject(MakeGameObject("GroundPiece"));
    m_Loadout->ship = ManagedObject(*m_Ship.object);
    m_Loadout->touchInput = m_Input;
    m_Loadout->powerMeter = m_Input->powerMeter;
    m_Loadout->attack = m_Ship.attack;
    m_Loadout->weaponIndicator = m_WeaponIndicator;
    m_Loadout->baseClimbSpeedSetting = 8.0f;
    m_Loadout->baseMaxSpeedSetting = 12.0f;
    m_Loadout->baseThrustSetting = 40.0f;
}

void LevelLoopWorldTest::MakeShipParts()
{
    GameObject& ship = *m_Ship.object;
    AddNative<SpriteRenderer>(*m_Ship.sprite);
    m_Blinker = Add<Game::RendererBlinker>(*m_Ship.sprite);
    GameObject& body = MakeGameObject(Game::Names::kShipBodyChild, &ship);
    m_HitBox = &MakeGameObject(Game::Names::kShipHitBoxChild, &body);
    m_HitBox->SetLayer(Game::Names::kShipHitBoxLayer);
    AddNative<Rigidbody2D>(*m_HitBox).SetIsKinematic(true);
    AddNative<BoxCollider2D>(*m_HitBox).SetIsTrigger(true);

    m_ShieldObject = &MakeGameObject("Shield", &ship);
    m_ShieldRecord = Add<Game::HealthRecord>(*m_ShieldObject);
    m_Shield = Add<Game::ShipShield>(*m_ShieldObject);
    m_Shield->record = m_ShieldRecord;
    GameObject& bubble = MakeGameObject("Bubble", m_ShieldObject);
    AddNative<SpriteRenderer>(bubble);
    m_Shield->damageTint = Add<Game::DamageTint>(bubble);
    m_Shield->activeBehaviour = m_Shield->damageTint;
    m_Shield->shieldVisual = ManagedObject(bubble);
    m_Shield->healthIcons = Add<Game::IconRow>(MakeGameObject("ShieldIcons", m_ShieldObject));
    m_Shield->armourIcons = Add<Game::IconRow>(MakeGameObject("ArmourIcons", m_ShieldObject));
    m_HitEffect = &MakePrefab("HitEffect");
    m_Shield->hitEffectPrefab = ManagedObject(*m_HitEffect);
    m_Shield->breakEffectPrefab = ManagedObject(*m_HitEffect);
    m_Shield->soundEffects = m_Sounds;
    m_Shield->cameraShake = m_Shake;
    m_Shield->hitRechargeDelay = 1;
    m_Ship.attack->shieldObject = ManagedObject(*m_ShieldObject);
    m_Level->shieldObject = ManagedObject(*m_ShieldObject);

    m_HitDetector = Add<Game::ShipHitDetector>(*m_HitBox);
    m_HitDetector->shieldCharge = m_ShieldRecord;
    m_HitDetector->shield = m_Shield;
    auto* holder = Add<Game::ShipHitBoxHolder>(ship);
    holder->hitBoxObject = ManagedObject(*m_HitBox);
    holder->hitDetector = m_HitDetector;
    m_Dash = Add<Game::PooledSpeedBoost>(ship);

    m_SmokePuff = &MakePrefab("SmokePuff");
    m_Health = Add<Game::ShipHealth>(ship);
    m_HitDetector->health = m_Health;
    m_Health->hitPointIcons = m_Hearts;
    m_Health->hideOnDeathA = ManagedObject(MakeGameObject("HiddenOnDeathA", &ship));
    m_Health->hideOnDeathB = ManagedObject(MakeGameObject("HiddenOnDeathB", &ship));
    m_Health->hitEffectPrefab = ManagedObject(*m_HitEffect);
    m_Health->explosionPrefab = ManagedObject(MakePrefab("Explosion"));
    m_Health->damagePanel = ManagedObject(*m_DamagePanel);
    m_Health->smokePrefab = ManagedObject(*m_SmokePuff);
    m_Health->spriteObject = ManagedObject(*m_Ship.sprite);
    m_Health->inputObject = m_Input->get_gameObject();
    m_Health->soundEffects = m_Sounds;
    for (auto prefab : {&Game::ShipHealth::burstPrefabA, &Game::ShipHealth::burstPrefabB, &Game::ShipHealth::dropPrefab})
        m_Health->*prefab = TransformOf(MakePrefab("Answer"));
}

void LevelLoopWorldTest::MakeArrival()
{
    m_Follow = Add<Game::CameraFollow>(*m_Camera);
    m_Follow->target = ManagedObject(*m_Ship.object);
    m_Follow->zoomSmoothing = 1.0f;
    m_Follow->lateralSmoothing = 1.0f;
    GameObject& inputObject = NativeObjectOf(m_Input);
    m_Arrival = Add<Game::ArrivalDriver>(inputObject);
    m_Arrival->touchInput = m_Input;
    m_Arrival->levelController = m_Level;
    m_Arrival->soundEffects = m_Sounds;
    m_Arrival->cameraFollow = m_Follow;
    m_Arrival->arrivalSpeed = 10.0f;
    m_Arrival->arrivalBrakeRate = 0.0f;
    m_Arrival->departureSpeed = 20.0f;
    m_Arrival->departureRate = 1.0f;
    m_Arrival->departureEffect = Add<Game::DepartureEffect>(MakeGameObject("DepartureEffect"));
    m_Arrival->departureEffect->effect = ManagedObject(MakeGameObject("DepartureFlash"));
    m_DepthMarker = &MakeGameObject("DepthMarker");
    TransformOf(*m_DepthMarker)->set_position(Vector3{0.0f, 0.0f, -1.0f});
    m_Arrival->depthMarker = ManagedObject(*m_DepthMarker);
    m_DepartureObject = &MakeGameObject("Departure");
    m_DepartureObject->SetActive(false);
    auto* animation = Add<Game::DepartureAnimation>(*m_DepartureObject);
    animation->depthMarker = TransformOf(*m_DepthMarker);
    animation->zSpeed = 0.0f;
    m_Arrival->departureObject = ManagedObject(*m_DepartureObject);
}

GameObject& LevelLoopWorldTest::MakeCreatureShotPrefab()
{
    GameObject& shot = MakePrefab("CreatureShot");
    shot.SetLayer(Game::Names::kCreatureShotLayer);
    ManagedObject(shot)->set_tag(System::String::FromUtf8(Game::Names::kCreatureShotTag));
    AddNative<Rigidbody2D>(shot).SetIsKinematic(true);
    AddNative<BoxCollider2D>(shot).SetIsTrigger(true);
    return shot;
}
