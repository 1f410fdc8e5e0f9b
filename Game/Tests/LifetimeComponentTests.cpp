// The effects' ends: the countdown's whole intervals, the pooled puff's lifetime measured from
// each reuse, and the source that never plays.

#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Lifetime/DeactivateWhenSilent.h"
#include "Game/Gameplay/Lifetime/DespawnAfterLifetime.h"
#include "Game/Gameplay/Lifetime/DestroyAfterCountdown.h"
#include "Game/Tests/LevelTestWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Transform.h"

namespace
{
// Runs on the level world for its pools, tone clips and frame stepping. The tests here use
// RunUntil with a condition that is never true as a plain wait.
class LifetimeComponentTest : public LevelWorldTest
{
};

TEST_F(LifetimeComponentTest, ACountdownOfTwoAndAHalfWaitsThreeIntervals)
{
    // The piece is inactive while its count and interval are set, so the countdown starts from
    // these values when SetActive wakes it.
    GameObject& piece = MakeGameObject("Piece");
    piece.SetActive(false);
    auto* countdown = Add<Game::DestroyAfterCountdown>(piece);
    countdown->count = 2.5f;
    countdown->interval = 0.5f;
    // The piece destroys itself, so the test keeps its ID and looks it up instead of holding a
    // pointer that would dangle.
    const int32_t id = piece.GetInstanceID();
    piece.SetActive(true);
    // Three waits of 0.5 s end at 1.5 s: the piece must still exist after 1.4 s and be gone within
    // the next 0.2 s.
    RunUntil([] { return false; }, 1.4);
    ASSERT_NE(Object::IDToPointer(id), nullptr) << "2.5, 1.5 and 0.5 each wait an interval";
    EXPECT_TRUE(RunUntil([&] { return Object::IDToPointer(id) == nullptr; }, 0.2));
}

TEST_F(LifetimeComponentTest, APooledPuffGetsItsWholeLifetimeAgainWithEachReuse)
{
    SpawnPool* smoke = MakePool(Game::Names::kSmokePool);
    GameObject& prefab = MakeGameObject("Puff");
    prefab.SetActive(false);
    Add<Game::DespawnAfterLifetime>(prefab)->lifetime = 0.5f;
    auto* prefabTransform = GameTest::Managed<Transform>(prefab.GetTransform());
    Transform* puff = smoke->Spawn(prefabTransform);
    RunUntil([] { return false; }, 0.3);
    ASSERT_TRUE(smoke->IsSpawned(puff));
    smoke->Despawn(puff);
    // Without this the later checks would prove nothing, since a fresh instance would have a full
    // lifetime anyway.
    ASSERT_EQ(smoke->Spawn(prefabTransform), puff) << "the same instance reused";
    RunUntil([] { return false; }, 0.4);
    EXPECT_TRUE(smoke->IsSpawned(puff)) << "0.7 s after the first hand-out, 0.4 s after the reuse";
    EXPECT_TRUE(RunUntil([&] { return !smoke->IsSpawned(puff); }, 0.2));
}

TEST_F(LifetimeComponentTest, AnEffectWhoseSourceNeverPlaysIsDeactivatedInItsFirstFrame)
{
    GameObject& silent = MakeGameObject("Silent");
    silent.SetActive(false);
    AddAudioSource(silent, ToneClip("silent", 0.2));
    Add<Game::DeactivateWhenSilent>(silent);
    GameObject& sounding = MakeGameObject("Sounding");
    sounding.SetActive(false);
    OrvexEngine::AudioSource* source = AddAudioSource(sounding, ToneClip("sounding", 0.2));
    Add<Game::DeactivateWhenSilent>(sounding);
    silent.SetActive(true);
    sounding.SetActive(true);
    // The sound starts before the first frame, so the component's first look already finds it
    // playing.
    source->Play();
    RunFrame();
    EXPECT_FALSE(silent.IsActive());
    EXPECT_TRUE(sounding.IsActive());
    source->Stop();
    RunFrame();
    EXPECT_FALSE(sounding.IsActive()) << "in the frame after its sound ended";
}
}  // namespace
