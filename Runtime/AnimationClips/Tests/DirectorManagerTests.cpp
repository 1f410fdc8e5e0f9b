/*
 * Runs the director over a headless frame loop: players bind playable graphs, and each frame the
 * graphs are prepared in jobs or on the main thread and then processed in batches. Frame moves a
 * manual clock and calls the player loop hooks in order, so a test decides exactly how many frames
 * pass. The batch callbacks are plain functions and talk to the tests through file-level state.
 * The fixture deletes the playables and players it lists, so one that is released or destroyed
 * during a test must be kept out of those lists or taken off them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "Runtime/AnimationClips/Director/DirectorManager.h"
#include "Runtime/AnimationClips/Director/DirectorPlayer.h"
#include "Runtime/AnimationClips/Tests/DirectorTestSupport.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScopedJobWorkers.h"
#include "Tests/Support/TestPlatform.h"

using kinetra::animation::ConnectPlayables;
using kinetra::animation::GetPlayableNodePool;
using kinetra::animation::Playable;
using kinetra::animation::ReleasePlayable;

namespace
{
constexpr uint64_t kTicksPerSecond = 1000000000;

// One element per batch call, holding the number of entries in that call, so {2, 1} means two
// calls with two entries and then one. The list outlives each test, hence the clear in SetUp.
std::vector<size_t>& BatchCalls()
{
    static std::vector<size_t> calls;
    return calls;
}
void RecordBatch(dynamic_array<StageEntry>& entries) { BatchCalls().push_back(entries.size()); }

// Destroys its victim the first time it runs, in the middle of the stage's batches.
RecordingDirectorPlayer* gDestroyFromBatch = nullptr;
void DestroyFromBatch(dynamic_array<StageEntry>& entries)
{
    BatchCalls().push_back(entries.size());
    if (gDestroyFromBatch != nullptr)
        DeleteObject(gDestroyFromBatch);
    // Cleared so that the next frame's call of the same batch does not delete the player again.
    gDestroyFromBatch = nullptr;
}

RecordingDirectorPlayer* gPlayFromBatch = nullptr;
Playable* gPlayFromBatchRoot = nullptr;
// Works once, like the callback above. The player and its root must both be set before the stage
// runs.
void PlayFromBatch(dynamic_array<StageEntry>& entries)
{
    BatchCalls().push_back(entries.size());
    if (gPlayFromBatch != nullptr)
        gPlayFromBatch->Play(gPlayFromBatchRoot, nullptr);
    gPlayFromBatch = nullptr;
}

// A headless frame loop: the director's hooks over a time manager driven by a hand-advanced
// clock. Playables the test makes are owned by it unless released to the director.
class DirectorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Taken before the director exists, so TearDown can put back the hooks as they were.
        m_SavedHooks = GetPlayerLoopHooks();
        CreateDirectorManager();
        time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        time->Reset();
        time->AfterLoad(kAfterLoadFromFile);
        time->CheckConsistency();
        SetManagerInContext(kTimeManager, time);
        time->ResetTime(true);
        // Two frames pass before any player exists, so a test's first frame is not the first one
        // after the time reset.
        Frame(0.5);
        Frame(0.5);
        BatchCalls().clear();
    }
    void TearDown() override
    {
        // Players go while the director that lists their records is still there.
        for (RecordingDirectorPlayer* player : m_Players)
            DeleteObject(player);
        DestroyDirectorManager();
        m_Playables.clear();
        // The context entry is cleared before the object is deleted, so no lookup can return a
        // dead time manager.
        SetManagerInContext(kTimeManager, nullptr);
        DeleteObject(time);
        GetPlayerLoopHooks() = m_SavedHooks;
    }

    // The time step, then the update stage, as the player loop runs them.
    void Frame(double seconds)
    {
        // Rounded rather than cut, so a product slightly under a whole tick does not lose one: 0.1
        // seconds is 100000000 ticks.
        clock.Advance(uint64_t(std::llround(seconds * kTicksPerSecond)));
        // Time has to move first, because the stages run by the hooks use the new frame's time.
        time->Update();
        if (GetPlayerLoopHooks().BeforeFixedUpdates != nullptr)
            GetPlayerLoopHooks().BeforeFixedUpdates();
        if (GetPlayerLoopHooks().AfterBehaviourUpdate != nullptr)
            GetPlayerLoopHooks().AfterBehaviourUpdate();
    }

    // The pointer stays valid when the list grows, since the vector moves the owning pointers and
    // not the playables.
    CountingPlayable* NewPlayable(bool offMainThread = true)
    {
        m_Playables.push_back(std::make_unique<CountingPlayable>(offMainThread));
        return m_Playables.back().get();
    }
    // A root with `inputs` native inputs.
    CountingPlayable* NewGraph(int inputs, bool inputsOffMainThread = true)
    {
        // The root itself can run off the main thread; the flag applies to the inputs alone.
        CountingPlayable* root = NewPlayable();
        for (int i = 0; i < inputs; ++i)
            EXPECT_TRUE(ConnectPlayables(NewPlayable(inputsOffMainThread), root, -1, -1));
        return root;
    }
    RecordingDirectorPlayer* NewPlayer(int32_t mode = kDirectorTimeGame)
    {
        RecordingDirectorPlayer* player = NewDirectorPlayer();
        player->updateMode = mode;
        m_Players.push_back(player);
        return player;
    }
    // Taken off the list before the delete, or TearDown would delete the player a second time.
    void DestroyPlayer(RecordingDirectorPlayer* player)
    {
        for (size_t i = 0; i < m_Players.size(); ++i)
            if (m_Players[i] == player)
                m_Players.erase(m_Players.begin() + long(i));
        DeleteObject(player);
    }

    DirectorManager& Manager() { return GetDirectorManager(); }

    ScopedManualClock clock{1000};
    ScopedTimebase timebase{1, 1};
    TimeManager* time = nullptr;
    // Declared last: the playables go before the director's queues are torn down.
    std::vector<std::unique_ptr<CountingPlayable>> m_Playables;
    std::vector<RecordingDirectorPlayer*> m_Players;
    PlayerLoopHooks m_SavedHooks;
};

TEST_F(DirectorTest, NativeGraphsArePreparedInJobsAndGraphsWithMainThreadPlayablesOnTheMainThread)
{
    // 0, 1 and 7 workers prepare the same entries the same number of times.
    for (int workerCount : {0, 1, 7})
    {
        SCOPED_TRACE(workerCount);
        ScopedJobWorkers workers(workerCount);
        ASSERT_EQ(workers.Count(), uint32_t(workerCount));
        CountingPlayable* nativeRoot = NewGraph(4);
        // One main-thread input is enough to put the whole graph in the main-thread list, although
        // its root could run in a job.
        CountingPlayable* scriptRoot = NewGraph(1, false);
        RecordingDirectorPlayer* native = NewPlayer();
        RecordingDirectorPlayer* script = NewPlayer();
        native->Play(nativeRoot, nullptr);
        script->Play(scriptRoot, nullptr);
        EXPECT_EQ(Manager().GetJobEntries(2).size(), 1u);
        EXPECT_EQ(Manager().GetMainThreadEntries(2).size(), 1u);
        EXPECT_EQ(nativeRoot->prepares.load(), 1);  // the walk at binding

        Frame(0.1);
        Frame(0.1);
        // One prepare at binding and one in each of the two frames.
        EXPECT_EQ(nativeRoot->prepares.load(), 3);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(static_cast<CountingPlayable*>(nativeRoot->GetInput(i))->prepares.load(), 3);
        auto* scriptInput = static_cast<CountingPlayable*>(scriptRoot->GetInput(0));
        EXPECT_EQ(scriptInput->prepares.load(), 3);
        EXPECT_EQ(scriptInput->prepareThread, std::this_thread::get_id());
        EXPECT_EQ(native->topologyChanges, 0);
        EXPECT_EQ(native->GetRecord()->frameData.m_UpdateId, 2u);
        native->Stop();
        script->Stop();
        // The next round expects exactly one entry in each list, so the stopped players must be
        // gone by the end of this frame.
        Frame(0.1);
        EXPECT_TRUE(Manager().GetJobEntries(2).empty());
        EXPECT_TRUE(Manager().GetMainThreadEntries(2).empty());
    }
}

TEST_F(DirectorTest, ANewInputChangesTheTopologyOnceAndFlagsThatFrameOnly)
{
    CountingPlayable* root = NewGraph(1);
    RecordingDirectorPlayer* player = NewPlayer();
    player->Play(root, nullptr);
    Frame(0.1);
    EXPECT_EQ(player->topologyChanges, 0);

    // Connected after Play, so the player can learn of the new shape only by walking the graph in
    // the next frame.
    ASSERT_TRUE(ConnectPlayables(NewPlayable(), root, -1, -1));
    Frame(0.1);
    EXPECT_EQ(player->topologyChanges, 1);
    EXPECT_EQ(player->flagsAtLastChange & 1u, 1u);
    EXPECT_EQ(player->GetRecord()->frameData.m_Flags & 1u, 1u);

    Frame(0.1);
    EXPECT_EQ(player->topologyChanges, 1);
    // The flag belongs to the frame of the change and must not carry over to the next one.
    EXPECT_EQ(player->GetRecord()->frameData.m_Flags, 0u);

    // The same input on the same port is the same shape.
    ASSERT_TRUE(root->SetInputConnection(root->GetInput(1), 1));
    Frame(0.1);
    EXPECT_EQ(player->topologyChanges, 1);
}

TEST_F(DirectorTest, PlayersOfOneBatchFunctionShareOneBatchAndADestroyedPlayerLeavesItAtOnce)
{
    RecordingDirectorPlayer* first = NewPlayer();
    RecordingDirectorPlayer* second = NewPlayer();
    // Entries are grouped by function pointer, so setting the same function on both players is
    // what makes them share a batch.
    first->batch = second->batch = &RecordBatch;
    first->Play(NewGraph(1), nullptr);
    second->Play(NewGraph(1), nullptr);
    ASSERT_EQ(Manager().GetBatches(2).size(), 1u);
    Frame(0.1);
    EXPECT_EQ(BatchCalls(), (std::vector<size_t>{2}));

    // No stage is running here, so the entries can be removed on the spot. The next test covers a
    // destruction in the middle of a stage.
    DestroyPlayer(first);
    EXPECT_EQ(Manager().GetBatches(2)[0].entries.size(), 1u);
    EXPECT_EQ(Manager().GetJobEntries(2).size(), 1u);
    Frame(0.1);
    EXPECT_EQ(BatchCalls(), (std::vector<size_t>{2, 1}));
    EXPECT_EQ(Manager().GetFrameTimeRecords().size(), 1u);
}

TEST_F(DirectorTest, APlayerDestroyedDuringABatchIsSkippedAndLeavesAtTheNextStage)
{
    RecordingDirectorPlayer* destroyer = NewPlayer();
    destroyer->batch = &DestroyFromBatch;
    destroyer->Play(NewGraph(1), nullptr);
    // The victim keeps the base process pass, which runs after the destroyer's batch.
    RecordingDirectorPlayer* victim = NewDirectorPlayer();
    CountingPlayable* victimRoot = NewGraph(1);
    victim->Play(victimRoot, nullptr);
    // The victim is made without NewPlayer, so it is not in m_Players: the callback deletes it,
    // and TearDown must not do so again.
    gDestroyFromBatch = victim;
    Frame(0.1);
    EXPECT_EQ(victimRoot->processes.load(), 0);
    EXPECT_EQ(Manager().GetFrameTimeRecords().size(), 2u);  // still listed until the next stage
    Frame(0.1);
    EXPECT_EQ(Manager().GetFrameTimeRecords().size(), 1u);
    // Summed over both lists, because what matters is that one entry is left and not which list
    // holds it.
    EXPECT_EQ(Manager().GetMainThreadEntries(2).size() + Manager().GetJobEntries(2).size(), 1u);
    EXPECT_EQ(victimRoot->processes.load(), 0);
}

TEST_F(DirectorTest, APlayFromInsideABatchRegistersAtTheNextStage)
{
    RecordingDirectorPlayer* host = NewPlayer();
    host->batch = &PlayFromBatch;
    host->Play(NewGraph(1), nullptr);
    gPlayFromBatch = NewPlayer();
    gPlayFromBatchRoot = NewGraph(1);

    // Stages are run by hand to look between them. The callback plays a new player during stage 2,
    // but its record is not added while that stage is at work.
    Manager().ProcessStage(2);
    EXPECT_EQ(Manager().GetFrameTimeRecords().size(), 1u);
    // The start of any later stage takes in the waiting record, even though its entries belong to
    // stage 2.
    Manager().ProcessStage(3);
    EXPECT_EQ(Manager().GetFrameTimeRecords().size(), 2u);
    EXPECT_EQ(Manager().GetBatches(2)[0].entries.size(), 1u);
    EXPECT_EQ(Manager().GetBatches(2).size(), 2u);  // the base player's process pass
}

TEST_F(DirectorTest, WithTimeScaleZeroGameTimeHoldsAndUnscaledTimeAdvances)
{
    RecordingDirectorPlayer* game = NewPlayer(kDirectorTimeGame);
    RecordingDirectorPlayer* unscaled = NewPlayer(kDirectorTimeUnscaled);
    RecordingDirectorPlayer* manual = NewPlayer(kDirectorTimeManual);
    game->Play(NewGraph(0), nullptr);
    unscaled->Play(NewGraph(0), nullptr);
    manual->Play(NewGraph(0), nullptr);
    EXPECT_EQ(Manager().GetFrameTimeRecords().size(), 2u);  // a manual record is never scheduled

    Frame(0.25);
    EXPECT_NEAR(game->GetTime(), time->GetDeltaTime(), 1e-9);
    time->SetTimeScale(0.0f);
    const double gameBefore = game->GetTime();
    const double unscaledBefore = unscaled->GetTime();
    Frame(0.25);
    EXPECT_EQ(game->GetTime(), gameBefore);
    // The expected step is narrowed to float, which is why the tolerance is wider than for game
    // time above.
    EXPECT_NEAR(unscaled->GetTime() - unscaledBefore, float(time->GetUnscaledDeltaTime()), 1e-6);
    EXPECT_GT(unscaled->GetTime(), unscaledBefore);
    EXPECT_EQ(game->GetRecord()->frameData.m_TimeScale, 0.0f);
    // The update counter goes on at time scale zero: two frames have run, so it is 2 although the
    // time moved just once.
    EXPECT_EQ(game->GetRecord()->frameData.m_UpdateId, 2u);
    EXPECT_EQ(manual->GetTime(), 0.0);
    // A manual player moves solely when it is told to; both frames above left it at 0.
    manual->SetTime(4.0);
    EXPECT_EQ(manual->GetTime(), 4.0);
    time->SetTimeScale(1.0f);
}

TEST_F(DirectorTest, BindingANullRootOrPlayerLogsAndBindsNothing)
{
    LogCapture log;
    RecordingDirectorPlayer* player = NewPlayer();
    player->Play(nullptr, nullptr);
    EXPECT_TRUE(log.Contains("The playable you are trying to bind is null.", kLogTypeError));
    ASSERT_NE(player->GetRecord(), nullptr);
    EXPECT_TRUE(player->GetRecord()->roots.empty());
    EXPECT_EQ(Manager().GetFrameTimeRecords().size(), 1u);  // still registered

    DirectorPlayerRecord record;
    // Binds a bare record directly, with a valid root, so that the missing player is the one thing
    // wrong.
    BindDirectorPlayerRecord(record, NewGraph(0), nullptr, -1, nullptr);
    EXPECT_TRUE(log.Contains("The player you are trying to bind is null.", kLogTypeError));
    EXPECT_TRUE(record.roots.empty());
    // A registered player without roots must get through a whole frame.
    Frame(0.1);
}

TEST_F(DirectorTest, TheTimeHookGrowsAnExhaustedSizeClassOncePerFrame)
{
    std::vector<CountingPlayable*> made;
    // Takes nodes until the pool itself reports that it needs more, so the test does not depend on
    // the pool's starting size.
    while (!GetPlayableNodePool().NeedsRefill())
        made.push_back(NewPlayable());
    const int32_t total = GetPlayableNodePool().GetTotalCount(0);
    GetPlayerLoopHooks().BeforeFixedUpdates();
    EXPECT_EQ(GetPlayableNodePool().GetTotalCount(0), total * 2);
    // The doubled pool has free nodes again, so a second call finds nothing to grow and the total
    // stays at twice the start.
    GetPlayerLoopHooks().BeforeFixedUpdates();
    EXPECT_EQ(GetPlayableNodePool().GetTotalCount(0), total * 2);
}

TEST_F(DirectorTest, ReleasingPlayablesOfABoundGraphLeavesNothingThatReadsThem)
{
    CountingPlayable* root = NewPlayable();
    // Made outside NewPlayable because ReleasePlayable hands them to the director; if the fixture
    // owned them too, they would be deleted twice.
    auto* middle = NewLabeled<CountingPlayable>(kMemDirector);
    auto* leaf = NewLabeled<CountingPlayable>(kMemDirector);
    ASSERT_TRUE(ConnectPlayables(leaf, middle, -1, -1));
    ASSERT_TRUE(ConnectPlayables(middle, root, -1, -1));
    RecordingDirectorPlayer* player = NewPlayer();
    player->Play(root, nullptr);

    ReleasePlayable(middle);
    ReleasePlayable(middle);  // a second release is ignored
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(root->GetInput(0), nullptr);
    // The port survives its playable: the count stays 1 and the input reads null, so code that
    // walks inputs has to check for null.
    EXPECT_EQ(root->GetInputCount(), 1);
    EXPECT_EQ(leaf->GetOutput(0), nullptr);
    EXPECT_EQ(player->topologyChanges, 1);

    // A released root leaves its binding with nothing to walk.
    auto* releasedRoot = NewLabeled<CountingPlayable>(kMemDirector);
    // The leaf outlived the release of its output and can be connected again.
    ASSERT_TRUE(ConnectPlayables(leaf, releasedRoot, -1, -1));
    RecordingDirectorPlayer* second = NewPlayer();
    second->Play(releasedRoot, nullptr);
    ReleasePlayable(releasedRoot);
    Frame(0.1);
    Frame(0.1);
    // The slot in roots is kept and set to null, not erased.
    EXPECT_EQ(second->GetRecord()->roots[0], nullptr);
    // The leaf is in no list of the fixture, so it has to be released here, with one more frame
    // for the director to deal with it.
    ReleasePlayable(leaf);
    Frame(0.1);
}

TEST_F(DirectorTest, TheBaseProcessPassReachesOnlyInputsOfPositiveWeight)
{
    // No batch function is set, so the player falls back to the base process pass.
    RecordingDirectorPlayer* player = NewPlayer();
    CountingPlayable* root = NewGraph(1);
    auto* input = static_cast<CountingPlayable*>(root->GetInput(0));
    player->Play(root, nullptr);
    Frame(0.1);
    EXPECT_EQ(root->processes.load(), 1);
    EXPECT_EQ(input->processes.load(), 1);
    // A weight of exactly 0 cuts the input off from processing while the root goes on: the root
    // reaches 2 and the input stays at 1.
    root->SetInputWeight(0, 0.0f);
    Frame(0.1);
    EXPECT_EQ(root->processes.load(), 2);
    EXPECT_EQ(input->processes.load(), 1);
    EXPECT_EQ(input->prepares.load(), 2);  // walked for the fingerprint, not visited at weight 0
}
}  // namespace
