// The creature spawner, seeded: the number of waves for a difficulty, the wave sizes, the spawns
// from the pools, the wave-end check every 0.3 s of level time, the level's completion after the
// last wave, endless waves, and the pauses of the later waves.

#include <vector>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/SpawnWeightTable.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Tests/LevelTestWorld.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Time;

// Runs a seeded creature spawner frame by frame in the level test world and reads its fields and
// pools between frames. A typical case wakes the controller, overrides the spawner's tuning
// fields, calls BeginWave and then runs frames until a condition holds or a time limit passes. The
// level data must be set before the controller wakes or Start is called, and the tuning fields
// before BeginWave, which draws the wave's size and fills its queue. The spawner's live list lags
// behind the pool: a despawned creature stays listed until the next timed check removes it.
class CreatureSpawnerTest : public LevelWorldTest
{
protected:
    void SetUp() override
    {
        LevelWorldTest::SetUp();
        // Seeded after the base set-up, so numbers drawn there cannot shift the sequence the
        // spawner sees.
        GetGlobalRandom().SetSeed(126);
        m_Prefab = &MakeCreaturePrefab("Drifter");
        // Builds the controller without waking it, which leaves each test free to change the level
        // data first.
        MakeController(*m_Prefab);
    }
    // Waves of one to three creatures that spawn without pauses before them.
    void SmallQuickWaves()
    {
        m_Spawner->waveBase = 1;
        // With no pause to wait out, a whole wave fits well inside the time limits of the tests.
        m_Spawner->maxSpawnDelay = 0.0f;
    }
    // Counts the entries of the spawner's own list, so creatures despawned since the last check
    // are still included.
    int Live() const { return m_Spawner->liveCreatures->get_Count(); }
    int SpawnedSoFar() const { return m_Creatures->get_Count(); }

    GameObject* m_Prefab = nullptr;
};

TEST_F(CreatureSpawnerTest, TheDifficultyGivesTheNumberOfWaves)
{
    struct Case
    {
        bool difficultyFlag;
        float difficultyValue;
        int32_t levelNumber;
        int32_t waves;
    };
    // With the flag set the value decides and the level number is ignored: 2.39 at level 9 gives 2
    // waves. Without it the level number decides: level 4 gives 5 waves although the value is 9.
    // Neither way gives fewer than 2.
    const Case cases[] = {{true, 4.0f, 0, 5}, {true, 2.39f, 9, 2}, {true, 1.0f, 0, 2}, {true, 3.0f, 0, 3},
                          {true, 5.0f, 0, 6}, {false, 9.0f, 4, 5}, {false, 0.0f, 2, 2}, {false, 0.0f, 0, 2}};
    WakeController();
    for (const Case& c : cases)
    {
        m_Data->difficultyFlag = c.difficultyFlag;
        m_Data->difficultyValue = c.difficultyValue;
        m_Data->levelNumber = c.levelNumber;
        // Called by hand, so that one spawner reads each case's data afresh.
        m_Spawner->Start();
        EXPECT_EQ(m_Spawner->maxWaves, c.waves) << c.difficultyValue << " / level " << c.levelNumber;
        EXPECT_EQ(m_Spawner->waveNumber, 1);
        EXPECT_EQ(m_Data->currentWave, 1);
        EXPECT_EQ(Game::CreatureSpawner::instance, m_Spawner);
    }
}

TEST_F(CreatureSpawnerTest, WaveSizesAreClampedTo3And15)
{
    m_Data->levelNumber = 1;
    WakeController();
    struct Case
    {
        int32_t waveBase;
        int32_t size;
    };
    // A size of 0 is no expectation but marks the case with a random part: base 7 may give 7 or 8.
    // Base 15 gives exactly 15, because the upper limit cuts off whatever is added.
    for (const Case& c : {Case{-10, 3}, Case{0, 3}, Case{100, 15}, Case{15, 15}, Case{7, 0}})
    {
        m_Spawner->waveBase = c.waveBase;
        m_Spawner->BeginWave();
        if (c.size != 0)
            EXPECT_EQ(m_Spawner->waveSize, c.size) << c.waveBase;
        else
            EXPECT_TRUE(m_Spawner->waveSize == 7 || m_Spawner->waveSize == 8) << m_Spawner->waveSize;
        // No frame has run since BeginWave, so the queue still holds the whole wave.
        EXPECT_EQ(m_Spawner->waveQueue->get_Count(), m_Spawner->waveSize);
        // Ends this wave before the next case begins another on the same spawner.
        m_Spawner->StopSpawning();
    }
}

