/*
 * Checks sprite renderers without a GPU: a recording device logs chunk and draw calls as strings
 * and keeps the vertex and index bytes written to its dynamic buffer. Tests build renderers
 * through the fixture, clear the log, then call Render for one sprite or DrawBatch for queued
 * render nodes, and compare calls, bytes and positions. Reference counts on the sprites' shared
 * render data show whether a draw gave back what it held. Further tests cover bounds, colour
 * conversion, material properties, stored fields and the animation binding.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/CoreServices/Modules/IAnimation.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/MeshesRenderers/SpriteRendererAnimationBinding.h"
#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"
#include "Runtime/MeshesRenderers/Tests/SpriteTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The offset is in bytes and the count in floats. Copying avoids reading floats through a byte
// pointer that may not be aligned for them; the caller must keep the range inside the buffer, as
// nothing here checks it.
std::vector<float> FloatsAt(const std::vector<uint8_t>& bytes, size_t offset, size_t count)
{
    std::vector<float> values(count);
    std::memcpy(values.data(), bytes.data() + offset, count * sizeof(float));
    return values;
}

// Bit n of the mask binds channel n. The strides below show how the bits are used: positions take
// 12 bytes, normals 12, colours 4 and texture coordinates 8, so the mask 0x01 | 0x02 | 0x04 | 0x08
// gives 36 bytes a vertex and leaving out 0x02 gives 24.
VertexInputBindings PassReading(uint32_t channels)
{
    VertexInputBindings bindings;
    for (int channel = 0; channel < 8; ++channel)
        if ((channels & (1u << channel)) != 0)
            bindings.Bind(channel, -1);
    return bindings;
}

// Shared by all tests in the process. TearDown removes the query but does not reset this flag, so
// a test that sets it must clear it again.
bool gLinear = false;
bool LinearQuery(int& colorSpace)
{
    colorSpace = gLinear ? 1 : 0;
    return true;
}

// A device that may say it draws on another thread: a batch then copies what its jobs read,
// since they may run after the batch has returned.
class BatchRecordingDevice : public RecordingGfxDevice
{
public:
    bool DrawsOnAnotherThread() const override { return drawsOnAnotherThread; }
    bool drawsOnAnotherThread = false;
};

// Owns the device and everything the tests create. The device is made current before a renderer
// exists and stays so until the objects and the scheduler are gone.
class SpriteRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        CreateDefaultJobScheduler();
    }
    void TearDown() override
    {
        // Renderers are destroyed before the sprites, textures and materials in m_Objects that
        // they refer to.
        for (GameObject* object : m_GameObjects)
            DestroyObjectImmediate(object, true);
        for (Object* object : m_Objects)
            DestroyTestObject(object);
        DestroyGlobalJobScheduler();
        SetGfxDevice(nullptr);
        SetActiveColorSpaceQuery(nullptr);
    }
    // A null sprite leaves the renderer without one, which several tests use as the case that
    // draws nothing.
    SpriteRenderer* NewRenderer(Sprite* sprite)
    {
        GameObject* object = CreateGameObjectWithHideFlags("Sprite", true, 0, {"Transform"});
        m_GameObjects.push_back(object);
        auto* renderer =
            static_cast<SpriteRenderer*>(ProduceComponent(*object, SpriteRenderer::kClassID, nullptr));
        if (sprite != nullptr)
            renderer->SetSprite(sprite->GetInstanceID());
        return renderer;
    }
    Sprite* NewSprite()
    {
        Sprite* sprite = NewTestSprite();
        m_Objects.push_back(sprite);
        return sprite;
    }
    std::vector<std::string> Calls(const char* prefix) const { return m_Device.CallsStartingWith(prefix); }
    // Asks the device for its dynamic buffer before dereferencing the recording one, so that a
    // test can reach it ahead of the first draw, as the refuseChunks case does.
    RecordingDynamicVBO& VBO()
    {
        m_Device.GetDynamicVBO();
        return *m_Device.GetRecordingVBO();
    }

    BatchRecordingDevice m_Device;
    std::vector<GameObject*> m_GameObjects;
    std::vector<Object*> m_Objects;
};

// Batches read their sprites where they lie for a device drawing on this thread, and from
// copies for one drawing on another: both must write the same.
class SpriteBatchTest : public SpriteRendererTest, public testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        SpriteRendererTest::SetUp();
        // Set once the base fixture has made the device current and before the test body runs, so
        // that the whole batch sees a single mode.
        m_Device.drawsOnAnotherThread = GetParam();
    }
};

INSTANTIATE_TEST_SUITE_P(BothDeviceThreads, SpriteBatchTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "DeviceDrawsElsewhere" : "DeviceDrawsHere";
                         });
}  // namespace

TEST_F(SpriteRendererTest, NewRenderersNeitherCastNorReceiveShadowsNorUseProbes)
{
    SpriteRenderer* renderer = NewRenderer(nullptr);
    EXPECT_EQ(renderer->GetCastShadows(), 0);
    EXPECT_FALSE(renderer->GetReceiveShadows());
    EXPECT_EQ(renderer->GetReflectionProbeUsage(), 0u);
    EXPECT_EQ(renderer->GetUseLightProbes(), 0u);
    EXPECT_EQ(renderer->GetRendererType(), kRendererSprite);
    EXPECT_TRUE(renderer->CanBatch());
    EXPECT_EQ(renderer->GetColor().a, 1.0f);
}

// Local bounds are the sprite's, mirrored with the flips; world bounds are the box of the eight
// transformed corners.
TEST_F(SpriteRendererTest, BoundsFollowTheSpriteTheFlipsAndTheTransform)
{
    // 64 by 32 pixels at 32 pixels per unit is 2 by 1 units, and the offset of 8 pixels is 0.25
    // units. The box is therefore centred at x -0.25 and runs from -1.25 to 0.75; a flip on x
    // mirrors that to -0.75 to 1.25.
    Sprite* sprite = NewSprite();
    sprite->SetRect(Rectf(0, 0, 64, 32));
    sprite->SetPixelsToUnits(32);
    sprite->SetOffset(Vector2f(8, 0));
    SpriteRenderer* renderer = NewRenderer(sprite);
    AABB local = renderer->GetLocalAABB();
    EXPECT_FLOAT_EQ(local.m_Center.x - local.m_Extent.x, -1.25f);
    EXPECT_FLOAT_EQ(local.m_Center.x + local.m_Extent.x, 0.75f);
    renderer->SetFlipX(true);
    local = renderer->GetLocalAABB();
    EXPECT_FLOAT_EQ(local.m_Center.x - local.m_Extent.x, -0.75f);
    EXPECT_FLOAT_EQ(local.m_Center.x + local.m_Extent.x, 1.25f);

    // The flip is still on, so the local centre 0.25 moved by 10 gives 10.25.
    static_cast<Transform*>(renderer->GetGameObject()->GetTransform())->SetPosition(Vector3f(10, 0, 0));
    renderer->MarkTransformChanged();
    const AABB world = renderer->GetWorldAABB();
    EXPECT_FLOAT_EQ(world.m_Center.x, 10.25f);
    EXPECT_FLOAT_EQ(world.m_Extent.z, 0.1f);
    // Counts as non-uniformly scaled, never as mirrored.
    EXPECT_EQ(renderer->GetTransformInfo().transformType & 7, 2);

    // Instance ID 0 means no sprite, and the bounds then collapse to zero size instead of keeping
    // the last sprite's box.
    renderer->SetSprite(0);
    EXPECT_EQ(renderer->GetLocalAABB().m_Extent, Vector3f(0, 0, 0));
}

TEST_F(SpriteRendererTest, OneSpriteIsWrittenInLocalSpaceAndDrawnFromItsChunk)
{
    Sprite* sprite = NewSprite();
    SetQuadMesh(*sprite);
    SpriteRenderer* renderer = NewRenderer(sprite);
    renderer->SetColor(ColorRGBA(1, 0, 0, 1));
    renderer->SetFlipY(true);
    m_Device.ClearCalls();
    renderer->Render(0, PassReading(0x01 | 0x02 | 0x04 | 0x08));
    // The arguments are stride, vertex count and index count: 36 bytes with normals, 4 corners, 6
    // indices. The 15 in DrawChunk is the mask of the four channels written, 1 + 2 + 4 + 8.
    EXPECT_EQ(Calls("GetChunk"), (std::vector<std::string>{"GetChunk(36,4,6,0)"}));
    EXPECT_EQ(Calls("ReleaseChunk"), (std::vector<std::string>{"ReleaseChunk(4,6)"}));
    EXPECT_EQ(Calls("DrawChunk"), (std::vector<std::string>{"DrawChunk(15,0)"}));
    RecordingDynamicVBO& vbo = VBO();
    // Corner (-1, 1) mirrored on y; normal -z of the flipped matrix stays (0, 0, -1).
    EXPECT_EQ(FloatsAt(vbo.vertices, 36, 3), (std::vector<float>{-1, -1, 0}));
    EXPECT_EQ(FloatsAt(vbo.vertices, 36 + 12, 3), (std::vector<float>{0, 0, -1}));
    // The colour follows the 12 bytes of position and 12 of normal, so vertex 1 has it at bytes 60
    // to 63.
    EXPECT_EQ(std::vector<uint8_t>(vbo.vertices.begin() + 36 + 24, vbo.vertices.begin() + 36 + 28),
              (std::vector<uint8_t>{255, 0, 0, 255}));
    // The index order is the mesh's own even though the flip mirrors the winding.
    EXPECT_EQ(vbo.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    // The sprite's mesh is not held after the draw.
    EXPECT_EQ(sprite->GetSharedRenderData()->GetRefCount(), 1);
}

TEST_F(SpriteRendererTest, NothingIsDrawnWithoutADrawableSpriteOrAChunk)
{
    Sprite* empty = NewSprite();
    Sprite* quad = NewSprite();
    SetQuadMesh(*quad);
    // The cast is needed because a braced list in a range-for takes its type from its elements,
    // which must all agree; a bare nullptr would not be a Sprite pointer.
    for (Sprite* sprite : {static_cast<Sprite*>(nullptr), empty})
    {
        m_Device.ClearCalls();
        NewRenderer(sprite)->Render(0, PassReading(0x01));
        EXPECT_TRUE(Calls("GetChunk").empty());
        EXPECT_TRUE(Calls("DrawChunk").empty());
    }
    // A refused chunk is asked for once and then given up: no draw follows, and the reference
    // taken on the mesh is still returned, as the count of 1 shows.
    VBO().refuseChunks = true;
    m_Device.ClearCalls();
    NewRenderer(quad)->Render(0, PassReading(0x01));
    EXPECT_EQ(Calls("GetChunk").size(), 1u);
    EXPECT_TRUE(Calls("DrawChunk").empty());
    EXPECT_EQ(quad->GetSharedRenderData()->GetRefCount(), 1);
}

TEST_F(SpriteRendererTest, ASecondMaterialWarnsAtEveryDrawAndDrawsNothing)
{
    Sprite* sprite = NewSprite();
    SetQuadMesh(*sprite);
    SpriteRenderer* renderer = NewRenderer(sprite);
    renderer->SetMaterialCount(2);
    LogCapture log;
    m_Device.ClearCalls();
    // Four Render calls give two draws, from material index 0, and two warnings, from index 1. The
    // warning must therefore repeat with each draw and not be logged just once.
    for (int draw = 0; draw < 2; ++draw)
    {
        renderer->Render(0, PassReading(0x01));
        renderer->Render(1, PassReading(0x01));
    }
    EXPECT_EQ(Calls("DrawChunk").size(), 2u);
    EXPECT_EQ(log.CountOf("Sprite has more than 1 material attached to its SpriteRenderer. Use Debug Inspector to "
                          "reset the SpriteRenderer's material list."),
              2u);
}

// Linear colour space: 0.5 becomes about 0.214 before packing, byte 55; alpha stays.
TEST_F(SpriteRendererTest, VertexColourIsConvertedToLinearInALinearColourSpace)
{
    SpriteRenderer* renderer = NewRenderer(nullptr);
    // The colour is set before the colour space changes. Both expectations read the same stored
    // value, so the conversion has to happen in GetVertexColor and not in SetColor. Without it,
    // 0.5 x 255 = 127.5 is rounded to 128.
    renderer->SetColor(ColorRGBA(0.5f, 0.5f, 0.5f, 0.5f));
    SetActiveColorSpaceQuery(&LinearQuery);
    gLinear = true;
    EXPECT_EQ(renderer->GetVertexColor(), ColorRGBA32(55, 55, 55, 128));
    gLinear = false;
    EXPECT_EQ(renderer->GetVertexColor(), ColorRGBA32(128, 128, 128, 128));
}

TEST_F(SpriteRendererTest, SpriteTexturesGoToThePropertySheetAndTheAlphaKeywordToTheMaterials)
{
    Texture2D* texture = NewTestTexture(128, 64);
    Texture2D* alpha = NewTestTexture(128, 64);
    m_Objects.push_back(texture);
    m_Objects.push_back(alpha);
    Sprite* plain = NewSprite();
    plain->EditRenderData().texture = PPtr<Texture2D>(texture);
    Sprite* separate = NewSprite();
    separate->EditRenderData().texture = PPtr<Texture2D>(texture);
    separate->EditRenderData().alphaTexture = PPtr<Texture2D>(alpha);

    auto* material = static_cast<Material*>(Object::Produce(21, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(material);
    SpriteRenderer* renderer = NewRenderer(nullptr);
    // The slot must exist and hold the material before the sprite is set, since the keyword goes
    // to the materials the renderer has at that moment.
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material->GetInstanceID(), 0);

    renderer->SetSprite(separate->GetInstanceID());
    EXPECT_NE(material->GetShaderKeywords().find("ETC1_EXTERNAL_ALPHA"), std::string::npos);
    ShaderPropertySheet* sheet = renderer->GetCustomProperties();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->HasProperty(FastPropertyName("_MainTex")));
    EXPECT_TRUE(sheet->HasProperty(FastPropertyName("_AlphaTex")));
    EXPECT_TRUE(sheet->HasProperty(FastPropertyName("_MainTex_TexelSize")));

    // Changing to a sprite without an alpha texture has to take the keyword off again, or the
    // material would keep sampling a separate alpha that this sprite lacks.
    renderer->SetSprite(plain->GetInstanceID());
    EXPECT_EQ(material->GetShaderKeywords().find("ETC1_EXTERNAL_ALPHA"), std::string::npos);
}

namespace
{
// Render nodes of `count` renderers placed one unit apart on x.
struct SpriteNodes
{
    RenderNodeQueue queue{kMemTempAlloc};
    std::vector<uint32_t> indices;
    // Runs when the test body ends, which is before TearDown, so the queue is cleaned up while the
    // renderers behind its nodes still exist.
    ~SpriteNodes() { queue.Cleanup(); }
};
}  // namespace

// 65 quads: 64 sprites fill one job, the 65th starts the second, both in one group drawn once,
// with each sprite transformed into world space and its indices shifted by the vertices before it.
TEST_P(SpriteBatchTest, SixtyFiveQuadsBatchAsTwoJobsOfOneGroup)
{
    Sprite* sprite = NewSprite();
    SetQuadMesh(*sprite, 0.5f);
    SpriteNodes nodes;
    std::vector<SpriteRenderer*> renderers;
    for (int i = 0; i < 65; ++i)
    {
        SpriteRenderer* renderer = NewRenderer(sprite);
        static_cast<Transform*>(renderer->GetGameObject()->GetTransform())->SetPosition(Vector3f(float(i), 0, 0));
        renderer->MarkTransformChanged();
        // Only the sprite that opens the second job is flipped, so a flip leaking to or from its
        // neighbour in the first job would show in the positions below.
        renderer->SetFlipX(i == 64);
        nodes.indices.push_back(uint32_t(renderer->AddAsRenderNode(nodes.queue, 0, 0, -1)));
    }
    m_Device.ClearCalls();
    SpriteRenderer::DrawBatch(nodes.queue, nodes.indices.data(), 65, PassReading(0x01 | 0x04 | 0x08));
    // 65 sprites of 4 vertices and 6 indices make 260 and 390. The stride is 24 because no normals
    // are read, and 13 is the mask 1 + 4 + 8.
    EXPECT_EQ(Calls("GetChunk"), (std::vector<std::string>{"GetChunk(24,260,390,0)"}));
    EXPECT_EQ(Calls("DrawChunk"), (std::vector<std::string>{"DrawChunk(13,1)"}));
    RecordingDynamicVBO& vbo = VBO();
    ASSERT_EQ(vbo.drawnRanges.size(), 1u);
    EXPECT_EQ(vbo.drawnRanges[0].vertexCount, 260u);
    EXPECT_EQ(vbo.drawnRanges[0].indexCount, 390u);
    // Sprite 64, flipped, at x = 64: its first corner (-0.5, -0.5) lands at 64.5.
    EXPECT_EQ(FloatsAt(vbo.vertices, size_t(64 * 4) * 24, 3), (std::vector<float>{64.5f, -0.5f, 0}));
    // Sprite 63 is the last of the first job. Its vertex 2 is the corner (0.5, 0.5), unflipped, so
    // at x = 63 it lands at 63.5.
    EXPECT_EQ(FloatsAt(vbo.vertices, size_t(63 * 4 + 2) * 24, 3), (std::vector<float>{63.5f, 0.5f, 0}));
    // Indices count from the start of the group, not of the job: entry 379 is 253 for sprite 63,
    // and entry 389 is 259 for sprite 64, the last vertex of the 260.
    EXPECT_EQ(vbo.indices[63 * 6 + 1], 63 * 4 + 1);
    EXPECT_EQ(vbo.indices[64 * 6 + 5], 64 * 4 + 3);
    // The jobs released what they held.
    EXPECT_EQ(sprite->GetSharedRenderData()->GetRefCount(), 1);
    // The vertices are already in world space, so the device's world matrix must be identity, or
    // the sprites would be moved twice.
    Matrix4x4f identity;
    identity.SetIdentity();
    EXPECT_EQ(std::memcmp(m_Device.GetWorldMatrix().GetPtr(), identity.GetPtr(), sizeof(float) * 16), 0);
}

// 20000-vertex sprites: two never fit one group's 32767 vertices, so each gets its own group;
// a 40000-vertex sprite fits no group and is drawn alone, in its own space, between the groups.
TEST_P(SpriteBatchTest, BigSpritesTakeAGroupEachAndTooBigOnesAreDrawnAlone)
{
    Sprite* big = NewSprite();
    SetFanMesh(*big, 20000);
    Sprite* huge = NewSprite();
    SetFanMesh(*huge, 40000);
    SpriteNodes nodes;
    // The third big sprite comes after the huge one and must stay after it. The order of chunks
    // shows that drawing the huge sprite alone does not let later sprites overtake it.
    for (Sprite* sprite : {big, big, huge, big})
        nodes.indices.push_back(uint32_t(NewRenderer(sprite)->AddAsRenderNode(nodes.queue, 0, 0, -1)));
    m_Device.ClearCalls();
    SpriteRenderer::DrawBatch(nodes.queue, nodes.indices.data(), 4, PassReading(0x01));
    // A fan of n vertices has n - 2 triangles: 19998 x 3 = 59994 indices for the big sprite and
    // 39998 x 3 = 119994 for the huge one.
    const std::string bigChunk = "GetChunk(24,20000," + std::to_string(19998 * 3) + ",0)";
    const std::string hugeChunk = "GetChunk(24,40000," + std::to_string(39998 * 3) + ",0)";
    EXPECT_EQ(Calls("GetChunk"), (std::vector<std::string>{bigChunk, bigChunk, hugeChunk, bigChunk}));
    EXPECT_EQ(Calls("DrawChunk").size(), 4u);
    EXPECT_EQ(big->GetSharedRenderData()->GetRefCount(), 1);
    EXPECT_EQ(huge->GetSharedRenderData()->GetRefCount(), 1);
}

TEST_P(SpriteBatchTest, NodesWithoutDrawableSpritesAreSkippedInABatch)
{
    Sprite* quad = NewSprite();
    SetQuadMesh(*quad);
    Sprite* empty = NewSprite();
    SpriteNodes nodes;
    for (Sprite* sprite : {static_cast<Sprite*>(nullptr), quad, empty, quad})
        nodes.indices.push_back(uint32_t(NewRenderer(sprite)->AddAsRenderNode(nodes.queue, 0, 0, -1)));
    m_Device.ClearCalls();
    SpriteRenderer::DrawBatch(nodes.queue, nodes.indices.data(), 4, PassReading(0x01));
    // Only the two quads count, giving 8 vertices and 12 indices. The stride is 24 although the
    // pass reads positions alone: colour and texture coordinates are written regardless.
    EXPECT_EQ(Calls("GetChunk"), (std::vector<std::string>{"GetChunk(24,8,12,0)"}));
    EXPECT_EQ(Calls("DrawChunk").size(), 1u);
    // Nothing drawable at all: no chunk, no draw.
    SpriteNodes none;
    none.indices.push_back(uint32_t(NewRenderer(empty)->AddAsRenderNode(none.queue, 0, 0, -1)));
    m_Device.ClearCalls();
    SpriteRenderer::DrawBatch(none.queue, none.indices.data(), 1, PassReading(0x01));
    EXPECT_TRUE(Calls("GetChunk").empty());
    EXPECT_TRUE(Calls("DrawChunk").empty());
}

// One job holding two sprites in turn, each tinted its own way in a linear colour space: every
// sprite gets its own mesh and its own converted colour, and both meshes end with one holder.
TEST_P(SpriteBatchTest, ABatchWritesEachSpriteWithItsOwnMeshAndColour)
{
    Sprite* small = NewSprite();
    SetQuadMesh(*small, 0.5f);
    Sprite* large = NewSprite();
    SetQuadMesh(*large, 2.0f);
    struct Case
    {
        Sprite* sprite;
        ColorRGBA tint;
        float firstCornerX;  // the quad's first corner (-half, -half), at x = 0
        ColorRGBA32 bytes;
    };
    // The order is chosen to catch state carried from one sprite to the next: a repeat, then a
    // change of mesh, then of mesh and tint together, then a return to the large mesh with a
    // different tint. Components of 0 and 1 and the alpha are unaffected by the conversion, so the
    // half-transparent red gives 255, 0, 0, 128.
    const Case cases[] = {
        {small, ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f), -0.5f, ColorRGBA32(55, 55, 55, 255)},
        {small, ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f), -0.5f, ColorRGBA32(55, 55, 55, 255)},
        {large, ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f), -2.0f, ColorRGBA32(255, 255, 255, 255)},
        {small, ColorRGBA(1.0f, 0.0f, 0.0f, 0.5f), -0.5f, ColorRGBA32(255, 0, 0, 128)},
        {large, ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f), -2.0f, ColorRGBA32(55, 55, 55, 255)},
    };
    SpriteNodes nodes;
    for (const Case& c : cases)
    {
        SpriteRenderer* renderer = NewRenderer(c.sprite);
        renderer->SetColor(c.tint);
        nodes.indices.push_back(uint32_t(renderer->AddAsRenderNode(nodes.queue, 0, 0, -1)));
    }
    // Linear space is switched on only after the nodes were added. The converted bytes expected
    // below therefore require the colour to be converted while the batch is drawn, not when a node
    // is made.
    SetActiveColorSpaceQuery(&LinearQuery);
    gLinear = true;
    m_Device.ClearCalls();
    SpriteRenderer::DrawBatch(nodes.queue, nodes.indices.data(), 5, PassReading(0x01 | 0x04 | 0x08));
    gLinear = false;
    EXPECT_EQ(Calls("GetChunk"), (std::vector<std::string>{"GetChunk(24,20,30,0)"}));
    RecordingDynamicVBO& vbo = VBO();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        // Four vertices of 24 bytes per sprite, so sprite 2 starts at byte 192. Without normals
        // the colour lies straight after the 12 bytes of position.
        const size_t first = i * 4 * 24;
        EXPECT_EQ(FloatsAt(vbo.vertices, first, 1)[0], cases[i].firstCornerX);
        ColorRGBA32 written;
        std::memcpy(&written, vbo.vertices.data() + first + 12, sizeof(written));
        EXPECT_EQ(written, cases[i].bytes);
    }
    EXPECT_EQ(small->GetSharedRenderData()->GetRefCount(), 1);
    EXPECT_EQ(large->GetSharedRenderData()->GetRefCount(), 1);
}

// Skipped nodes between sprites of different meshes: each drawn sprite keeps its own mesh and
// its own node's matrix, and the skipped ones leave no gap.
TEST_P(SpriteBatchTest, SkippedNodesBetweenSpritesLeaveEachDrawnSpriteItsOwnMeshAndPlace)
{
    Sprite* small = NewSprite();
    SetQuadMesh(*small, 0.5f);
    Sprite* large = NewSprite();
    SetQuadMesh(*large, 2.0f);
    Sprite* empty = NewSprite();
    struct Case
    {
        Sprite* sprite;
        float half;  // 0 for a node that draws nothing
    };
    // Nodes 0, 2, 5, 6 and 8 draw; the others cover a single skip, two in a row of different
    // kinds, and one between two sprites of the same mesh.
    const Case cases[] = {{small, 0.5f}, {empty, 0}, {large, 2.0f}, {nullptr, 0}, {empty, 0},
                          {small, 0.5f}, {large, 2.0f}, {empty, 0}, {large, 2.0f}};
    SpriteNodes nodes;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SpriteRenderer* renderer = NewRenderer(cases[i].sprite);
        static_cast<Transform*>(renderer->GetGameObject()->GetTransform())->SetPosition(Vector3f(10.0f * float(i), 0, 0));
        renderer->MarkTransformChanged();
        nodes.indices.push_back(uint32_t(renderer->AddAsRenderNode(nodes.queue, 0, 0, -1)));
    }
    m_Device.ClearCalls();
    SpriteRenderer::DrawBatch(nodes.queue, nodes.indices.data(), uint32_t(std::size(cases)), PassReading(0x01));
    EXPECT_EQ(Calls("GetChunk"), (std::vector<std::string>{"GetChunk(24,20,30,0)"}));
    RecordingDynamicVBO& vbo = VBO();
    // Counts drawn sprites apart from node numbers: the place in the buffer follows this count,
    // the position follows the node. Node 5 is the third drawn, so its vertices start at byte 192
    // with x = 50 - 0.5 = 49.5, and its third index is 10.
    size_t drawn = 0;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        if (cases[i].half == 0)
            continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(FloatsAt(vbo.vertices, drawn * 4 * 24, 1)[0], 10.0f * float(i) - cases[i].half);
        EXPECT_EQ(vbo.indices[drawn * 6 + 2], drawn * 4 + 2);
        ++drawn;
    }
    EXPECT_EQ(drawn, 5u);
    for (Sprite* sprite : {small, large})
        EXPECT_EQ(sprite->GetSharedRenderData()->GetRefCount(), 1);
}

// The next group is made ready while the jobs of one run, yet the device still sees each group
// whole before the next: chunk, jobs ended (chunk released), draw; then the next chunk.
TEST_P(SpriteBatchTest, GroupsReachTheDeviceOneAfterAnother)
{
    Sprite* big = NewSprite();
    SetFanMesh(*big, 20000);
    SpriteNodes nodes;
    for (int i = 0; i < 3; ++i)
        nodes.indices.push_back(uint32_t(NewRenderer(big)->AddAsRenderNode(nodes.queue, 0, 0, -1)));
    m_Device.ClearCalls();
    SpriteRenderer::DrawBatch(nodes.queue, nodes.indices.data(), 3, PassReading(0x01));
    std::vector<std::string> chunkCalls;
    // Keeps the calls whose name ends in Chunk, in the order made, and cuts off their arguments,
    // so only the sequence is compared.
    for (const std::string& call : m_Device.Calls())
        if (call.find("Chunk(") != std::string::npos)
            chunkCalls.push_back(call.substr(0, call.find('(')));
    // The release has to come before the draw, since the jobs must have finished writing the chunk
    // by then.
    const std::vector<std::string> group{"GetChunk", "ReleaseChunk", "DrawChunk"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), group.begin(), group.end());
    EXPECT_EQ(chunkCalls, expected);
    EXPECT_EQ(big->GetSharedRenderData()->GetRefCount(), 1);
}

// The renderer's own stored fields follow the Renderer's: the sprite reference, the colour's
// four floats, then the two flips with no alignment after them.
TEST_F(SpriteRendererTest, StoredFieldsFollowTheRendererFields)
{
    SpriteRenderer* renderer = NewRenderer(nullptr);
    renderer->SetSprite(0x51);
    renderer->SetColor(ColorRGBA(0.5f, 0.25f, 1, 1));
    renderer->SetFlipX(true);
    // Just the last 30 bytes are compared: 4 + 8 for the reference, 16 for the colour, 2 for the
    // flips. What the base class writes before them may change without touching this test, but
    // padding after the flips would shift the tail and fail it.
    const std::vector<uint8_t> bytes = WriteTransferBytes(*renderer);
    std::vector<uint8_t> tail;
    auto put = [&tail](const void* value, size_t size) {
        const uint8_t* raw = static_cast<const uint8_t*>(value);
        tail.insert(tail.end(), raw, raw + size);
    };
    const int32_t fileID = 0x51;
    const int64_t pathID = 0;
    put(&fileID, 4);
    put(&pathID, 8);
    for (float f : {0.5f, 0.25f, 1.0f, 1.0f})
        put(&f, 4);
    tail.push_back(1);
    tail.push_back(0);
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - tail.size(), bytes.end()), tail);

    // Reads into a fresh renderer, so the values must come from the bytes. The two flips differ,
    // which would expose reading them in the wrong order.
    SpriteRenderer* read = NewRenderer(nullptr);
    ReadTransferBytes<StreamReadTransfer>(*read, bytes);
    EXPECT_EQ(read->GetSpriteInstanceID(), 0x51);
    EXPECT_EQ(read->GetColor().g, 0.25f);
    EXPECT_TRUE(read->GetFlipX());
    EXPECT_FALSE(read->GetFlipY());
}

namespace
{
// The animation module as sprite renderers see it: it keeps the one binding it is given.
class SpriteBindingAnimation : public IAnimation
{
public:
    bool GetBoneIndicesFromHashes(Object&, const uint32_t*, int32_t, int16_t*) override { return false; }
    JobWaitHandle* GetAnimatorFence(Object&) override { return nullptr; }
    // Keeps a plain pointer without owning it; the test uses it only between registration and
    // cleanup.
    void RegisterCustomBinding(int32_t classID, int32_t bindingType, IAnimationBinding* binding) override
    {
        registeredClassID = classID;
        registeredType = bindingType;
        registered = binding;
    }
    int32_t registeredClassID = 0;
    int32_t registeredType = 0;
    IAnimationBinding* registered = nullptr;
};
}  // namespace

TEST_F(SpriteRendererTest, TheAnimationBindingSwapsTheSpriteOfAnObjectReferenceCurve)
{
    SpriteBindingAnimation animation;
    SetAnimationInterface(&animation);
    RegisterSpriteRendererAnimationBinding();
    ASSERT_NE(animation.registered, nullptr);
    EXPECT_EQ(animation.registeredClassID, 212);
    EXPECT_EQ(animation.registeredType, 23);
    const IAnimationBinding& binding = *animation.registered;

    struct Case
    {
        const char* attribute;
        bool objectReference;
        bool binds;
    };
    // Both conditions are needed: the name m_Sprite and an object reference curve. Either one
    // alone is turned down.
    for (const Case& c : {Case{"m_Sprite", true, true}, Case{"m_Sprite", false, false}, Case{"m_Color.r", true, false}})
    {
        GenericBinding generated;
        // Starts at a value other than the expected 0, so that the check proves the binding wrote
        // the attribute.
        generated.attribute = 99;
        EXPECT_EQ(binding.MakeBindingFromName(c.attribute, c.objectReference, generated), c.binds) << c.attribute;
        if (c.binds)
            EXPECT_EQ(generated.attribute, 0u);
    }

    Sprite* first = NewSprite();
    Sprite* second = NewSprite();
    SpriteRenderer* renderer = NewRenderer(first);
    BoundProperty bound;
    EXPECT_EQ(binding.BindToComponent(*renderer, GenericBinding(), bound.valueWord), 213);
    // BindToComponent is given only the value word, so the test fills in the target itself before
    // reading or writing through the binding.
    bound.targetObject = renderer;
    EXPECT_EQ(binding.ReadObjectReference(bound), first->GetInstanceID());
    binding.WriteObjectReference(bound, second->GetInstanceID());
    EXPECT_EQ(renderer->GetSprite(), second);
    // The bound value is a reference, so reading it as a float gives 0.
    EXPECT_EQ(binding.ReadFloat(bound), 0.0f);

    // The binding is cleaned up while the interface is still set, and the interface is cleared
    // before the local animation object it points to goes out of scope.
    CleanupSpriteRendererAnimationBinding();
    SetAnimationInterface(nullptr);
}
