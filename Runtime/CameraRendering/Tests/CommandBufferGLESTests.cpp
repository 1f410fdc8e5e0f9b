// A command buffer replayed by a camera's forward path on llvmpipe: it draws into a temporary
// texture of its own and copies the result to the camera's target.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/RenderingCommandBuffer.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/StoredGLES3Shader.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/Tests/VertexColorDrawing.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/RendererScene/UpdateAllRenderers.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"

namespace
{
// The forward loop replays this camera event before its opaque objects.
constexpr int kBeforeForwardOpaqueEvent = 10;
// Channels are packed red, green, blue, alpha from the high byte down, so opaque red is FF 00 00
// FF and opaque green is 00 FF 00 FF.
constexpr uint32_t kRedPixel = 0xFF0000FFu;
constexpr uint32_t kGreenPixel = 0x00FF00FFu;

// With culling off the square shows whichever way its triangles wind, and the absence of a
// fallback means that an unsupported program cannot be hidden by another shader.
const char kGreenShaderText[] =
    "Shader \"Test/Green\" {\n"
    " SubShader { Pass {\n"
    "  Cull Off\n"
    "  Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    " } }\n"
    " Fallback Off\n"
    "}\n";

// The fragment colour is a constant, so the test can compare exact pixels. The position goes
// through the model-view-projection matrix, so the square lands in the middle only if the camera's
// matrices still apply while the buffer draws into its own texture.
const char kGreenProgram[] =
    "#version 300 es\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "out lowp vec4 fragColor;\n"
    "void main() { fragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n"
    "#endif\n";

// The device and pass state a plug-in event sees at its point of the camera's render.
struct ObservedState
{
    Matrix4x4f world;
    Matrix4x4f view;
    Matrix4x4f projection;
    // Target and colour surface are kept as pointers for an identity comparison and are not
    // dereferenced.
    RenderTexture* target = nullptr;
    RenderSurface* color = nullptr;
    bool stencilFlag = false;
};
// The plug-in callbacks are plain functions that get only an integer, so they leave their
// observations in these globals for the test to compare.
ObservedState gBefore;
ObservedState gAfter;

ObservedState ObserveState()
{
    GfxDevice& device = *GetGfxDevice();
    ObservedState state;
    state.world = device.GetWorldMatrix();
    state.view = device.GetViewMatrix();
    state.projection = device.GetProjectionMatrix();
    state.target = RenderTexture::GetActive(0);
    state.color = device.GetActiveRenderColorSurface(0);
    state.stencilFlag = GetPassGlobals()->stencilFlag;
    return state;
}
void ObserveBefore(int32_t) { gBefore = ObserveState(); }
void ObserveAfter(int32_t) { gAfter = ObserveState(); }

// Compares all 16 elements exactly, with no tolerance: restoring a saved matrix gives back the
// same values, while a recomputed one could differ in the last bits.
bool ObservedMatrixEquals(const Matrix4x4f& a, const Matrix4x4f& b)
{
    for (int i = 0; i < 16; ++i)
        if (a.m_Data[i] != b.m_Data[i])
            return false;
    return true;
}