TEST_F(CreatureSpawnerTest, EachCreatureComesFromTheCreaturePoolWhereTheSpawnEffectShows)
{
    WakeController();
    SmallQuickWaves();
    m_Spawner->BeginWave();
    ASSERT_TRUE(RunUntil([&] { return m_Spawner->waveFullySpawned; }, 5.0));
    EXPECT_EQ(Live(), m_Spawner->waveSize);
    EXPECT_EQ(m_Smoke->get_Count(), m_Spawner->waveSize);
    for (int32_t i = 0; i < Live(); ++i)
    {
        Transform* creature = m_Spawner->liveCreatures->get_Item(i);
        EXPECT_TRUE(m_Creatures->IsSpawned(creature));
        const OrvexEngine::Vector3 at = creature->get_position();
        // Pairs creature and effect by index, which holds because both lists grow in spawn order
        // and nothing has been despawned yet.
        const OrvexEngine::Vector3 effect = m_Smoke->get_Item(i)->get_position();
        EXPECT_EQ(at.x, effect.x);
        EXPECT_EQ(at.y, effect.y);
        // The spawn area runs from -40 to 60 in x and from 4 to 20 in y, always in the plane z =
        // 0.
        EXPECT_GE(at.x, 10.0f - 50.0f);
        EXPECT_LE(at.x, 10.0f + 50.0f);
        EXPECT_GE(at.y, 4.0f);
        EXPECT_LE(at.y, 20.0f);
        EXPECT_EQ(at.z, 0.0f);
    }
}

TEST_F(CreatureSpawnerTest, PruningRunsAtMostEvery0Point3SecondsOfLevelTime)
{
    WakeController();
    SmallQuickWaves();
    m_Spawner->BeginWave();
    ASSERT_TRUE(RunUntil([&] { return Live() > 0; }, 5.0));
    RunFrame();
    // Read before the despawn, as the deadline that the loop below compares with; the check itself
    // moves the field on.
    const float nextCheck = m_Spawner->nextCheckTime;
    DespawnLiveCreatures();
    // Counted after the despawn: a value above zero already shows that the list is not updated at
    // once.
    const int before = Live();
    ASSERT_GT(before, 0);
    for (int frame = 0; frame < 60; ++frame)
    {
        RunFrame();
        // Strictly later: a frame that falls exactly on the check time must not prune yet. Leaving
        // before the expectation hands the first later frame to the check after the loop.
        if (Time::get_timeSinceLevelLoad() > nextCheck)
            break;
        EXPECT_EQ(Live(), before) << "pruned at " << Time::get_timeSinceLevelLoad() << ", next check " << nextCheck;
    }
    EXPECT_EQ(Live(), 0) << "pruned at the first frame past the check time";
}

TEST_F(CreatureSpawnerTest, AWaveEndsAtTheFirstCheckAfterItsLastSpawnWithNoLiveCreature)
{
    WakeController();
    m_Spawner->waveBase = 3;
    // Equal limits turn the random pause into a fixed half second, which leaves time to empty the
    // live list between two spawns.
    m_Spawner->minSpawnDelay = 0.5f;
    m_Spawner->maxSpawnDelay = 0.5f;
    m_Spawner->BeginWave();
    ASSERT_GE(m_Spawner->waveSize, 3);
    // The first creature despawned while the rest still come: the wave goes on.
    ASSERT_TRUE(RunUntil([&] { return SpawnedSoFar() == 1; }, 5.0));
    DespawnLiveCreatures();
    ASSERT_TRUE(RunUntil([&] { return Live() == 0; }, 1.0));
    // An empty live list is not enough to end the wave while creatures are still queued.
    EXPECT_FALSE(m_Spawner->waveFullySpawned);
    EXPECT_EQ(m_Data->currentWave, 1);

    ASSERT_TRUE(RunUntil([&] { return m_Spawner->waveFullySpawned; }, 20.0));
    EXPECT_EQ(m_Data->currentWave, 1) << "creatures still live";
    DespawnLiveCreatures();
    // No frame has run since the despawn, so this is the check that will find the list empty.
    const float firstCheck = m_Spawner->nextCheckTime;
    ASSERT_TRUE(RunUntil([&] { return m_Data->currentWave == 2; }, 1.0));
    EXPECT_GT(Time::get_timeSinceLevelLoad(), firstCheck);
    // Time moves in whole frames, so the end is seen a little after the deadline; two frames are
    // allowed for that.
    EXPECT_LE(Time::get_timeSinceLevelLoad(), firstCheck + 2 * kFrameSeconds);
    EXPECT_EQ(m_Spawner->waveNumber, 2);
    // The next wave begins by itself, with its spawned flag cleared again.
    EXPECT_TRUE(m_Spawner->waveActive);
    EXPECT_FALSE(m_Spawner->waveFullySpawned);
}

