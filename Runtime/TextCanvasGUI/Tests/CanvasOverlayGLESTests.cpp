// An overlay canvas drawn on llvmpipe: the batches and buffers its jobs wrote, mapped and drawn by
// the GLES device with the vertex-colour program and alpha blending, read back and written as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/Tests/VertexColorDrawing.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"

namespace
{
// The fixture makes the GLES device the current one, builds the program the draw uses and keeps
// the instance IDs of the objects the test creates. The test must set m_Material before AddImage,
// which hands it to each renderer.
class CanvasOverlayGLES : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before m_Device is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetGfxDevice(m_Device);
        // The manager is recreated once the test device is current, so no vertex format built
        // under an earlier device carries over. TearDown does the same in the other direction.
        DestroyMeshVertexFormatManager();
        CreateMeshVertexFormatManager();
        // The length leaves out the terminating null of the program text. The constructor also
        // receives m_Outputs, whose parameters and input bindings the test dereferences later.
        m_Program = new GlslGpuProgramGLES(Api(), kVertexColorProgram, sizeof(kVertexColorProgram) - 1, m_Outputs);
        ASSERT_TRUE(m_Program->IsSupported());
        GetScreenManagerIPhone().Reset();
        GetScreenManagerIPhone().UpdateScreenSize(GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height(), 3);
    }
    void TearDown() override
    {
        // Destruction runs last first, and an ID whose object is already gone looks up as null and
        // is passed over. The image objects are not listed because they hang under the canvas
        // root, which is.
        for (auto id = m_Objects.rbegin(); id != m_Objects.rend(); ++id)
            if (Object* object = Object::IDToPointer(*id))
                DestroyObjectImmediate(object, true);
        DestroyMeshVertexFormatManager();
        CreateMeshVertexFormatManager();
        // TearDown also runs after a SetUp that stopped early, so either pointer may still be null
        // here. The program has to go while its device still exists, before the base TearDown.
        if (m_Device != nullptr && m_Program != nullptr)
            Device().DestroyGpuProgram(m_Program);
        SetGfxDevice(nullptr);
        GfxDeviceGLESTest::TearDown();
    }

    // A quad over the screen rectangle (x, y, width, height) in the canvas centred on the screen.
    void AddImage(GameObject& canvas, float x, float y, float width, float height, const ColorRGBA& color)
    {
        // The canvas has its origin at the screen centre, so half the screen size is taken off
        // each corner. On a screen 64 pixels wide, x = 4 would become -28.
        const float cx = GLESDeviceTestShell::Width() * 0.5f, cy = GLESDeviceTestShell::Height() * 0.5f;
        auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        mesh->Reset();
        m_Objects.push_back(mesh->GetInstanceID());
        const Vector3f corners[4] = {Vector3f(x - cx, y - cy, 0), Vector3f(x - cx, y + height - cy, 0),
                                     Vector3f(x + width - cx, y + height - cy, 0), Vector3f(x + width - cx, y - cy, 0)};
        mesh->SetVertices(corners, 4);
        const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
        mesh->SetIndices(indices, 6, 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
        mesh->RecalculateBounds();
        GameObject* image = CreateGameObject("Image", {"RectTransform"});
        static_cast<Transform*>(image->GetTransform())
            ->SetParent(static_cast<Transform*>(canvas.GetTransform()), kTransformKeepLocalValues);
        auto* renderer = static_cast<UI::CanvasRenderer*>(AddComponent(*image, UI::CanvasRenderer::kClassID, nullptr));
        renderer->SetMesh(mesh);
        // The count comes first because SetMaterial accepts only indices below it.
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(m_Material, 0);
        renderer->SetColor(color);
    }

    GpuProgramOutputs m_Outputs;
    GlslGpuProgramGLES* m_Program = nullptr;
    dynamic_array<uint8_t> m_Stream{kMemTempAlloc};
    std::vector<int32_t> m_Objects;
    Material* m_Material = nullptr;
};

