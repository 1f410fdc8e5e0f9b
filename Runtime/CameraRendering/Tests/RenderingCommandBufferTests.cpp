// Replaying recorded command buffers on the recording device: target resolution, temporary
// textures, the stream's error handling, pass checks and what a replay must put back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/RenderingCommandBuffer.h"
#include "Runtime/CameraRendering/Tests/ImageEffectTestSupport.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Counts the geometry draws the replay makes.
class DrawCountingDevice : public QuadRecordingDevice
{
public:
    // Adds one per call, however many ranges it carries, so drawing both passes of a two-pass
    // material adds two. The call is passed on so that the base device still handles it.
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                     const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                     const VertexInputBindings& bindings) override
    {
        ++draws;
        QuadRecordingDevice::DrawBuffers(indexBuffer, streams, streamCount, ranges, rangeCount, declaration, bindings);
    }
    void SetShaderPropertiesCopied(const ShaderPropertySheet& properties) override
    {
        // FindFloat gives a negative index for a name the sheet does not hold, so sheets without
        // _Tint leave no entry in the list.
        const int tint = properties.FindFloat(FastPropertyName("_Tint"));
        if (tint >= 0)
            handedTints.push_back(properties.GetFloatAt(tint));
        QuadRecordingDevice::SetShaderPropertiesCopied(properties);
    }
    int draws = 0;
    std::vector<float> handedTints;
};

// What a plug-in event in the middle of a replay sees.
struct ReplayObservation
{
    // Stays -1 until an event runs, which tells a replay that never reached its event from one
    // that did.
    int32_t eventID = -1;
    RenderTexture* activeTarget = nullptr;
    bool stencilFlag = false;
    int32_t shadowSamplingMode = -1;
    int32_t shadowFilterMode = -1;
};
// These are globals because the plug-in callback receives nothing but an event ID. The fixture and
// the tests set the two pointers below to what the callback should look at.
ReplayObservation gObserved;
PassGlobals* gObservedGlobals = nullptr;
RenderTexture* gObservedShadowMap = nullptr;

// Samples the state at the event's own place in the stream. The replay puts targets, the stencil
// flag and shadow map settings back before Execute returns, so a test has to look from inside to
// see the values in force.
void ObserveReplay(int32_t eventID)
{
    gObserved.eventID = eventID;
    gObserved.activeTarget = RenderTexture::GetActive(0);
    gObserved.stencilFlag = gObservedGlobals != nullptr && gObservedGlobals->stencilFlag;
    if (gObservedShadowMap != nullptr)
    {
        gObserved.shadowSamplingMode = gObservedShadowMap->GetShadowSamplingMode();
        gObserved.shadowFilterMode = gObservedShadowMap->GetSettings().m_FilterMode;
    }
}

Matrix4x4f ReplayTranslation(float x, float y, float z)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(x, y, z));
    return matrix;
}

// Compares without a tolerance: a matrix that was put back should hold the very values that were
// saved, not recomputed ones.
bool ReplayMatrixEquals(const Matrix4x4f& a, const Matrix4x4f& b)
{
    for (int i = 0; i < 16; ++i)
        if (a.m_Data[i] != b.m_Data[i])
            return false;
    return true;
}

class RenderingCommandBufferTest : public testing::Test
{
protected:
    RenderingCommandBufferTest()
    {
        gObserved = ReplayObservation{};
        gObservedGlobals = &passGlobals;
        gObservedShadowMap = nullptr;
        buffer = NewLabeled<RenderingCommandBuffer>(kMemRenderer, kMemRenderer);
        buffer->SetName("Effects");
    }
    // Temporaries return to the pool before the buffer that tracks them is released, and before
    // the pool is emptied. The meshes follow once the fixture's reference to the buffer, whose
    // commands may name them, is gone. Members are destroyed after this body, so the device is
    // still alive throughout.
    ~RenderingCommandBufferTest() override
    {
        buffer->ReleaseTemporaries();
        buffer->ReleaseReference();
        for (Mesh* mesh : meshes)
            DestroyObjectImmediate(mesh, true);
        // The pool's surfaces go while this fixture's device is still the current one.
        GetRenderBufferManager().Cleanup();
        gObservedGlobals = nullptr;
        gObservedShadowMap = nullptr;
        // Messages logged once are remembered beyond a single test. Without this, a later test
        // expecting the same warning would count 0 and not 1.
        ClearLogOnceEntries();
    }

