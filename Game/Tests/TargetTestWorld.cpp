/*
 * Builds the scene that target and hazard tests run in, on top of the play world. SetUp must come
 * first, because it makes the sounds, pools and prefabs that the other builders point at.
 * MakeLevel then puts the level's components on one controller object, and MakeDriftingTarget
 * needs it, since it adds the target to that level's objective. Objects are assembled inactive and
 * switched on once their parts are in place, so activation finds them complete.
 */
#include "Game/Tests/TargetTestWorld.h"

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Game/Gameplay/Level/LevelObjective.h"
#include "Game/Gameplay/Targets/DriftingTarget.h"
#include "Game/Gameplay/Targets/DriftingTargetHitbox.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"

void TargetWorldTest::SetUp()
{
    PlayWorldTest::SetUp();
    MakeMainCamera();
    MakeGameDataAndSound();
    OrvexEngine::AudioSource** sources = &m_Sounds->source01;
    // Slots that are still empty borrow the first source. Two effects may therefore share one
    // source, and asking whether it is playing answers for both.
    for (int i = 0; i < 22; ++i)
        if (sources[i] == nullptr)
            sources[i] = sources[0];
    m_Rubble = MakePool(Game::Names::kRubblePool);
    m_Smoke = MakePool(Game::Names::kSmokePool);
    m_Effects = MakePool(Game::Names::kEffectsPool);
    m_Shots = MakePool(Game::Names::kShotPool);
    m_Objects = MakePool(Game::Names::kObjectsPool);
    m_Coins = MakePool(Game::Names::kCoinPool);
    m_Creatures = MakePool(Game::Names::kCreaturePool);
    m_EffectPrefab = &MakePrefab("HitEffect");
    m_DebrisPrefab = &MakePrefab("Debris");
    Frame();
}

GameObject& TargetWorldTest::MakeBody(const char* name, OrvexEngine::Vector3 place, uint32_t layer, bool dynamic)
{
    GameObject& body = MakeGameObject(name);
    body.SetActive(false);
    body.SetLayer(layer);
    PlaceAt(body, place);
    // Without gravity the body stays where the test placed it.
    if (dynamic)
        AddNative<Rigidbody2D>(body).SetGravityScale(0.0f);
    AddNative<BoxCollider2D>(body).SetSize(Vector2f(6.0f, 4.0f));
    body.SetActive(true);
    return body;
}

void TargetWorldTest::MakeLevel()
{
    m_Controller = &MakeGameObject("GameController");
    m_Controller->SetActive(false);
    m_Controller->SetTag(kGameControllerTag);
    Add<Game::CreatureSpawner>(*m_Controller);
    m_Level = Add<Game::LevelController>(*m_Controller);
    m_Objective = Add<Game::LevelObjective>(*m_Controller);
    // These links are made while the controller is inactive, so each component already has its
    // partners when it wakes.
    m_Objective->levelController = m_Level;
    m_Layout = Add<Game::LevelLayout>(*m_Controller);
    m_Layout->levelController = m_Level;
    m_Layout->objective = m_Objective;
    m_Controller->SetActive(true);
    // Set after activation, so the count the tests start from is 3 whatever waking did to it.
    m_Level->cargoRemaining = 3;
    m_Level->soundEffects = m_Sounds;
    Frame();
}

Game::DriftingTarget* TargetWorldTest::MakeDriftingTarget(int32_t hitPoints)
{
    GameObject& object = MakeGameObject("Drifter");
    object.SetActive(false);
    AddNative<SpriteRenderer>(object);
    AddNative<CircleCollider2D>(object).SetIsTrigger(true);
    auto* target = Add<Game::DriftingTarget>(object);
    // One null entry keeps the sprite list from being empty without needing a real sprite.
    target->sprites->Add(nullptr);
    // Must be set before activation, which raises the points by the level number: at level 2, 1
    // becomes 3.
    target->hitPoints = hitPoints;
    target->hitEffectPrefab = TransformOf(*m_EffectPrefab);
    target->effectRotation = TransformOf(*m_EffectPrefab);
    target->mover = target;
    // The range is given as positive sizes, but the speed picked from it is negative, between -0.2
    // and -0.1.
    target->minSpeed = 0.1f;
    target->maxSpeed = 0.2f;
    Add<Game::DriftingTargetHitbox>(object)->target = target;
    object.SetActive(true);
    m_Objective->targets->Add(ManagedObject(object));
    Frame();
    return target;
}