// Compares red, green and blue of two pixels packed with red in the top byte. The shifts 8, 16 and
// 24 skip the lowest byte, so alpha is never compared. With a tolerance of 1, 0xFF7F7FFF matches
// 0xFF8080FF. The casts to int keep a negative difference from wrapping.
bool Near(uint32_t pixel, uint32_t expected, int tolerance)
{
    for (int shift = 8; shift < 32; shift += 8)
        if (std::abs(int((pixel >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}
}  // namespace

// The white image covers x 4 to 34 and y 4 to 20, the red one x 20 to 50 and y 12 to 32, so they
// overlap in x 20 to 34 and y 12 to 20. Red is added second and must be blended over white.
TEST_F(CanvasOverlayGLES, AWhiteImageAndAHalfTransparentRedOneBlendWhereTheyOverlap)
{
    GameObject* root = CreateGameObject("Canvas", {"RectTransform"});
    m_Objects.push_back(root->GetInstanceID());
    // The component is added while the object is inactive, so the overlay mode is already stored
    // when the canvas becomes active.
    root->SetActive(false);
    auto* canvas = static_cast<UI::Canvas*>(AddComponent(*root, UI::Canvas::kClassID, nullptr));
    canvas->SetStoredRenderMode(UI::kCanvasRenderOverlay);
    root->SetActive(true);
    m_Material = static_cast<Material*>(Object::Produce(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Material->Reset();
    m_Objects.push_back(m_Material->GetInstanceID());
    AddImage(*root, 4, 4, 30, 16, ColorRGBA(1, 1, 1, 1));
    AddImage(*root, 20, 12, 30, 20, ColorRGBA(1, 0, 0, 0.5f));
    UI::GetCanvasManagerPtr()->FitAllToScreen();
    UI::GetCanvasManagerPtr()->WillRenderCanvases();
    UI::CanvasBatchData& data = canvas->GetBatchData();
    // The geometry job fills the buffers and ranges, so it has to finish before they are read or
    // drawn.
    data.WaitForGeometry();
    // Both images share one material, so they merge into a single range. Their different colours
    // do not split it because they travel in the vertices.
    ASSERT_EQ(data.GetUsedRangeCount(), 1);

    const int width = GLESDeviceTestShell::Width();
    const int height = GLESDeviceTestShell::Height();
    GfxDevice& device = Device();
    device.BeginFrame();
    device.SetViewport({0, 0, width, height});
    device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    Matrix4x4f identity;
    identity.SetIdentity();
    // With identity world and view matrices the overlay projection alone maps the batched vertices
    // to the screen.
    device.SetWorldMatrix(identity);
    device.SetViewMatrix(identity);
    device.SetProjectionMatrix(canvas->GetOverlayProjection());
    // This has to follow the matrix calls, since it copies the device's built-in values into the
    // stream as they stand now.
    WriteParameterValues(*m_Outputs.parameters, nullptr, nullptr, device.GetBuiltinParamValues(), m_Stream, 0, nullptr,
                         nullptr);
    BindTestProgram(Device(), m_Program, m_Outputs, m_Stream);
    BlendStateDescription blend;
    blend.blendEnabled = 1;
    blend.sourceColor = 5;        // source alpha
    blend.destinationColor = 10;  // one minus source alpha
    device.SetBlendState(device.CreateBlendState(blend));
    DepthStateDescription depth;
    depth.write = 0;
    depth.compareFunction = 8;
    device.SetDepthState(device.CreateDepthState(depth));
    const VertexStreamSource stream{data.GetVertexBuffer(), uint32_t(data.GetVertexStride()), 0};
    // The range is copied because the instance count is set on it before the draw.
    DrawBuffersRange range = data.GetDrawRanges()[0].range;
    range.instanceCount = 1;
    device.DrawBuffers(data.GetIndexBuffer(), &stream, 1, &range, 1, data.GetVertexDeclaration(), *m_Outputs.inputBindings);

    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    ASSERT_TRUE(device.CaptureScreenshot(0, 0, width, height, pixels.data()));
    // The picture is written before the pixel checks, so it is there to look at when one of them
    // fails.
    WritePNG("CanvasOverlayGLES.png", pixels, width, height);
    device.EndFrame();

    // Half red over white gives red 1, green 0.5 and blue 0.5, hence 0xFF8080FF. That check allows
    // a tolerance of 2 for rounding, while white and blue have to match exactly.
    const uint32_t white = 0xFFFFFFFF, blue = 0x0000FFFF, blended = 0xFF8080FF;
    // Inside the white rectangle only, one pixel in from each edge, and one pixel out.
    for (const auto& p : {std::pair{5, 5}, std::pair{18, 18}, std::pair{4, 19}, std::pair{33, 5}})
        EXPECT_TRUE(Near(PixelAt(pixels, width, p.first, p.second), white, 0)) << p.first << "," << p.second;
    // These points lie outside both rectangles and must keep the clear colour. At (10, 21) the
    // white image has ended, its last row being 19, and the red one only starts at x = 20.
    for (const auto& p : {std::pair{2, 10}, std::pair{10, 2}, std::pair{10, 21}, std::pair{60, 60}})
        EXPECT_TRUE(Near(PixelAt(pixels, width, p.first, p.second), blue, 0)) << p.first << "," << p.second;
    // The overlap: half red over white.
    for (const auto& p : {std::pair{25, 15}, std::pair{32, 18}})
        EXPECT_TRUE(Near(PixelAt(pixels, width, p.first, p.second), blended, 2))
            << std::hex << PixelAt(pixels, width, p.first, p.second);
}