    // Builds a one-triangle mesh that the fixture owns: it is destroyed in the destructor, so a
    // test may record it in a buffer and forget it.
    Mesh* NewTriangle()
    {
        auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        mesh->Reset();
        const Vector3f corners[3] = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 0, 0)};
        mesh->SetVertices(corners, 3);
        const uint16_t indices[3] = {0, 1, 2};
        mesh->SetIndices(indices, 3, 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
        meshes.push_back(mesh);
        return mesh;
    }

    // Declared ahead of the device, so it is built before it and destroyed after it.
    ImageEffectScope scope;
    // Replaces the scope's device as the current one for the fixture's life.
    DrawCountingDevice device;
    PassGlobals passGlobals;
    RenderingCommandBuffer* buffer = nullptr;
    std::vector<Mesh*> meshes;
};
}  // namespace

// Without a current camera, built-in type 2 (the camera's target) is the back buffer, while any
// other built-in type cannot be found: it warns once and the bound target stays.
TEST_F(RenderingCommandBufferTest, BuiltinTargetsWithoutACameraBindTheBackBufferOrWarnOnce)
{
    const struct
    {
        int32_t builtinType;
        bool bindsBackBuffer;
        const char* warning;
    } kCases[] = {
        {2, true, nullptr},
        {5, false, "CommandBuffer: built-in render texture type 5 not found while executing Effects (SetRenderTarget)"},
    };
    for (const auto& c : kCases)
    {
        RenderingCommandBuffer* targets = NewLabeled<RenderingCommandBuffer>(kMemRenderer, kMemRenderer);
        targets->SetName("Effects");
        targets->SetRenderTarget(RenderTargetIdentifier::OfBuiltin(c.builtinType), 0, -1);
        targets->PluginEvent(&ObserveReplay, 7);
        RenderTexture* bound = ImageEffectScope::NewTemporary(16, 16);
        // A bound texture makes both outcomes visible: the event sees nullptr if the back buffer
        // was bound, and this texture if the command changed nothing.
        RenderTexture::SetActive(bound, 0, -1, 0);
        LogCapture log;
        // Replayed twice, because a warning that is given once must not come back on the second
        // run.
        targets->Execute(passGlobals);
        targets->Execute(passGlobals);
        EXPECT_EQ(gObserved.eventID, 7);
        // Going from nullptr in the first case to the bound texture in the second also shows that
        // the event still runs after a target that was not found.
        EXPECT_EQ(gObserved.activeTarget, c.bindsBackBuffer ? nullptr : bound) << c.builtinType;
        if (c.warning != nullptr)
        {
            EXPECT_EQ(log.CountOf(c.warning), 1u);
            EXPECT_EQ(log.Count(), 1u);
        }
        else
        {
            EXPECT_EQ(log.Count(), 0u);
        }
        EXPECT_EQ(RenderTexture::GetActive(0), bound) << "the replay puts the target back";
        targets->ReleaseReference();
        GetRenderBufferManager().ReleaseTempBuffer(bound);
    }
}

TEST_F(RenderingCommandBufferTest, TemporaryTexturesAreReleasedFirstAcquiredFirstAndUnknownNamesChangeNothing)
{
    const int32_t name = FastPropertyName("_Blurred").index;
    RenderBufferManager& pool = GetRenderBufferManager();
    const int32_t freeBefore = pool.GetFreeCount();
    // Releasing a name that was never acquired is recorded first, so the empty log and the later
    // counts show that it passes silently.
    buffer->ReleaseTemporaryTexture(FastPropertyName("_NeverAcquired").index);
    buffer->AcquireTemporaryTexture(name, 32, 32, kRTFormatARGB32, 0, GLTextureSettings::kFilterPoint, 0, 1);
    buffer->AcquireTemporaryTexture(name, 64, 64, kRTFormatARGB32, 0, GLTextureSettings::kFilterPoint, 0, 1);
    // Two textures are held under one name here, 32 and 64 wide. The release takes the older, 32
    // wide one and leaves the 64 wide one, so the sizes tell which went back.
    buffer->ReleaseTemporaryTexture(name);
    LogCapture log;
    buffer->Execute(passGlobals);

    EXPECT_EQ(log.Count(), 0u);
    ASSERT_EQ(buffer->GetTemporaryTextureCount(), 1u);
    RenderTexture* kept = RenderingCommandBuffer::TextureOf(buffer->GetTemporaryTexture(0));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetWidth(), 64) << "the first acquired went back first";
    EXPECT_EQ(kept->GetSettings().m_FilterMode, GLTextureSettings::kFilterPoint);
    // One more free surface than before: the released one came back, and neither acquisition was
    // served from a surface that was already free.
    EXPECT_EQ(pool.GetFreeCount(), freeBefore + 1);
    // The texture is published under its name for the passes that follow.
    EXPECT_GE(passGlobals.properties.FindTexture(FastPropertyName("_Blurred")), 0);
}