// Sets up a GLES device, the built-in resources, a green square and a forward camera. A test adds
// buffers with AddBuffer, renders once with DrawFrame and checks the pixels it returns.
class CommandBufferGLES : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        // The base set-up may skip or fail, and everything below needs its device. TearDown tests
        // m_Device for the same reason.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetGfxDevice(m_Device);
        SetCurrentRendererQuery([] { return 11; });
        CreateTextureIDMap();
        // The format manager is made afresh once this device is current, and TearDown renews it
        // again, so later tests do not inherit the one used here.
        DestroyMeshVertexFormatManager();
        CreateMeshVertexFormatManager();
        CreateDefaultJobScheduler();
        SetTestScreenSize(GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height());
        // The copy to the camera's target finds "Hidden/BlitCopy" in the built-in resource file.
        if (GetPersistentManagerPtr() == nullptr)
            CreatePersistentManager();
        ASSERT_TRUE(WriteBuiltinResourceFile(m_Folder.Child(kBuiltinResourceFileName)));
        // The resource name has to point at the file just written before InitializeResources runs.
        GetPersistentManager().SetPathRemap("library/orvex default resources", m_Folder.Child(kBuiltinResourceFileName));
        GetBuiltinResourceManager().InitializeResources();

        m_Shader = NewStoredGLES3Shader("Test/Green", kGreenShaderText, kGreenProgram);
        ASSERT_TRUE(m_Shader->IsSupported());
        m_Material = Material::CreateMaterial(m_Shader, 0);
        m_Mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Mesh->Reset();
        // A square of half edge 1 five units in front of the camera.
        const Vector3f corners[4] = {Vector3f(-1, -1, 5), Vector3f(-1, 1, 5), Vector3f(1, 1, 5), Vector3f(1, -1, 5)};
        m_Mesh->SetVertices(corners, 4);
        // Two triangles share the diagonal from corner 0 to corner 2 and together cover the
        // square.
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        m_Mesh->SetIndices(indices, 6, 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
        m_Mesh->RecalculateBounds();

        m_Camera = NewCamera("Camera");
        m_Camera->SetClearFlags(kCameraClearSolidColor);
        // Blue is in neither expected pixel colour, so a frame where the buffer's copy never
        // reached the camera's target would show blue corners instead of red.
        m_Camera->SetBackgroundColor(ColorRGBA(0, 0, 1, 1));
        // The buffers are added at an event that the forward loop replays, so the camera must take
        // this path.
        m_Camera->SetRenderingPath(kRenderPathForward);
        m_Camera->SetNear(0.3f);
        m_Camera->SetFar(100.0f);
        m_Camera->SetFieldOfView(60.0f);
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            // The buffers refer to the mesh and the material, so they are dropped before those are
            // destroyed.
            m_Camera->GetCommandBuffers().ClearAll();
            DestroyTestObjects();
            // The material goes before the shader it was created from. An entry is null when
            // set-up stopped before making it.
            for (Object* object : {static_cast<Object*>(m_Mesh), static_cast<Object*>(m_Material),
                                   static_cast<Object*>(m_Shader)})
                if (object != nullptr)
                    DestroyObjectImmediate(object, true);
            // The copy material exists only if some blit asked for it. It is destroyed first, and
            // the cleanup that follows comes after its last use.
            if (Material* copy = GetBlitCopyMaterialIfMade())
                DestroyObjectImmediate(copy, true);
            CleanupBlitCopyMaterial();
            // Textures given back by a buffer stay in the pool, so the pool is emptied while the
            // device is still current.
            GetRenderBufferManager().Cleanup();
            Material::ForgetCachedMaterials();
            Shader::ShutdownShaders();
            GetBuiltinResourceManager().UnloadAllResources();
            Shader::SetDefault(nullptr);
            DestroyGlobalJobScheduler();
            DestroyMeshVertexFormatManager();
            CreateMeshVertexFormatManager();
            DestroyTextureIDMap();
            SetCurrentRendererQuery(nullptr);
            // The global device pointer is cleared before the base tear-down, so nothing can reach
            // the device through it afterwards.
            SetGfxDevice(nullptr);
            // The screen manager outlives the fixture, so its size is set to a fixed value that
            // does not depend on this device's window.
            SetTestScreenSize(200, 100);
        }
        GfxDeviceGLESTest::TearDown();
    }

    // Returns a borrowed pointer: the creation reference is released once the camera's list has
    // taken its own, so the buffer lives only until that list is cleared. Buffers added at this
    // event are expected to replay in the order of the calls, which the observing buffers of the
    // test depend on.
    RenderingCommandBuffer* AddBuffer(const char* name)
    {
        auto* buffer = NewLabeled<RenderingCommandBuffer>(kMemRenderer, kMemRenderer);
        buffer->SetName(name);
        m_Camera->GetCommandBuffers().Add(kBeforeForwardOpaqueEvent, *buffer);
        buffer->ReleaseReference();
        return buffer;
    }

    // Renders one frame with all cameras and returns it as four bytes a pixel. Renderers are
    // updated before the cameras draw, and the capture happens before EndFrame, while the frame is
    // still open.
    std::vector<uint8_t> DrawFrame()
    {
        GfxDeviceGLES& device = Device();
        DynamicVBO::BeginMainThreadFrame();
        device.BeginFrame();
        UpdateAllRenderers();
        GetRenderManager().RenderCameras(0);
        const int width = GLESDeviceTestShell::Width();
        const int height = GLESDeviceTestShell::Height();
        // The filler 0x5A matches neither expected colour, so pixels that the capture did not
        // write cannot pass for a result.
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0x5A);
        EXPECT_TRUE(device.CaptureScreenshot(0, 0, width, height, pixels.data()));
        device.EndFrame();
        // The frame number is cut to 16 bits, so it wraps: frame 65536 is passed as 0.
        device.EndDynamicVBOFrame(uint16_t(DynamicVBO::GetFrameNumber()));
        return pixels;
    }

    TemporaryFolder m_Folder;
    Shader* m_Shader = nullptr;
    Material* m_Material = nullptr;
    Mesh* m_Mesh = nullptr;
    Camera* m_Camera = nullptr;
};
}  // namespace

