/*
 * Checks blend weights, first from the separate 1D, directional, cartesian and direct methods and
 * then from whole trees run through EvaluateBlendTree. The fixture builds tree constants in a blob
 * and parameter values on a heap, and Evaluate hands both to the evaluation with a list of clips.
 * Output and workspace are created on the first evaluation and reused by the later ones of the
 * same test, so anything left over from an earlier tree would show up in the next result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/AnimationStateMachines/BlendTrees/BlendTreeEvaluation.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationClipDouble.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationTestSupport.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"

using namespace kinetra;
using namespace kinetra::animation;

namespace
{
// Owns whatever a test builds: constants live in the blob, while values, output and workspace come
// from the heap and are released in the destructor.
class BlendTreeTest : public testing::Test
{
protected:
    // Tests that only call the weight functions never create values, output or workspace, so the
    // destroy calls receive null pointers there.
    ~BlendTreeTest() override
    {
        for (Object* object : objects)
            DeleteObject(object);
        DestroyValueArray(values, heap);
        DestroyBlendTreeOutput(output, heap);
        DestroyBlendTreeWorkspace(workspace, heap);
    }
    // Fills the child positions only. A method that needs magnitudes, pair tables or neighbour
    // lists has them added by its test.
    Blend2dDataConstant* Positions(std::initializer_list<Vector2f> positions)
    {
        Blend2dDataConstant* data = blob.New<Blend2dDataConstant>();
        blob.Fill(data->m_ChildPositionArray, positions);
        return data;
    }
    // The node array must already have been resized to hold the index; the node itself belongs to
    // the blob.
    BlendTreeNodeConstant* Node(BlendTreeConstant& tree, uint32_t index)
    {
        BlendTreeNodeConstant* node = blob.New<BlendTreeNodeConstant>();
        tree.m_NodeArray[index].Set(node);
        return node;
    }
    // Parameters 1 and 2 (floats) with the given values.
    BlendTreeInput Parameters(float first, float second)
    {
        constant = blob.Parameters({{1, kFloatType}, {2, kFloatType}});
        // Loops call this once per case, so the values of the previous case are released before
        // new ones take their place.
        DestroyValueArray(values, heap);
        values = CreateValueArray(constant, heap);
        // Float values lie in the order the parameters were declared: slot 0 belongs to ID 1 and
        // slot 1 to ID 2.
        values->m_FloatValues[0] = first;
        values->m_FloatValues[1] = second;
        return BlendTreeInput{constant, values};
    }
    void Evaluate(const BlendTreeConstant& tree, const BlendTreeInput& input, const ClipList& clips)
    {
        // Created once and kept, so a pointer to the leaves taken after one evaluation can be read
        // again after the next, as the leaf list test does.
        if (output == nullptr)
        {
            output = CreateBlendTreeOutput(8, heap);
            workspace = CreateBlendTreeWorkspace(8, heap);
        }
        EvaluateBlendTree(tree, input, *output, *workspace, clips);
    }
    TestAnimationClip* Clip(float length)
    {
        auto* clip = static_cast<TestAnimationClip*>(
            Object::Produce(TestAnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        clip->length = length;
        // Handed to the fixture, which deletes it after the test.
        objects.push_back(clip);
        return clip;
    }

    TestBlob blob;
    memory::KinetraAllocator heap{kMemAnimation};
    ScopedRecordingServices recording;
    ValueArrayConstant* constant = nullptr;
    ValueArray* values = nullptr;
    BlendTreeOutput* output = nullptr;
    BlendTreeWorkspace* workspace = nullptr;
    std::vector<Object*> objects;
};

// Compares as many entries as are expected and ignores the rest, so a buffer of four can be
// checked against three weights.
void ExpectWeights(const float* actual, std::initializer_list<float> expected, const char* what)
{
    uint32_t i = 0;
    for (float weight : expected)
    {
        EXPECT_NEAR(actual[i], weight, 1e-5f) << what << " child " << i;
        ++i;
    }
}
}  // namespace

TEST_F(BlendTreeTest, OneDimensionalWeightsFollowTheThresholds)
{
    struct Case
    {
        std::initializer_list<float> thresholds;
        float x;
        std::initializer_list<float> expected;
    };
    // A value between two thresholds is split linearly: 0.25 between 0 and 1 gives 0.75 and 0.25.
    // Values outside the range put everything on the end child. Two equal thresholds both get 1,
    // so the weights add up to 2 there and are not normalised.
    const Case kCases[] = {
        {{0.0f, 1.0f}, 0.25f, {0.75f, 0.25f}},
        {{0.0f, 1.0f}, -3.0f, {1.0f, 0.0f}},
        {{0.0f, 1.0f}, 7.0f, {0.0f, 1.0f}},
        {{0.5f, 0.5f}, 0.5f, {1.0f, 1.0f}},
        {{0.0f, 1.0f, 2.0f}, 1.5f, {0.0f, 0.5f, 0.5f}},
    };
    for (const Case& c : kCases)
    {
        Blend1dDataConstant data;
        blob.Fill(data.m_ChildThresholdArray, c.thresholds);
        // Pre-filled with -1 so that a weight left unwritten fails the comparison.
        float weights[3] = {-1, -1, -1};
        GetBlend1dWeights(data, weights, c.x);
        ExpectWeights(weights, c.expected, "1D");
    }
}

TEST_F(BlendTreeTest, SimpleDirectionalWeightsTheTwoNearestDirectionsAndTheCentre)
{
    float weights[4];
    GetBlend2dSimpleDirectionalWeights(*Positions({{1, 0}, {0, 1}, {0, -1}}), weights, 1.0f, 0.0f);
    ExpectWeights(weights, {1.0f, 0.0f, 0.0f}, "on a child");
    // The sample lies halfway between child 0 and the child at the origin, so the half that
    // direction 0 does not take goes to the centre.
    GetBlend2dSimpleDirectionalWeights(*Positions({{1, 0}, {0, 1}, {0, -1}, {0, 0}}), weights, 0.5f, 0.0f);
    ExpectWeights(weights, {0.5f, 0.0f, 0.0f, 0.5f}, "halfway to the centre");
    // At the origin no direction is nearer than another, and without a centre child the three
    // share equally.
    GetBlend2dSimpleDirectionalWeights(*Positions({{1, 0}, {0, 1}, {0, -1}}), weights, 0.0f, 0.0f);
    ExpectWeights(weights, {1.0f / 3, 1.0f / 3, 1.0f / 3}, "origin without a centre");
    // Two children at the origin leave no single centre, and the expected answer is zero for all,
    // not a division among the rest.
    GetBlend2dSimpleDirectionalWeights(*Positions({{0, 0}, {0, 0}, {1, 0}}), weights, 0.5f, 0.5f);
    ExpectWeights(weights, {0.0f, 0.0f, 0.0f}, "two centres");
}

TEST_F(BlendTreeTest, FreeformCartesianWeightsThatSumToZeroShareEqually)
{
    Blend2dDataConstant* data = Positions({{0, 0}, {1, 0}});
    blob.Fill(data->m_ChildMagnitudeArray, {0.0f, 1.0f});
    // The pair tables are flat and hold one entry per ordered pair, 2 x 2 = 4. Entries 0 and 3
    // pair a child with itself and are zero, while 1 and 2 are opposite vectors.
    blob.Fill(data->m_ChildPairVectorArray, {Vector2f(0, 0), Vector2f(-1, 0), Vector2f(1, 0), Vector2f(0, 0)});
    blob.Fill(data->m_ChildPairAvgMagInvArray, {0.0f, 100.0f, 100.0f, 0.0f});
    ResizeBlobArray(data->m_ChildNeighborListArray, blob.allocator, 2);
    // Each child names the other as its only neighbour.
    blob.Fill(data->m_ChildNeighborListArray[0].m_NeighborArray, {1u});
    blob.Fill(data->m_ChildNeighborListArray[1].m_NeighborArray, {0u});
    float weights[2];
    Vector2f scratch[2];
    GetBlend2dFreeformCartesianWeights(*data, weights, scratch, 0.0f, 0.0f);
    ExpectWeights(weights, {1.0f, 0.0f}, "on the first child");
    // With the pair factors this large, a sample between the children leaves neither with a
    // positive weight. The total is then zero and cannot be divided by, so each gets 1/2.
    GetBlend2dFreeformCartesianWeights(*data, weights, scratch, 0.5f, 5.0f);
    ExpectWeights(weights, {0.5f, 0.5f}, "no positive weight");
    // Pair tables that do not cover every pair give no weights.
    data->m_ChildPairVectorArray.count = 3;
    // Three entries are fewer than the four needed for two children. The weights still reading -1
    // shows that nothing was written, not even zeros.
    weights[0] = weights[1] = -1.0f;
    GetBlend2dFreeformCartesianWeights(*data, weights, scratch, 0.0f, 0.0f);
    ExpectWeights(weights, {-1.0f, -1.0f}, "short tables");
}

TEST_F(BlendTreeTest, DirectWeightsClampEachChildAndNormaliseByTheRawTotal)
{
    struct Case
    {
        float first;
        float second;
        bool normalised;
        std::initializer_list<float> expected;
    };
    // The total is taken before clamping: 0.8 and 0.6 are divided by 1.4, and 1.5 and -0.4 by 1.1,
    // giving 1.363636 and a negative share that becomes 0. A weight is thus held at zero from
    // below but may exceed 1.
    const Case kCases[] = {
        {0.8f, 0.6f, true, {0.571429f, 0.428571f}},
        {0.8f, 0.6f, false, {0.8f, 0.6f}},
        {1.5f, -0.4f, true, {1.363636f, 0.0f}},
    };
    for (const Case& c : kCases)
    {
        BlendTreeConstant tree;
        ResizeBlobArray(tree.m_NodeArray, blob.allocator, 3);
        BlendTreeNodeConstant* root = Node(tree, 0);
        root->m_BlendType = kBlendDirect;
        blob.Fill(root->m_ChildIndices, {1u, 2u});
        root->m_BlendDirectData.Set(blob.New<BlendDirectDataConstant>());
        blob.Fill(root->m_BlendDirectData->m_ChildBlendEventIDArray, {1u, 2u});
        root->m_BlendDirectData->m_NormalizedBlendValues = c.normalised;
        Node(tree, 1)->m_ClipID = 0;
        Node(tree, 2)->m_ClipID = 1;
        // Only weights and clip IDs are checked, so an empty clip list is enough.
        Evaluate(tree, Parameters(c.first, c.second), ClipList{});
        const BlendTreeNodeOutput* leaves = output->m_OutputBlendArray.Get();
        EXPECT_NEAR(leaves[0].m_Weight, *c.expected.begin(), 1e-5f) << c.first;
        // The output is reused between cases, so the -1 in the last one also shows that the second
        // leaf listed by the earlier cases has been cleared.
        if (*(c.expected.begin() + 1) > 0.0f)
            EXPECT_NEAR(leaves[1].m_Weight, *(c.expected.begin() + 1), 1e-5f) << c.first;
        else
            EXPECT_EQ(leaves[1].m_ClipID, -1) << "a weightless leaf is left out";
    }
}

TEST_F(BlendTreeTest, ATreeListsItsWeightedLeavesWithPlayableIndicesAndAWeightedDuration)
{
    // Root 1D over leaf A and a direct node over leaves B and C.
    BlendTreeConstant tree;
    // Node 0 is the root, 1 is leaf A, 2 the direct node, and 3 and 4 are its leaves B and C.
    ResizeBlobArray(tree.m_NodeArray, blob.allocator, 5);
    BlendTreeNodeConstant* root = Node(tree, 0);
    root->m_BlendEventID = 1;
    blob.Fill(root->m_ChildIndices, {1u, 2u});
    root->m_Blend1dData.Set(blob.New<Blend1dDataConstant>());
    blob.Fill(root->m_Blend1dData->m_ChildThresholdArray, {0.0f, 1.0f});
    BlendTreeNodeConstant* a = Node(tree, 1);
    a->m_ClipID = 0;
    a->m_Duration = 1.0f;
    a->m_CycleOffset = 0.1f;
    a->m_Mirror = true;
    BlendTreeNodeConstant* direct = Node(tree, 2);
    direct->m_BlendType = kBlendDirect;
    blob.Fill(direct->m_ChildIndices, {3u, 4u});
    direct->m_BlendDirectData.Set(blob.New<BlendDirectDataConstant>());
    blob.Fill(direct->m_BlendDirectData->m_ChildBlendEventIDArray, {3u, 4u});
    direct->m_BlendDirectData->m_NormalizedBlendValues = true;
    Node(tree, 3)->m_ClipID = 1;
    tree.m_NodeArray[3]->m_Duration = 2.0f;
    Node(tree, 4)->m_ClipID = 0;

    // Three parameters are needed, so the values are made by hand. They are still null at this
    // point, and the destructor releases them.
    constant = blob.Parameters({{1, kFloatType}, {3, kFloatType}, {4, kFloatType}});
    values = CreateValueArray(constant, heap);
    // The root's 0.25 gives A 0.75 and the direct node 0.25. That quarter is split 0.8 / 1.4 to
    // 0.6 / 1.4, hence 0.142857 for B and 0.107143 for C.
    values->m_FloatValues[0] = 0.25f;
    values->m_FloatValues[1] = 0.8f;
    values->m_FloatValues[2] = 0.6f;
    Object* clips[] = {Clip(2.0f), Clip(3.0f)};
    Evaluate(tree, BlendTreeInput{constant, values}, ClipList{clips, 2});

    struct Expected
    {
        float weight;
        int32_t clip;
        float timeScale;
        bool mirror;
        float cycleOffset;
        uint32_t playable;
    };
    // The time scale is the inverse of the node's m_Duration, 0.5 for B's 2. The playable index
    // counts the leaves in tree order, so A and C get separate ones although both play clip 0.
    const Expected kLeaves[] = {{0.75f, 0, 1.0f, true, 0.1f, 0},
                                {0.142857f, 1, 0.5f, false, 0.0f, 1},
                                {0.107143f, 0, 1.0f, false, 0.0f, 2}};
    const BlendTreeNodeOutput* leaves = output->m_OutputBlendArray.Get();
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(leaves[i].m_Weight, kLeaves[i].weight, 1e-5f) << i;
        EXPECT_EQ(leaves[i].m_ClipID, kLeaves[i].clip) << i;
        EXPECT_EQ(leaves[i].m_TimeScale, kLeaves[i].timeScale) << i;
        EXPECT_EQ(leaves[i].m_Mirror, kLeaves[i].mirror) << i;
        EXPECT_FLOAT_EQ(leaves[i].m_CycleOffset, kLeaves[i].cycleOffset) << i;
        EXPECT_EQ(leaves[i].m_PlayableIndex, kLeaves[i].playable) << i;
    }
    // A clip ID of -1 marks the first entry after the last weighted leaf.
    EXPECT_EQ(leaves[3].m_ClipID, -1);
    // Weight x clip length x node duration: A gives 0.75 * 2 * 1 = 1.5 and B 0.142857 * 3 * 2 =
    // 0.857143. These already make 2.357143, so C, whose m_Duration is left as created, adds
    // nothing.
    EXPECT_NEAR(output->m_Duration, 2.357143f, 1e-5f);

    // A parameter that is not found zeroes the root's children: nothing plays, duration 1.
    root->m_BlendEventID = 99;
    Evaluate(tree, BlendTreeInput{constant, values}, ClipList{clips, 2});
    // The leaves pointer still refers to the same output, now rewritten by the second evaluation.
    EXPECT_EQ(leaves[0].m_ClipID, -1);
    EXPECT_EQ(output->m_Duration, 1.0f);
}

TEST_F(BlendTreeTest, LightLeavesStretchTheDurationToAFullWeight)
{
    BlendTreeConstant tree;
    ResizeBlobArray(tree.m_NodeArray, blob.allocator, 3);
    BlendTreeNodeConstant* root = Node(tree, 0);
    root->m_BlendType = kBlendDirect;
    blob.Fill(root->m_ChildIndices, {1u, 2u});
    root->m_BlendDirectData.Set(blob.New<BlendDirectDataConstant>());
    blob.Fill(root->m_BlendDirectData->m_ChildBlendEventIDArray, {1u, 2u});
    for (uint32_t i = 1; i <= 2; ++i)
    {
        Node(tree, i)->m_ClipID = 0;
        tree.m_NodeArray[i]->m_Duration = 1.0f;
    }
    Object* clips[] = {Clip(2.0f)};
    Evaluate(tree, Parameters(0.25f, 0.25f), ClipList{clips, 1});
    // Each leaf adds 0.25 * 2 = 0.5. The sum of 1 is divided by the total weight of 0.5, which
    // gives back the clip's length of 2.
    EXPECT_FLOAT_EQ(output->m_Duration, 2.0f);
    BlendTreeConstant empty;
    Evaluate(empty, Parameters(0, 0), ClipList{});
    // A tree without nodes falls back to a duration of 1 and does not keep the 2 from the
    // evaluation before.
    EXPECT_EQ(output->m_Duration, 1.0f);
}