TEST_F(RenderingCommandBufferTest, AMissingTemporaryTargetWarnsOnceWithItsName)
{
    // The identifier is given just the name's index, yet the warning spells out _Missing, so the
    // text is looked up from the index.
    buffer->SetRenderTarget(RenderTargetIdentifier::OfTemporary(FastPropertyName("_Missing").index), 0, -1);
    LogCapture log;
    buffer->Execute(passGlobals);
    buffer->Execute(passGlobals);
    EXPECT_EQ(log.CountOf("CommandBuffer: temporary render texture _Missing not found while executing Effects (SetRenderTarget)"),
              1u);
    EXPECT_EQ(log.Count(), 1u);
}

// An unknown ID, or a record whose arguments do not fill it, ends the replay: what came before
// ran, what comes after does not.
TEST_F(RenderingCommandBufferTest, AnUnknownOrShortRecordEndsTheReplayAfterTheCommandsBeforeIt)
{
    const FastPropertyName first("_First");
    const FastPropertyName second("_Second");
    const FastPropertyName after("_After");
    // Four bytes are too few for the 16 floats of a matrix, so the second case is a known command
    // with a short record. It is reported with the same message as an unknown ID.
    const uint32_t shortArguments = 0;
    const struct
    {
        uint32_t badID;
        size_t badSize;
        const char* message;
    } kCases[] = {
        {99, 0, "Unknown RenderingCommandBuffer command: 99 (previous command: 11) in Broken"},
        {kCommandSetGlobalMatrix, sizeof(shortArguments),
         "Unknown RenderingCommandBuffer command: 12 (previous command: 11) in Broken"},
    };
    for (const auto& c : kCases)
    {
        // Fresh globals for each case, so that values set by one replay cannot satisfy the checks
        // of the next.
        PassGlobals globals;
        RenderingCommandBuffer* broken = NewLabeled<RenderingCommandBuffer>(kMemRenderer, kMemRenderer);
        broken->SetName("Broken");
        broken->SetGlobalFloat(first.index, 1.0f);
        broken->SetGlobalVector(second.index, Vector4f(1, 2, 3, 4));
        // Writes a raw record with an ID and size the typed methods would not produce. The
        // previous command in the message, 11, is the SetGlobalVector recorded just before.
        broken->AppendRecord(c.badID, &shortArguments, c.badSize);
        broken->SetGlobalFloat(after.index, 3.0f);
        LogCapture log;
        broken->Execute(globals);
        EXPECT_TRUE(log.Contains(c.message, kLogTypeError)) << c.badID;
        EXPECT_EQ(log.Count(), 1u);
        EXPECT_GE(globals.properties.FindFloat(first), 0);
        EXPECT_GE(globals.properties.FindVector(second), 0);
        EXPECT_LT(globals.properties.FindFloat(after), 0) << c.badID;
        broken->ReleaseReference();
    }
}

TEST_F(RenderingCommandBufferTest, APassOutsideTheMaterialIsReportedOnceAndDrawsNothing)
{
    // Two passes make 0 and 1 the valid indices, and -1 stands for all of them. So 3 and -2 are
    // refused, 1 draws once, and -1 draws twice per replay, four times over the two replays below.
    Material* material = scope.NewMaterial(scope.NewShader("Test/TwoPasses", 2));
    Mesh* mesh = NewTriangle();
    const struct
    {
        int32_t pass;
        int draws;
        const char* error;
    } kCases[] = {
        {3, 0, "RenderingCommandBuffer: invalid pass index 3 in DrawMesh"},
        {-2, 0, "RenderingCommandBuffer: invalid pass index -2 in DrawMesh"},
        {1, 1, nullptr},
        {-1, 2, nullptr},
    };
    for (const auto& c : kCases)
    {
        RenderingCommandBuffer* draw = NewLabeled<RenderingCommandBuffer>(kMemRenderer, kMemRenderer);
        draw->DrawMesh(ReplayTranslation(0, 0, 0), nullptr, mesh, material, 0, c.pass);
        // The counter runs on for the device's whole life, so it restarts for each case.
        device.draws = 0;
        LogCapture log;
        draw->Execute(passGlobals);
        draw->Execute(passGlobals);
        EXPECT_EQ(device.draws, 2 * c.draws) << c.pass;
        if (c.error != nullptr)
        {
            EXPECT_EQ(log.CountOf(c.error), 1u) << c.pass;
        }
        EXPECT_EQ(log.Count(), c.error != nullptr ? 1u : 0u) << c.pass;
        draw->ReleaseReference();
    }
}

