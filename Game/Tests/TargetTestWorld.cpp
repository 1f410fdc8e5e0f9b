#include "Game/Tests/TargetTestWorld.h"

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"

void TargetWorldTest::SetUp()
{
    PlayWorldTest::SetUp();
    MakeMainCamera();
    MakeGameDataAndSound();
    OrvexEngine::AudioSource** sources = &m_Sounds->source01;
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
    if (dynamic)
        AddNative<Rigidbody2D>(body).SetGravityScale(0.0f);
    AddNative<BoxCollider2D>(body).SetSize(Vector2f(6.0f, 4.0f));
    body.SetActive(true);
    return body;
}
