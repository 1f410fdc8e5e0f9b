/*
 * Exercises the playable graph: making, refusing and breaking connections, clean-up on
 * destruction, the traversal with its topology hash, the spreading of time and play state, unique
 * ids and the node pool. Tests of the traversal call Walk, whose visitor appends to the shared
 * gVisited, and read the visiting order from there before the next walk replaces it. Playables are
 * wired by address, and several tests check both ends of a link because the two sides can
 * disagree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "Runtime/AnimationClips/Playables/Playable.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RunOnThreads.h"

using namespace kinetra::animation;

namespace
{
// A native playable that records what reaches it.
class RecordingPlayable : public Playable
{
public:
    void SetTime(double time) override
    {
        // The base call has to stay: it carries the time on to the inputs, which the propagation
        // test checks two levels down.
        times.push_back(time);
        Playable::SetTime(time);
    }
    std::vector<double> times;
};

// Holds the result of the latest Walk only, as raw pointers that are compared but not
// dereferenced.
std::vector<Playable*> gVisited;
void RecordVisit(FrameData&, Playable& playable, Playable*, Object*, int32_t, void*)
{
    gVisited.push_back(&playable);
}

// The context is returned by value so that a test can compare the hashes of several walks.
PlayableTraverseContext Walk(Playable* root, bool followPlaying)
{
    gVisited.clear();
    PlayableTraverseContext context;
    context.visitor = &RecordVisit;
    context.followPlaying = followPlaying;
    FrameData frame;
    TraversePlayableGraph(context, frame, root, nullptr, 0, nullptr);
    return context;
}
}  // namespace

TEST(PlayableGraph, ANewPlayableHasOneFreeOutputAndGrowsItsPortsWhenFull)
{
    Playable root;
    EXPECT_EQ(root.GetInputCount(), 0);
    EXPECT_EQ(root.GetOutputCount(), 1);
    EXPECT_EQ(root.GetOutput(0), nullptr);
    EXPECT_EQ(root.GetSizeClass(), 0);

    // Port -1 on both sides leaves the choice of port to the call; here each connection adds an
    // input, so the four land on ports 0 to 3 in loop order.
    Playable inputs[4];
    for (Playable& input : inputs)
        ASSERT_TRUE(ConnectPlayables(&input, &root, -1, -1));
    root.SetInputWeight(1, 0.25f);
    // Four inputs are enough to move the node from size class 0 to class 1, which has room for 8
    // inputs.
    EXPECT_EQ(root.GetSizeClass(), 1);
    EXPECT_EQ(root.GetInputCapacity(), 8);
    // Growing must not lose anything: links made before the move still hold from both ends, and so
    // do the weights, 1 by default and 0.25 where it was set.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(root.GetInput(i), &inputs[i]);
        EXPECT_EQ(inputs[i].GetOutput(0), &root);
    }
    EXPECT_EQ(root.GetInputWeight(0), 1.0f);
    EXPECT_EQ(root.GetInputWeight(1), 0.25f);
}

TEST(PlayableGraph, ConnectionRulesAndTheirMessages)
{
    LogCapture capture;
    Playable root;
    Playable a;
    Playable b;
    ASSERT_TRUE(ConnectPlayables(&a, &root, -1, -1));
    // A null source is accepted and adds an empty port, so root now has ports 0 and 1.
    ASSERT_TRUE(ConnectPlayables(nullptr, &root, -1, -1));
    EXPECT_FALSE(root.SetInputConnection(&b, 5));
    // Port 5 is beyond root's two ports, yet that refusal is silent: nothing has been logged so
    // far.
    EXPECT_EQ(capture.Count(), 0u);

    // a already feeds root: a second consumer is refused, and the input made first stays.
    Playable other;
    EXPECT_FALSE(ConnectPlayables(&a, &other, -1, -1));
    EXPECT_TRUE(capture.Contains("Cannot connect output 0, it is already connected, the tree topology will be invalid. "
                                 "Disconnect it first",
                                 kLogTypeError));
    // The failed call leaves a one-sided link: other has gained an input naming a, while a's
    // output still belongs to root.
    EXPECT_EQ(other.GetInputCount(), 1);
    EXPECT_EQ(other.GetInput(0), &a);

    // b has the single output port 0, so port 1 does not exist; unlike the bad input port above,
    // this is logged.
    EXPECT_FALSE(b.SetOutputConnection(&root, 1));
    EXPECT_TRUE(capture.Contains("attempting to explicitely set an output connection to a non-existing port", kLogTypeError));

    // A root bound to a player still connects to a playable, and a port naming the player
    // cannot be overwritten.
    Playable bound;
    ASSERT_TRUE(ConnectPlayables(&bound, kPlayerOutput, -1, -1));
    EXPECT_EQ(bound.GetOutput(0), nullptr);
    EXPECT_TRUE(bound.SetOutputConnection(&root, 0));
    ASSERT_TRUE(root.SetInputConnection(kPlayerOutput, 1));
    EXPECT_FALSE(root.SetInputConnection(&b, 1));
    // GetInput reports a port bound to the player as null, just like an empty one, so only the
    // refused overwrite above shows that the port is taken.
    EXPECT_EQ(root.GetInput(1), nullptr);
}

TEST(PlayableGraph, DisconnectingAndWeightsKeepThePorts)
{
    LogCapture capture;
    Playable root;
    Playable a;
    Playable b;
    ConnectPlayables(&a, &root, -1, -1);
    ConnectPlayables(&b, &root, -1, -1);
    root.SetInputWeight(0, 0.5f);

    root.DisconnectInput(0);
    EXPECT_EQ(root.GetInputCount(), 2);
    EXPECT_EQ(root.GetInput(0), nullptr);
    // The weight belongs to the port and not to the connection, so 0.5 outlives the disconnect.
    EXPECT_EQ(root.GetInputWeight(0), 0.5f);
    EXPECT_EQ(a.GetOutput(0), nullptr);
    EXPECT_TRUE(ConnectPlayables(&a, &root, -1, 0)) << "a's output is free again";

    // root has ports 0 and 1, which makes 2 the first invalid index.
    root.DisconnectInput(2);
    EXPECT_TRUE(capture.Contains("Attempt to disconnect invalid input (2)", kLogTypeError));
    // Reading a weight outside the ports gives -1 on either side of the range.
    EXPECT_EQ(root.GetInputWeight(-1), -1.0f);
    EXPECT_EQ(root.GetInputWeight(2), -1.0f);
    // A negative weight is ignored and not clamped to 0: the port still reads 1, its value before
    // the call.
    root.SetInputWeight(1, -0.5f);
    EXPECT_EQ(root.GetInputWeight(1), 1.0f);
    // NaN is not less than zero, so it does not count as negative and is stored as it is.
    root.SetInputWeight(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(root.GetInputWeight(1)));

    Playable consumer;
    ConnectPlayables(&root, &consumer, -1, -1);
    // Clearing removes the input ports themselves, where DisconnectInput only empties one. It also
    // frees root's own output and the outputs of its former inputs, and the node drops back to
    // size class 0.
    root.ClearInputs();
    EXPECT_EQ(root.GetInputCount(), 0);
    EXPECT_EQ(root.GetOutputCount(), 1);
    EXPECT_EQ(root.GetOutput(0), nullptr);
    EXPECT_EQ(b.GetOutput(0), nullptr);
    EXPECT_EQ(root.GetSizeClass(), 0);
}

TEST(PlayableGraph, ConnectionsThatWouldMakeACycleAreRefused)
{
    LogCapture capture;
    Playable a;
    Playable b;
    Playable c;
    // A playable feeding itself is the shortest possible cycle.
    EXPECT_FALSE(ConnectPlayables(&a, &a, -1, -1));
    ASSERT_TRUE(ConnectPlayables(&b, &a, -1, -1));
    ASSERT_TRUE(ConnectPlayables(&c, &b, -1, -1));
    // b feeds a and c feeds b, so letting a feed c would close the ring a, c, b, a.
    EXPECT_FALSE(ConnectPlayables(&a, &c, -1, -1));
    // Here the refusal comes before either side is changed: c gains no port, in contrast to the
    // refusal of a second consumer.
    EXPECT_EQ(c.GetInputCount(), 0);
    EXPECT_EQ(a.GetInputCount(), 1);
    EXPECT_EQ(capture.Count(), 2u);
    Walk(&a, true);
    // A consumer is visited before its inputs, which gives the order a, b, c.
    EXPECT_EQ(gVisited, (std::vector<Playable*>{&a, &b, &c}));
}

TEST(PlayableGraph, DestroyingAPlayableClearsEveryPortThatNamesIt)
{
    Playable root;
    auto middle = std::make_unique<Playable>();
    Playable leaf;
    ConnectPlayables(middle.get(), &root, -1, -1);
    ConnectPlayables(&leaf, middle.get(), -1, -1);
    // middle dies while linked on both sides, so root's input and leaf's output must both let go
    // of it. The port on root stays and is merely emptied.
    middle.reset();

    EXPECT_EQ(root.GetInputCount(), 1);
    EXPECT_EQ(root.GetInput(0), nullptr);
    EXPECT_EQ(leaf.GetOutput(0), nullptr);
    const PlayableTraverseContext context = Walk(&root, true);
    EXPECT_EQ(gVisited, std::vector<Playable*>{&root});
    // With no connected input left, the hash is 0.
    EXPECT_EQ(context.topologyHash, 0u);
    // Time and play state are sent through root to show that the emptied port is not followed.
    root.SetTime(1.0);
    root.SetPlayState(0);

    // Ports that name a playable without the other side knowing: an input kept after a refused
    // output step, an input whose port was given another source, a consumer of a cleared root.
    LogCapture quiet;
    Playable consumer;
    Playable second;
    auto fed = std::make_unique<Playable>();
    ConnectPlayables(fed.get(), &consumer, -1, -1);
    // second keeps an input naming fed, although fed's output names consumer. Both ports have to
    // be cleared when fed goes.
    EXPECT_FALSE(ConnectPlayables(fed.get(), &second, -1, -1));
    auto replaced = std::make_unique<Playable>();
    ConnectPlayables(replaced.get(), &root, -1, 0);
    // Only the input side is rewritten: port 0 now names leaf, while replaced was connected to
    // that same port.
    root.SetInputConnection(&leaf, 0);
    auto cleared = std::make_unique<Playable>();
    ConnectPlayables(cleared.get(), &second, -1, -1);
    cleared->ClearInputs();
    // ClearInputs has freed the output of cleared, yet second still names it on port 1.
    EXPECT_EQ(second.GetInput(1), cleared.get());
    fed.reset();
    replaced.reset();
    cleared.reset();
    EXPECT_EQ(consumer.GetInput(0), nullptr);
    EXPECT_EQ(second.GetInput(0), nullptr);
    EXPECT_EQ(second.GetInput(1), nullptr);
    // Destroying replaced must not empty the port it once fed, because that port now belongs to
    // leaf.
    EXPECT_EQ(root.GetInput(0), &leaf);
    Walk(&second, true);
    // This walk empties gVisited first, so the comparison covers consumer alone; the walk over
    // second only has to get past its emptied ports.
    Walk(&consumer, false);
    EXPECT_EQ(gVisited, std::vector<Playable*>{&consumer});
}

TEST(PlayableGraph, TheWalkHashesEveryPortButVisitsOnlyWeightedOrPlayingInputs)
{
    Playable root;
    Playable weighted;
    Playable silent;
    ConnectPlayables(&weighted, &root, -1, -1);
    ConnectPlayables(&silent, &root, -1, -1);
    // silent stays connected with weight 0, which keeps it out of the visits but not out of the
    // hash.
    root.SetInputWeight(1, 0.0f);

    const PlayableTraverseContext prepared = Walk(&root, true);
    EXPECT_EQ(gVisited, (std::vector<Playable*>{&root, &weighted}));
    EXPECT_NE(prepared.topologyHash, 0u);
    EXPECT_TRUE(prepared.allNative);

    silent.SetPlayState(0);
    const PlayableTraverseContext paused = Walk(&root, true);
    EXPECT_EQ(gVisited, (std::vector<Playable*>{&root, &weighted}));
    // Pausing a playable leaves the hash alone, so a change of play state does not look like a
    // change of shape.
    EXPECT_EQ(paused.topologyHash, prepared.topologyHash);

    root.DisconnectInput(1);
    EXPECT_NE(Walk(&root, true).topologyHash, prepared.topologyHash);
    root.SetInputConnection(&silent, 1);
    // Putting the same playable back on the same port restores the earlier hash. The value depends
    // on the present connections and not on the edits that led there, and followPlaying does not
    // alter it.
    EXPECT_EQ(Walk(&root, false).topologyHash, prepared.topologyHash);
}

TEST(PlayableGraph, TimeAndPlayStateReachEveryConnectedInput)
{
    RecordingPlayable root;
    RecordingPlayable a;
    RecordingPlayable b;
    ConnectPlayables(&a, &root, -1, -1);
    // An empty port on root checks that time and play state skip it; b sits two levels down and is
    // reached through a.
    ConnectPlayables(nullptr, &root, -1, -1);
    ConnectPlayables(&b, &a, -1, -1);
    root.SetTime(2.5);
    EXPECT_EQ(b.times, std::vector<double>{2.5});
    root.SetPlayState(0);
    EXPECT_EQ(a.GetPlayState(), 0);
    EXPECT_EQ(b.GetPlayState(), 0);
}

TEST(PlayableGraph, UniqueIdsCountFromOneAcrossThreads)
{
    constexpr int kThreads = 8;
    constexpr int kPerThread = 500;
    std::mutex lock;
    std::vector<int32_t> ids;
    RunOnThreads(kThreads, [&](int) {
        // Each thread gathers its ids privately and locks only to merge them, so the lock does not
        // serialise the calls under test.
        std::vector<int32_t> mine;
        for (int i = 0; i < kPerThread; ++i)
            mine.push_back(GenerateUniqueId());
        std::lock_guard<std::mutex> guard(lock);
        ids.insert(ids.end(), mine.begin(), mine.end());
    });
    std::sort(ids.begin(), ids.end());
    // 8 threads times 500 ids make 4000. No duplicates, a smallest id of 1 and a largest of 4000
    // together prove there are no gaps. This needs the counter to be untouched before the test.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(ids.front(), 1);
    EXPECT_EQ(ids.back(), kThreads * kPerThread);
}

TEST(PlayableGraph, AnExhaustedSizeClassDoublesOnceARefill)
{
    PlayableNodePool pool;
    std::vector<PlayableNode*> taken;
    // The pool starts without nodes of this class, so each Acquire creates one and the class
    // counts as run dry.
    for (int i = 0; i < 3; ++i)
        taken.push_back(pool.Acquire(2));
    EXPECT_EQ(pool.GetTotalCount(2), 3);
    EXPECT_EQ(pool.GetInUseCount(2), 3);
    EXPECT_TRUE(pool.NeedsRefill());
    // Refill doubles the class from 3 nodes to 6; the 3 in use are unaffected and the other 3 are
    // spare.
    pool.Refill();
    EXPECT_FALSE(pool.NeedsRefill());
    EXPECT_EQ(pool.GetTotalCount(2), 6);
    EXPECT_EQ(pool.GetInUseCount(2), 3);
    pool.Refill();
    EXPECT_EQ(pool.GetTotalCount(2), 6) << "no class ran dry since";
    // These three come from the spares, so the total stays at 6 with all of them in use.
    for (int i = 0; i < 3; ++i)
        taken.push_back(pool.Acquire(2));
    EXPECT_EQ(pool.GetTotalCount(2), 6);
    EXPECT_EQ(taken.back()->inputs.capacity(), 16u);
    for (PlayableNode* node : taken)
        pool.Release(node);
    EXPECT_EQ(pool.GetInUseCount(2), 0);
}