// A replay binds targets, sets matrices and turns the pass stencil on; afterwards the device and
// the pass context are as they were.
TEST_F(RenderingCommandBufferTest, TheReplayPutsTargetsMatricesAndThePassStencilBack)
{
    Material* material = scope.NewMaterial(scope.NewShader("Test/OnePass", 1));
    RenderTexture* bound = ImageEffectScope::NewTemporary(16, 16);
    RenderTexture* other = ImageEffectScope::NewTemporary(32, 32);
    RenderTexture::SetActive(bound, 0, -1, 0);
    // Three different translations, so that a matrix restored into the wrong slot would show up as
    // well as one not restored.
    const Matrix4x4f world = ReplayTranslation(1, 2, 3);
    const Matrix4x4f view = ReplayTranslation(4, 5, 6);
    const Matrix4x4f projection = ReplayTranslation(7, 8, 9);
    device.SetWorldMatrix(world);
    device.SetViewMatrix(view);
    device.SetProjectionMatrix(projection);
    passGlobals.stencilFlag = false;

    buffer->SetRenderTarget(RenderTargetIdentifier::OfTexture(other), 0, -1);
    buffer->DrawMesh(ReplayTranslation(0, 0, 5), nullptr, NewTriangle(), material, 0, -1);
    // Recorded last, so it sees the target and the stencil flag as the draw left them, before the
    // replay puts them back.
    buffer->PluginEvent(&ObserveReplay, 3);
    LogCapture log;
    buffer->Execute(passGlobals);

    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(device.draws, 1);
    EXPECT_EQ(gObserved.activeTarget, other);
    EXPECT_TRUE(gObserved.stencilFlag);
    EXPECT_EQ(RenderTexture::GetActive(0), bound);
    EXPECT_TRUE(ReplayMatrixEquals(device.GetWorldMatrix(), world));
    EXPECT_TRUE(ReplayMatrixEquals(device.GetViewMatrix(), view));
    EXPECT_TRUE(ReplayMatrixEquals(device.GetProjectionMatrix(), projection));
    EXPECT_FALSE(passGlobals.stencilFlag);
    // Unbinds the active target first, so that no texture goes back to the pool while it is still
    // bound.
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    GetRenderBufferManager().ReleaseTempBuffer(other);
    GetRenderBufferManager().ReleaseTempBuffer(bound);
}

// Raw sampling of a shadow map switches it to point filtering for the rest of the replay only.
TEST_F(RenderingCommandBufferTest, RawShadowMapSamplingLastsOnlyForTheReplay)
{
    RenderTexture* shadowMap = GetRenderBufferManager().GetTempBuffer(
        64, 64, kDepthFormat24, kRTFormatShadowMap, 0, RenderBufferManager::kReadWriteLinear, 1);
    ASSERT_NE(shadowMap, nullptr);
    // Bilinear filtering and depth comparison both differ from what the replay switches to, so the
    // change and its undoing can each be seen.
    shadowMap->SetFilterMode(GLTextureSettings::kFilterBilinear);
    shadowMap->SetShadowSamplingMode(Texture::kShadowSamplingCompareDepths);
    gObservedShadowMap = shadowMap;
    buffer->SetShadowSamplingMode(RenderTargetIdentifier::OfTexture(shadowMap), Texture::kShadowSamplingRawDepth);
    buffer->PluginEvent(&ObserveReplay, 1);
    buffer->Execute(passGlobals);
    EXPECT_EQ(gObserved.shadowSamplingMode, Texture::kShadowSamplingRawDepth);
    EXPECT_EQ(gObserved.shadowFilterMode, GLTextureSettings::kFilterPoint);
    // No command in the buffer asks for the old modes; the end of the replay alone brings them
    // back.
    EXPECT_EQ(shadowMap->GetShadowSamplingMode(), Texture::kShadowSamplingCompareDepths);
    EXPECT_EQ(shadowMap->GetSettings().m_FilterMode, GLTextureSettings::kFilterBilinear);
    GetRenderBufferManager().ReleaseTempBuffer(shadowMap);
}

