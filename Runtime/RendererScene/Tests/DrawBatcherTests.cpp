/*
 * Checks how draws are gathered into runs and in what form they reach the renderers. Renderers,
 * device and node callbacks all append text to one shared event list, so a test can compare the
 * order of events across them. Batchable draws wait until something ends the run; a run of one is
 * then drawn directly, and a longer one goes to its first entry as a batch. The same rules are
 * tested for renderers and for nodes of a queue, along with shader properties that must arrive
 * before the next object.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/RendererScene/VisibleNode.h"
#include "Runtime/RendererScene/DrawBatcher.h"
#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/RendererScene/Tests/FakeRenderer.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/ShaderProperties/TexturePropertyValues.h"

namespace
{
// Everything that reaches the screen, in order: "draw <id>:<submesh>" for a direct draw (with
// the world matrix's x translation the device had then), "batch <id> x<count>" for a hand-over.
std::vector<std::string> gEvents;

class BatchingRenderer : public FakeRenderer
{
public:
    explicit BatchingRenderer(int id, uint8_t type = kRendererMesh) : FakeRenderer(id, type) { canBatch = true; }

    void Render(int32_t subsetIndex, const VertexInputBindings& bindings) override
    {
        FakeRenderer::Render(subsetIndex, bindings);
        // Read from the device at the moment of the draw, so the logged number proves that the
        // node's matrix was loaded before Render was called.
        const float x = GetGfxDevice()->GetWorldMatrix().Get(0, 3);
        gEvents.push_back("draw " + std::to_string(id) + ":" + std::to_string(subsetIndex) + " @" +
                          std::to_string(int(x)));
    }
    void RenderBatch(const BatchHandOver& batch, const VertexInputBindings& bindings) override
    {
        (void)bindings;
        std::string event = "batch " + std::to_string(id) + " x" + std::to_string(batch.count) + " [";
        // The downcast holds because the tests put nothing but BatchingRenderer objects into
        // renderer runs; another renderer class would be read through the wrong type here.
        for (uint32_t i = 0; i < batch.count; ++i)
            event += std::to_string(static_cast<const BatchingRenderer*>(batch.first[i].renderer)->id) + ":" +
                     std::to_string(batch.first[i].subMeshIndex) + (i + 1 < batch.count ? " " : "]");
        gEvents.push_back(event);
        lastDynamicFlag = batch.dynamicBatching;
    }
    // Starts at a value that is neither 0 nor 1, so a flag of 0 that was handed over differs from
    // no hand-over at all.
    uint8_t lastDynamicFlag = 0xFF;
};

// Makes itself the current device for its lifetime, because the renderers look the device up
// through GetGfxDevice(). Two must not overlap: destroying either one sets the current device to
// null.
class RecordingDevice : public RecordingGfxDevice
{
public:
    RecordingDevice() { SetGfxDevice(this); }
    ~RecordingDevice() override { SetGfxDevice(nullptr); }
    // Logs the number of properties, not their values; that is enough to see when they are sent
    // and that they are not sent twice.
    void SetShaderPropertiesCopied(const ShaderPropertySheet& properties) override
    {
        gEvents.push_back("properties " + std::to_string(properties.GetPropertyCount()));
    }
};

// x doubles as a tag: it is the number after the @ in a logged draw.
VisibleNode NodeAt(float x, int32_t transformType = 0)
{
    VisibleNode node;
    node.transformInfo.worldMatrix.SetTranslate(Vector3f(x, 0, 0));
    node.transformInfo.transformType = transformType;
    return node;
}

class DrawBatcherTest : public testing::Test
{
protected:
    // The event list is global and outlives each test, so events of an earlier test are dropped
    // first.
    DrawBatcherTest() { gEvents.clear(); }

    RecordingDevice device;
    // Declared after the device it is given, and so destroyed before it. The null stands for no
    // build settings.
    DrawBatcher batcher{device, nullptr};
    // Neither pass is filled in; the tests need just two that are distinct.
    VertexInputBindings passA;
    VertexInputBindings passB;
    BatchingRenderer mesh1{1};
    BatchingRenderer mesh2{2};
    BatchingRenderer mesh3{3};
    // Another renderer type, used to end a run by a change of kind.
    BatchingRenderer sprite4{4, kRendererSprite};
    BatchingRenderer sprite5{5, kRendererSprite};
};
}  // namespace

TEST_F(DrawBatcherTest, ALoneBatchableDrawIsDrawnDirectlyWithItsNodesMatrix)
{
    // Add on its own draws nothing, even for a single object. The flush then logs id 1, submesh 2
    // and the node's x of 7.
    batcher.Add(mesh1, NodeAt(7), 2, &passA);
    EXPECT_TRUE(gEvents.empty());
    batcher.Flush();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"draw 1:2 @7"}));
    batcher.Flush();  // an empty run draws nothing
    EXPECT_EQ(gEvents.size(), 1u);
}

TEST_F(DrawBatcherTest, RunsEndAtAnyChangeOfPassKindOrBatchingPermission)
{
    struct Step
    {
        BatchingRenderer* renderer;
        const VertexInputBindings* pass;
        uint32_t passFlags;
    };
    // Has the same type as mesh1, so the last two steps, which also share a pass, differ only in
    // whether the renderer can batch.
    BatchingRenderer unbatchable(6);
    unbatchable.canBatch = false;
    const std::vector<Step> steps = {
        {&mesh1, &passA, kPassCanBatch},  {&mesh2, &passA, kPassCanBatch}, {&mesh3, &passA, kPassCanBatch},
        // a pass without the batching flag ends the run although the kind is unchanged
        {&mesh1, &passA, 0},
        {&mesh2, &passA, kPassCanBatch}, {&mesh3, &passA, kPassCanBatch},
        // another kind with the same pass
        {&sprite4, &passA, kPassCanBatch}, {&sprite5, &passA, kPassCanBatch},
        // another pass with the same kind
        {&sprite4, &passB, kPassCanBatch},
        // a renderer that does not batch
        {&unbatchable, &passB, kPassCanBatch},
        {&mesh1, &passB, kPassCanBatch},
    };
    // The step number becomes the node's x, so "@3" in the expected events points back to step 3.
    for (size_t i = 0; i < steps.size(); ++i)
        batcher.Add(*steps[i].renderer, NodeAt(float(i)), 0, steps[i].pass, steps[i].passFlags);
    batcher.Flush();
    // Eleven steps give seven events: steps 0 to 2, 4 and 5, and 6 and 7 form batches, and the
    // other four stand alone. The last mesh finds no run to join, since the step before it could
    // not batch.
    EXPECT_EQ(gEvents, (std::vector<std::string>{
                           "batch 1 x3 [1:0 2:0 3:0]",
                           "draw 1:0 @3",
                           "batch 2 x2 [2:0 3:0]",
                           "batch 4 x2 [4:0 5:0]",
                           "draw 4:0 @8",
                           "draw 6:0 @9",
                           "draw 1:0 @10",
                       }));
}

TEST_F(DrawBatcherTest, DirectDrawsLeaveTheOpenRunOpen)
{
    batcher.Add(mesh1, NodeAt(1), 0, &passA);
    batcher.Add(mesh2, NodeAt(2), 1, &passA);
    // Goes out at once, ahead of the two draws already waiting and despite its different pass.
    // Call order is therefore not draw order when the two kinds of call are mixed.
    batcher.DrawDirect(mesh3, NodeAt(3), 4, &passB);
    batcher.Add(mesh3, NodeAt(3), 5, &passA);
    batcher.Flush();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"draw 3:4 @3", "batch 1 x3 [1:0 2:1 3:5]"}));
    // The hand-over carries the build's dynamic batching flag; without build settings, none.
    EXPECT_EQ(mesh1.lastDynamicFlag, 0);
}

TEST_F(DrawBatcherTest, ANullPassDrawsNothing)
{
    batcher.Add(mesh1, NodeAt(1), 0, &passA);
    // The batcher has to stop a null pass itself, because renderers receive the bindings by
    // reference. The draw queued before it still comes out.
    batcher.Add(mesh2, NodeAt(2), 0, nullptr);
    batcher.DrawDirect(mesh2, NodeAt(2), 0, nullptr);
    batcher.Flush();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"draw 1:0 @1"}));
}

TEST_F(DrawBatcherTest, PendingPropertiesReachTheDeviceBeforeTheNextObjectAndOnlyOnce)
{
    // The value waits in the batcher's sheet until an object is drawn. Sending it empties the
    // sheet, which is why the second draw has no properties event before it.
    batcher.GetProperties().SetFloat(FastPropertyName("_BatcherTestValue"), 1.0f, false);
    batcher.DrawDirect(mesh1, NodeAt(1), 0, &passA);
    batcher.DrawDirect(mesh2, NodeAt(2), 0, &passA);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"properties 1", "draw 1:0 @1", "draw 2:0 @2"}));
    EXPECT_EQ(batcher.GetProperties().GetPropertyCount(), 0);
}

TEST_F(DrawBatcherTest, BuiltinValuesReachTheDeviceAtOnceAndWithTheNextDraw)
{
    int row = -1;
    ASSERT_TRUE(IsBuiltinVectorParam("orvex_SHAr", &row));
    batcher.SetVector(FastPropertyName("orvex_SHAr"), Vector4f(1, 2, 3, 4));
    // Passes applied from now on read the built-in value; the pass already applied gets it with
    // the next draw's properties.
    EXPECT_EQ(device.GetBuiltinParamValues().GetVector(row), Vector4f(1, 2, 3, 4));
    // The built-in value is kept in the sheet as well as written to the device. The plain vector
    // and the texture then bring the count to 3.
    EXPECT_EQ(batcher.GetProperties().GetPropertyCount(), 1);
    batcher.SetVector(FastPropertyName("_NotBuiltin"), Vector4f(5, 6, 7, 8));
    batcher.SetTexture(FastPropertyName("orvex_SpecCube1"), 21, kTexDimCUBE);
    EXPECT_EQ(batcher.GetProperties().GetPropertyCount(), 3);
    int texRow = -1;
    ASSERT_TRUE(IsBuiltinTexParam("orvex_SpecCube1", &texRow));
    EXPECT_EQ(device.GetBuiltinParamValues().GetTexEnv(texRow).textureID, 21);
    EXPECT_EQ(device.GetBuiltinParamValues().GetTexEnv(texRow).dimension, kTexDimCUBE);
    // The run is still open and no draw has been logged, yet the properties are already out:
    // adding an object sends them, not the later flush.
    batcher.Add(mesh1, NodeAt(1), 0, &passA);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"properties 3"}));
}

namespace
{
// Node draws and hand-overs, recorded as "node <index>:<submesh>" and "nodes <i,j,...> flags <f,...>".
void RecordNodeDraw(const RenderNodeQueue&, uint32_t nodeIndex, const VertexInputBindings&, int32_t subsetIndex)
{
    gEvents.push_back("node " + std::to_string(nodeIndex) + ":" + std::to_string(subsetIndex));
}

void RecordNodeBatch(const RenderNodeQueue&, const MeshBatchList& list, const VertexInputBindings&, bool)
{
    std::string indices;
    std::string flags;
    for (uint32_t i = 0; i < list.count; ++i)
    {
        indices += (i ? "," : "") + std::to_string(list.entries[i].nodeIndex);
        flags += (i ? "," : "") + std::to_string(list.entries[i].flags);
    }
    gEvents.push_back("nodes " + indices + " flags " + flags);
}

RenderNode& AppendNode(RenderNodeQueue& queue, uint32_t rendererType, bool canBatch, BaseRenderer* renderer,
                       bool callbacks, int32_t transformType = 0)
{
    RenderNode& node = *queue.AddNode();
    // Makes each field not set below read as zero or null, including both callbacks when none are
    // wanted. Clearing an object this way is valid only while RenderNode is trivially copyable.
    std::memset(static_cast<void*>(&node), 0, sizeof(node));
    node.worldMatrix.SetIdentity();
    node.rendererType = rendererType;
    node.flags = canBatch ? kRenderNodeCanBatch : 0;
    node.renderer = renderer;
    node.transformType = transformType;
    // A node without callbacks is drawn through its renderer, so such a node needs one to show up
    // in the events.
    if (callbacks)
    {
        node.renderCallback = &RecordNodeDraw;
        node.batchCallback = &RecordNodeBatch;
    }
    return node;
}
}  // namespace

TEST_F(DrawBatcherTest, NodeRunsGoToTheFirstNodesBatchDrawerWithTheirTransformTypes)
{
    // Nodes 0 to 2 differ in transform type alone. That does not split the run; the types travel
    // along as the flags 0, 4 and 2.
    RenderNodeQueue queue;
    AppendNode(queue, kRendererMesh, true, nullptr, true, 0);
    AppendNode(queue, kRendererMesh, true, nullptr, true, 4);  // mirrored
    AppendNode(queue, kRendererMesh, true, nullptr, true, 2);
    AppendNode(queue, kRendererMesh, false, nullptr, true);
    AppendNode(queue, kRendererMesh, true, &mesh1, false);  // no callbacks: its renderer draws
    AppendNode(queue, kRendererSprite, true, nullptr, true);

    batcher.AddCustom(0, 0, &passA);  // nothing happens without a queue
    EXPECT_TRUE(gEvents.empty());
    batcher.SetNodeQueue(&queue);
    batcher.AddCustom(0, 0, &passA);
    batcher.AddCustom(1, 0, &passA);
    batcher.AddCustom(2, 0, &passA);
    // Node 3 may not batch, so it ends the run of the first three and is then drawn by itself.
    batcher.AddCustom(3, 1, &passA);
    // Node 4 can batch and waits until the sprite node ends its run. Its renderer then draws
    // submesh 2 with the node's identity matrix, hence "@0".
    batcher.AddCustom(4, 2, &passA);
    batcher.AddCustom(5, 3, &passA);
    batcher.AddCustom(99, 0, &passA);  // past the queue: ignored, the run stays open
    // Drawn at once, so it is logged before node 5, which is still waiting for the flush.
    batcher.DrawCustom(2, 7, &passA);
    batcher.Flush();
    EXPECT_EQ(gEvents, (std::vector<std::string>{
                           "nodes 0,1,2 flags 0,4,2",
                           "node 3:1",
                           "draw 1:2 @0",
                           "node 2:7",
                           "node 5:3",
                       }));
}

TEST_F(DrawBatcherTest, ChangingTheQueueDrawsTheRunOfTheOldOne)
{
    RenderNodeQueue first;
    AppendNode(first, kRendererMesh, true, nullptr, true);
    AppendNode(first, kRendererMesh, true, nullptr, true);
    RenderNodeQueue second;
    AppendNode(second, kRendererMesh, true, nullptr, true);
    batcher.SetNodeQueue(&first);
    batcher.AddCustom(0, 0, &passA);
    batcher.AddCustom(1, 0, &passA);
    // Waiting nodes are known by their index, and index 1 does not exist in the second queue. The
    // run must be drawn while the first queue is still set.
    batcher.SetNodeQueue(&second);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"nodes 0,1 flags 0,0"}));
    EXPECT_FALSE(batcher.HasPendingDraws());
}

TEST_F(DrawBatcherTest, NodeAndRendererDrawsNeverShareARun)
{
    RenderNodeQueue queue;
    // These nodes carry both a renderer and callbacks. The callbacks take precedence, so mesh2 and
    // mesh3 log nothing.
    AppendNode(queue, kRendererMesh, true, &mesh2, true);
    AppendNode(queue, kRendererMesh, true, &mesh3, true);
    batcher.SetNodeQueue(&queue);
    batcher.Add(mesh1, NodeAt(1), 0, &passA);
    // Type and pass match the waiting mesh1 draw, so what splits the run here is the way the draw
    // was submitted.
    batcher.AddCustom(0, 0, &passA);
    batcher.AddCustom(1, 0, &passA);
    batcher.Flush();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"draw 1:0 @1", "nodes 0,1 flags 0,0"}));
}

TEST(DrawBatcherHelpers, LODFadeSetsTheDeviceFadeAndOneKeywordBySign)
{
    struct Case
    {
        float fade;
        float deviceFade;
        bool percentage;
        bool crossfade;
    };
    // The sign picks the keyword and the magnitude goes to the device: -0.3 turns on percentage
    // with 0.3, 0.6 turns on crossfade, and 0 leaves both off.
    const Case kCases[] = {
        {0.0f, 0.0f, false, false},
        {-0.3f, 0.3f, true, false},
        {0.6f, 0.6f, false, true},
    };
    RecordingGfxDevice device;
    int row = -1;
    ASSERT_TRUE(IsBuiltinVectorParam("orvex_LODFade", &row));
    for (const Case& c : kCases)
    {
        PassGlobals context;
        // Both fade keywords start enabled, so the check also covers switching off the one that
        // does not apply. The fog keyword must come through untouched.
        context.keywords.Enable(kKeywordLODFadePercentage);
        context.keywords.Enable(kKeywordLODFadeCrossfade);
        context.keywords.Enable(kKeywordFogLinear);
        SetLODFade(device, context, c.fade);
        EXPECT_FLOAT_EQ(device.GetBuiltinParamValues().GetVector(row).x, c.deviceFade) << c.fade;
        EXPECT_EQ(context.keywords.IsEnabled(kKeywordLODFadePercentage), c.percentage) << c.fade;
        EXPECT_EQ(context.keywords.IsEnabled(kKeywordLODFadeCrossfade), c.crossfade) << c.fade;
        EXPECT_TRUE(context.keywords.IsEnabled(kKeywordFogLinear)) << "other keywords stay";
    }
}

TEST(DrawBatcherHelpers, MirrorSignIsTheWOfTheWorldTransformParams)
{
    RecordingGfxDevice device;
    int row = -1;
    ASSERT_TRUE(IsBuiltinVectorParam("orvex_WorldTransformParams", &row));
    // 5, 6 and 7 mark the components that must survive. 8 is neither 1 nor -1, so the check on w
    // passes only if it was really written.
    device.GetBuiltinParamValues().SetVector(row, Vector4f(5, 6, 7, 8));
    SetMirrorSign(device, true);
    EXPECT_EQ(device.GetBuiltinParamValues().GetVector(row), Vector4f(5, 6, 7, -1));
    SetMirrorSign(device, false);
    EXPECT_EQ(device.GetBuiltinParamValues().GetVector(row), Vector4f(5, 6, 7, 1));
}