TEST_F(CreatureSpawnerTest, AfterTheLastWaveTheLevelIsCompletedOnce)
{
    m_Data->levelNumber = 1;
    WakeController();
    ASSERT_EQ(m_Spawner->maxWaves, 2);
    SmallQuickWaves();
    m_Spawner->BeginWave();
    ASSERT_TRUE(RunUntil([&] {
        // The condition despawns on every call, so each wave can end as soon as it is fully
        // spawned. Wave 3 of 2 means that the last one is over.
        DespawnLiveCreatures();
        return m_Spawner->waveEnding && m_Data->currentWave == 3;
    }, 30.0));
    EXPECT_FALSE(m_Level->completionConfirmed) << "the level settles first";
    ASSERT_TRUE(RunUntil([&] { return m_Level->completionConfirmed; }, 0.6));
    // A condition that is never true simply runs two seconds of frames.
    RunUntil([] { return false; }, 2.0);
    EXPECT_EQ(m_Data->currentWave, 3) << "the spawner stays stopped";
    EXPECT_TRUE(m_Spawner->waveEnding);
    // With no coroutine left on either object, nothing remains that could complete the level a
    // second time.
    EXPECT_EQ(CoroutinesOf(m_Spawner), 0);
    EXPECT_EQ(CoroutinesOf(m_Level), 0);
}

TEST_F(CreatureSpawnerTest, EndlessWavesNeverCompleteTheLevel)
{
    m_Data->levelNumber = 1;
    WakeController();
    m_Spawner->endlessWaves = true;
    SmallQuickWaves();
    m_Spawner->BeginWave();
    ASSERT_TRUE(RunUntil([&] {
        DespawnLiveCreatures();
        // Level 1 has two waves, so reaching the sixth shows that the limit is ignored.
        return m_Data->currentWave == 6;
    }, 60.0));
    EXPECT_EQ(m_Spawner->waveNumber, 6);
    EXPECT_FALSE(m_Spawner->waveEnding);
    EXPECT_EQ(CoroutinesOf(m_Level), 0) << "nothing settles";
    EXPECT_FALSE(m_Level->completionConfirmed);
}

TEST_F(CreatureSpawnerTest, FromTheFourthWaveOnSpawnsComeAFrameApartPlusTheFixedPause)
{
    m_Data->levelNumber = 5;
    WakeController();
    m_Spawner->waveBase = 10;
    m_Data->currentWave = 4;
    // Makes the spawner take over the wave number from the level data, so the test can begin at
    // wave four without playing the first three.
    m_Spawner->SyncWaveNumber();
    ASSERT_EQ(m_Spawner->waveNumber, 4);
    m_Spawner->BeginWave();
    std::vector<float> spawnTimes;
    ASSERT_TRUE(RunUntil([&] {
        // Recorded before the flag is returned, so the last spawn is kept even when it sets the
        // flag in the same frame.
        if (SpawnedSoFar() > int(spawnTimes.size()))
            spawnTimes.push_back(Time::get_timeSinceLevelLoad());
        return m_Spawner->waveFullySpawned;
    }, 30.0));
    ASSERT_EQ(int(spawnTimes.size()), m_Spawner->waveSize);
    const float frame = float(kFrameSeconds);
    for (size_t i = 1; i < spawnTimes.size(); ++i)
    {
        const float gap = spawnTimes[i] - spawnTimes[i - 1];
        // The small margin absorbs the rounding of subtracted float times; the second frame in the
        // upper limit covers a pause that ends between two frames.
        EXPECT_GE(gap, 0.125f + frame - 1e-4f) << i;
        EXPECT_LE(gap, 1.0f + 2.0f * frame + 1e-4f) << i;
    }
}

TEST_F(CreatureSpawnerTest, StoppingEndsTheWaveAndItsChecks)
{
    WakeController();
    SmallQuickWaves();
    m_Spawner->BeginWave();
    RunFrame();
    m_Spawner->StopSpawning();
    const int spawned = SpawnedSoFar();
    // With nothing alive, a check that was still running could end the wave; the wave number below
    // must stay at 1.
    DespawnLiveCreatures();
    RunUntil([] { return false; }, 2.0);
    EXPECT_EQ(SpawnedSoFar(), spawned);
    EXPECT_EQ(m_Data->currentWave, 1);
}
}  // namespace