// A light's lists copied on write hold copies of each buffer: the same commands, temporary
// textures and names, in the same order.
TEST_F(RenderingCommandBufferTest, CopiedListsHoldCopiesOfEachBufferInOrder)
{
    CommandBufferLists* lists = CommandBufferLists::Create(4, kMemRenderer);
    buffer->AcquireTemporaryTexture(FastPropertyName("_Held").index, 16, 16, kRTFormatARGB32, 0, 1, 0, 1);
    // Textures are acquired by replaying, not by recording, so the buffer has to run once to hold
    // one when the lists are copied.
    buffer->Execute(passGlobals);
    RenderingCommandBuffer* second = NewLabeled<RenderingCommandBuffer>(kMemRenderer, kMemRenderer);
    second->SetName("Second");
    second->SetGlobalFloat(FastPropertyName("_Copied").index, 2.0f);
    lists->Add(2, *buffer);
    lists->Add(2, *second);
    // The list keeps a reference of its own: second is still read through it below, after the test
    // has given up this one.
    second->ReleaseReference();

    CommandBufferLists* copy = CommandBufferLists::Copy(*lists, kMemRenderer);
    ASSERT_EQ(copy->GetListCount(), 4);
    ASSERT_EQ(copy->GetList(2).size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        const RenderingCommandBuffer* original = lists->GetList(2)[i];
        const RenderingCommandBuffer* copied = copy->GetList(2)[i];
        EXPECT_NE(copied, original);
        EXPECT_EQ(copied->GetName(), original->GetName());
        EXPECT_EQ(copied->GetStreamSize(), original->GetStreamSize());
        ASSERT_EQ(copied->GetTemporaryTextureCount(), original->GetTemporaryTextureCount());
        for (size_t t = 0; t < copied->GetTemporaryTextureCount(); ++t)
            EXPECT_EQ(copied->GetTemporaryTexture(t).textureID, original->GetTemporaryTexture(t).textureID);
    }
    // The copy names the same texture, but only the buffer that acquired it gives it back.
    RenderBufferManager& pool = GetRenderBufferManager();
    const int32_t freeBefore = pool.GetFreeCount();
    LogCapture log;
    // The copy goes first, while the original still holds the texture, so a copy that gave it back
    // would raise the free count here.
    ReleaseCommandBufferTemporaries(*copy);
    EXPECT_EQ(pool.GetFreeCount(), freeBefore);
    ReleaseCommandBufferTemporaries(*lists);
    EXPECT_EQ(pool.GetFreeCount(), freeBefore + 1);
    EXPECT_EQ(log.Count(), 0u);

    PassGlobals globals;
    ExecuteCommandBuffers(*copy, 2, globals);
    EXPECT_GE(globals.properties.FindFloat(FastPropertyName("_Copied")), 0);

    // Executing the copied list made its first buffer acquire _Held for itself, so by now the copy
    // does have a texture to give back.
    ReleaseCommandBufferTemporaries(*copy);
    copy->ClearAll();
    CommandBufferLists::Destroy(copy);
    // Drops the list's reference to the fixture's buffer; the fixture still has its own and
    // releases it in the destructor.
    lists->ClearAll();
    CommandBufferLists::Destroy(lists);
}

// A draw's property block travels in the stream and reaches the device before each pass draws.
TEST_F(RenderingCommandBufferTest, ADrawsPropertyBlockReachesTheDeviceForEveryPass)
{
    Material* material = scope.NewMaterial(scope.NewShader("Test/TwoPasses", 2));
    ShaderPropertySheet block(kMemTempAlloc);
    block.SetFloat(FastPropertyName("_Tint"), 0.25f, false);
    block.SetVector(FastPropertyName("_Offset"), Vector4f(1, 2, 3, 4), false);
    // Pass -1 draws both passes with the block, and the next command draws pass 0 without one.
    // That makes three draws but two tints, so the block reaches both passes of its own draw and
    // does not carry over to the following one. 0.25 has an exact float value, so the tints can be
    // compared for equality.
    buffer->DrawMesh(ReplayTranslation(0, 0, 0), &block, NewTriangle(), material, 0, -1);
    buffer->DrawMesh(ReplayTranslation(0, 0, 0), nullptr, NewTriangle(), material, 0, 0);
    LogCapture log;
    buffer->Execute(passGlobals);
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(device.draws, 3);
    EXPECT_EQ(device.handedTints, (std::vector<float>{0.25f, 0.25f}));
}