// Before the opaque objects the buffer takes a temporary texture, clears it red, draws the green
// square into it, copies it over the camera's target and gives it back; the frame shows the
// square over red, and the state around the buffer is the state the loop had before it.
TEST_F(CommandBufferGLES, ABufferDrawsIntoATemporaryTextureAndCopiesItToTheCamerasTarget)
{
    // This index is the texture's key within the buffer. The target, the blit and the release
    // below all use it, so they must come after the acquire.
    const int32_t temporary = FastPropertyName("_CommandTarget").index;
    AddBuffer("Observe before")->PluginEvent(&ObserveBefore, 0);
    RenderingCommandBuffer* effect = AddBuffer("Red backdrop");
    effect->AcquireTemporaryTexture(temporary, -1, -1, kRTFormatARGB32, 24, 0, RenderBufferManager::kReadWriteLinear, 1);
    effect->SetRenderTarget(RenderTargetIdentifier::OfTemporary(temporary), 0, -1);
    // A texture from the pool can hold old contents, so depth is cleared along with colour. At
    // depth 1, the far end, the square passes the depth test.
    effect->ClearTarget(ColorRGBAf{1, 0, 0, 1}, kGfxClearColor | kGfxClearDepth, 1.0f, 0);
    effect->DrawMesh(Matrix4x4f(), nullptr, m_Mesh, m_Material, 0, -1);
    // The copy covers the whole target and so replaces the camera's blue clear, corners included.
    // It has to come before the release, which gives the texture up.
    effect->Blit(RenderTargetIdentifier::OfTemporary(temporary), RenderTargetIdentifier::OfBuiltin(2), nullptr, -1);
    effect->ReleaseTemporaryTexture(temporary);
    AddBuffer("Observe after")->PluginEvent(&ObserveAfter, 0);

    RenderBufferManager& pool = GetRenderBufferManager();
    LogCapture log;
    const std::vector<uint8_t> pixels = DrawFrame();
    WritePNG("CommandBufferOverRed.png", pixels, GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height());
    // A shader or resource problem may only be logged while the frame still renders, so the log
    // has to stay empty; the first message is printed if it does not.
    EXPECT_EQ(log.Count(), 0u) << (log.Count() > 0 ? log.Entries()[0].message : "");

    const int width = GLESDeviceTestShell::Width();
    const int height = GLESDeviceTestShell::Height();
    // The square spans tan(30°)·5 ≈ 2.9 units of half-height, so about a third of the frame.
    EXPECT_EQ(PixelAt(pixels, width, width / 2, height / 2), kGreenPixel);
    // Two opposite corners lie well outside the square and show the clear colour of the temporary
    // texture.
    EXPECT_EQ(PixelAt(pixels, width, 1, 1), kRedPixel);
    EXPECT_EQ(PixelAt(pixels, width, width - 2, height - 2), kRedPixel);
    // After the release the buffer tracks no temporary, and the pool holds at least one free
    // texture, so it was returned for reuse and not destroyed.
    EXPECT_EQ(effect->GetTemporaryTextureCount(), 0u);
    EXPECT_GE(pool.GetFreeCount(), 1);

    // The second observer runs after the buffer has changed targets, drawn and blitted, so a
    // matrix, target or flag left behind by those commands shows up as a difference here.
    EXPECT_TRUE(ObservedMatrixEquals(gAfter.world, gBefore.world));
    EXPECT_TRUE(ObservedMatrixEquals(gAfter.view, gBefore.view));
    EXPECT_TRUE(ObservedMatrixEquals(gAfter.projection, gBefore.projection));
    EXPECT_EQ(gAfter.target, gBefore.target);
    EXPECT_EQ(gAfter.color, gBefore.color);
    EXPECT_EQ(gAfter.stencilFlag, gBefore.stencilFlag);
}
