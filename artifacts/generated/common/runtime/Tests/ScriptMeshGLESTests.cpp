// A mesh built and recoloured only through the scripts' calls, drawn on Mesa's llvmpipe: the
// pixels show that positions, colours and triangles set from managed arrays and lists reach the
// device as given.

#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Mesh.h"
#include "Platform/Xelcor/Allocation.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/VertexColorDrawing.h"
#include "Runtime/GraphicsDevice/SubMeshDrawing.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/Tests/VertexColorGLESFixture.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/SceneGraph/DestroyObject.h"

namespace
{
using OrvexEngine::Color;
using OrvexEngine::Color32;
using OrvexEngine::Vector3;

// Holds one script-made mesh and draws it as often as a test asks, so that a test can change the
// mesh between frames and compare the pixels.
class ScriptMeshGLES : public VertexColorGLESTest
{
protected:
    // The native mesh is destroyed before the base class takes its own state down. The pointer is
    // still null when the test body never ran, for instance after a skip.
    void TearDown() override
    {
        if (m_Mesh != nullptr)
            DestroyObjectImmediate(static_cast<Object*>(GetNativePointerFromManagedObject(m_Mesh)), true);
        VertexColorGLESTest::TearDown();
    }

    std::vector<uint8_t> DrawFrame(const char* pngName)
    {
        const int width = GLESDeviceTestShell::Width();
        const int height = GLESDeviceTestShell::Height();
        auto* mesh = static_cast<Mesh*>(GetNativePointerFromManagedObject(m_Mesh));
        GfxDevice& device = Device();
        device.BeginFrame();
        device.SetViewport({0, 0, width, height});
        // With default matrices for world, view and projection, the mesh positions land directly
        // in clip space: x from -0.9 to -0.1 lies in the left half of the frame, whatever its
        // size.
        device.SetWorldMatrix(Matrix4x4f());
        device.SetViewMatrix(Matrix4x4f());
        device.SetProjectionMatrix(Matrix4x4f());
        device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
        // The program is bound first because the draw call takes its input bindings from
        // m_Outputs.
        BindTestProgram(Device(), m_Program, m_Outputs, m_Stream);
        DrawMeshSubsetImmediate(*m_Outputs.inputBindings, mesh->GetDrawableMesh(), 0, nullptr);
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        // EXPECT is used because a fatal gtest assertion cannot appear in a function that returns
        // a value. After a failed capture the frame is still closed properly.
        EXPECT_TRUE(device.CaptureScreenshot(0, 0, width, height, pixels.data()));
        WritePNG(pngName, pixels, width, height);
        device.EndFrame();
        return pixels;
    }

    OrvexEngine::Mesh* m_Mesh = nullptr;
};
}  // namespace

// Two rectangles, clockwise (this back end's front face): red on the left, green on the right;
// then the right one turns white through the list setter, whose backing array is larger.
TEST_F(ScriptMeshGLES, AMeshBuiltFromScriptsDrawsItsColoursAndTakesNewOnes)
{
    m_Mesh = xelcor::New<OrvexEngine::Mesh>();
    const Vector3 positions[] = {{-0.9f, -0.5f, 0}, {-0.9f, 0.5f, 0}, {-0.1f, 0.5f, 0}, {-0.1f, -0.5f, 0},
                                 {0.1f, -0.5f, 0},  {0.1f, 0.5f, 0},  {0.9f, 0.5f, 0},  {0.9f, -0.5f, 0}};
    auto* vertices = System::SZArray<Vector3>::New(8);
    auto* colors = System::SZArray<Color>::New(8);
    for (int32_t i = 0; i < 8; ++i)
    {
        vertices->Data()[i] = positions[i];
        colors->Data()[i] = i < 4 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1};
    }
    // The second rectangle repeats the pattern of the first with 4 added to each index, so the two
    // share no vertices and their colours cannot blend into each other.
    const int32_t indices[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    auto* triangles = System::SZArray<int32_t>::New(12);
    for (int32_t i = 0; i < 12; ++i)
        triangles->Data()[i] = indices[i];
    m_Mesh->set_vertices(vertices);
    m_Mesh->set_colors(colors);
    m_Mesh->set_triangles(triangles);

    const int width = GLESDeviceTestShell::Width();
    std::vector<uint8_t> pixels = DrawFrame("ScriptMeshGLES.png");
    // On a 64 by 64 frame, x = 16 and x = 48 fall near -0.5 and 0.5, inside the rectangles. x = 32
    // falls in the gap between -0.1 and 0.1, and y = 60 is near 0.9, beyond the rectangles' edge
    // at 0.5, so both of those show the clear colour.
    EXPECT_EQ(PixelAt(pixels, width, 16, 32), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, width, 48, 32), 0x00FF00FFu);
    EXPECT_EQ(PixelAt(pixels, width, 32, 32), 0x0000FFFFu);
    EXPECT_EQ(PixelAt(pixels, width, 48, 60), 0x0000FFFFu);

    // The list has room for 32 colours but holds 8, one per vertex. The setter must go by the
    // list's count; going by its backing array would pass 24 entries that were never added.
    auto* recolour = xelcor::New<System::Collections::Generic::List<Color32>>(32);
    for (int32_t i = 0; i < 8; ++i)
        recolour->Add(i < 4 ? Color32{255, 0, 0, 255} : Color32{255, 255, 255, 255});
    // Only the colours are replaced. Positions and triangles are not set again, so the second
    // frame also shows that they survive the change, and that byte colours give the same red as
    // the float ones did.
    m_Mesh->SetColors(recolour);
    pixels = DrawFrame("ScriptMeshRecolouredGLES.png");
    EXPECT_EQ(PixelAt(pixels, width, 16, 32), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, width, 48, 32), 0xFFFFFFFFu);
}
