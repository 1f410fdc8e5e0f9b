// End to end on Mesa's llvmpipe: a script builds a quad, colours its material by property ID
// and the main camera draws it through culling and the forward loop. The frame is written as a
// PNG beside the results.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <lz4.h>

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/Tests/SubProgramBlobWriter.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Tests/Support/LogCapture.h"

// The compiled program both stages of the shader name, as a stored shader keeps it.
#define ORVEX_SCRIPT_COLOR_PROGRAM \
    "#version 300 es\n"\
    "precision highp float;\n"\
    "#ifdef VERTEX\n"\
    "in vec4 in_POSITION0;\n"\
    "uniform mat4 glstate_matrix_mvp;\n"\
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"\
    "#endif\n"\
    "#ifdef FRAGMENT\n"\
    "uniform vec4 _Color;\n"\
    "out vec4 fragColor;\n"\
    "void main() { fragColor = _Color; }\n"\
    "#endif\n"

namespace
{
using OrvexEngine::Color;
using OrvexEngine::Vector3;

// Draws the material's "_Color" where the mesh is.
const char kColorShaderText[] =
    "Shader \"Test/ScriptColor\" {\n"
    " Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
    " SubShader { Pass {\n"
    "  Tags { \"LightMode\" = \"Always\" }\n"
    "  Cull Off ZTest Always ZWrite Off\n"
    "  Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    " } }\n"
    "}\n";

// Sets up the process-wide state that a camera render reads: current device, renderer query,
// vertex formats, screen size and graphics caps. SetUp and TearDown must stay paired, because
// whatever is left behind would be seen by later tests in the same process.
class ScriptCameraGLES : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        // The base class may skip or fail the test when it cannot provide a device. Returning here
        // leaves the global state alone, and TearDown makes the matching check on m_Device before
        // it undoes anything.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetGfxDevice(m_Device);
        SetCurrentRendererQuery([] { return 11; });
        // The vertex format manager is rebuilt once the device is current, so that it holds
        // nothing from before. TearDown rebuilds it again, so formats made for this device do not
        // outlive it.
        DestroyMeshVertexFormatManager();
        CreateMeshVertexFormatManager();
        // The screen size follows the test's back buffer, so the camera's view covers exactly the
        // pixels that are read back later.
        GetScreenManagerIPhone().UpdateScreenSize(Width(), Height(), 3);
        // The camera fills the back buffer, so the device's own clear is the whole clear; the
        // clear shader of the built-in resources is not needed.
        m_SavedCaps = GetGraphicsCaps();
        GetGraphicsCaps().clearRespectsViewport = true;
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            // Objects go in reverse order of creation, so the material is destroyed before the
            // shader it was made from. IDs are kept instead of pointers, so an object that has
            // already gone is looked up as null and skipped.
            for (auto it = m_Created.rbegin(); it != m_Created.rend(); ++it)
                if (Object* object = Object::IDToPointer(*it))
                    DestroyObjectImmediate(object, true);
            // Cached materials and shaders are released while the device is still current;
            // SetGfxDevice(nullptr) has to come after them.
            Material::ForgetCachedMaterials();
            Shader::ShutdownShaders();
            DestroyMeshVertexFormatManager();
            CreateMeshVertexFormatManager();
            SetCurrentRendererQuery(nullptr);
            SetGfxDevice(nullptr);
            GetScreenManagerIPhone().UpdateScreenSize(200, 100, 3);
            GetGraphicsCaps() = m_SavedCaps;
        }
        GfxDeviceGLESTest::TearDown();
    }
    static int Width() { return GLESDeviceTestShell::Width(); }
    static int Height() { return GLESDeviceTestShell::Height(); }
    // Records the object for TearDown and returns it unchanged, so a creation call can be wrapped
    // in place.
    template <class T>
    T* Track(T* object)
    {
        m_Created.push_back(object->GetInstanceID());
        return object;
    }
    // Packs a pixel as 0xRRGGBBAA from rows of four-byte pixels. With a width of 64, pixel (1, 1)
    // starts at byte (1 * 64 + 1) * 4 = 260, and the bytes 0, 0, 255, 255 there give 0x0000FFFF,
    // opaque blue.
    static uint32_t PixelAt(const std::vector<uint8_t>& rgba, int x, int y)
    {
        const uint8_t* p = rgba.data() + (size_t(y) * size_t(Width()) + size_t(x)) * 4;
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    }

    std::vector<int32_t> m_Created;
    GraphicsCaps m_SavedCaps;
};
}  // namespace

TEST_F(ScriptCameraGLES, TheMainCameraDrawsAScriptBuiltQuadInItsMaterialsColour)
{
    // The blob holds a single entry at index 0. Both Program blocks of the shader text name it
    // with GpuProgramIndex 0, and the VERTEX and FRAGMENT sections of the source tell the two
    // stages apart.
    SubProgramEntryWriter entry;
    entry.Header(4).U32(0).String(ORVEX_SCRIPT_COLOR_PROGRAM).U32(0).U32(0).U32(0).U32(0);
    const std::vector<uint8_t> blob = MakeSubProgramBlob({entry.Bytes()});
    // LZ4_compressBound gives the worst-case size, so the output always fits; the buffer is then
    // cut down to the bytes really written. A raw LZ4 block does not record its unpacked length,
    // which is why blob.size() is passed to SetStoredForm as well.
    std::vector<uint8_t> compressed(size_t(LZ4_compressBound(int(blob.size()))));
    compressed.resize(size_t(LZ4_compress_default(reinterpret_cast<const char*>(blob.data()),
                                                  reinterpret_cast<char*>(compressed.data()), int(blob.size()),
                                                  int(compressed.size()))));
    // Stored and read back, as the data builder writes a shader and the player loads it.
    auto* stored = Track(static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    stored->SetStoredForm(kColorShaderText, compressed, uint32_t(blob.size()));
    const std::vector<uint8_t> bytes = WriteTransferBytes(*stored);
    auto* shader = Track(static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    ReadTransferBytes<StreamReadTransfer>(*shader, bytes);
    // The shader read from the bytes is prepared and then finished, in that order, before anything
    // uses it. If it is not supported on this device, the test stops here, as no later pixel would
    // mean anything.
    shader->AfterLoadPrepare();
    shader->AfterLoad(kAfterLoadFromFile);
    ASSERT_TRUE(shader->IsSupported());
    Material* nativeMaterial = Track(Material::CreateMaterial(shader, 0));

    GameObject* eye = Track(CreateGameObjectWithHideFlags("Eye", true, 0, {"Transform", "Camera"}));
    // This tag is what lets Camera::get_main find the object further down; without it the script
    // side would have no camera to work with.
    eye->SetTag(uint16_t(kMainCameraTag));
    GameObject* quad = Track(CreateGameObjectWithHideFlags("Quad", true, 0, {"Transform", "MeshFilter", "MeshRenderer"}));
    // Component indices follow the creation list: 0 is the transform, 1 the mesh filter and 2 the
    // mesh renderer, and the later lookups rely on that order. The quad is moved to z = 5 to lie
    // in front of the camera, whose transform is left alone.
    static_cast<Transform*>(quad->GetComponentAtIndex(0))->SetPosition(Vector3f(0.0f, 0.0f, 5.0f));

    // The script's part: the quad, its colour by ID, the camera's clear colour, all through the
    // managed API.
    OrvexEngine::Camera* camera = OrvexEngine::Camera::get_main();
    ASSERT_NE(camera, nullptr);
    camera->set_backgroundColor(Color{0.0f, 0.0f, 1.0f, 1.0f});
    auto* mesh = xelcor::New<OrvexEngine::Mesh>();
    // Creating the managed mesh also creates a native one, which must be tracked by hand because
    // no native creation call returned it.
    Track(static_cast<Object*>(GetNativePointerFromManagedObject(reinterpret_cast<XelcorObject*>(mesh))));
    auto* vertices = System::SZArray<Vector3>::New(4);
    const Vector3 corners[] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    for (int32_t i = 0; i < 4; ++i)
        vertices->Set(i, corners[i]);
    auto* triangles = System::SZArray<int32_t>::New(6);
    // Two triangles share the diagonal from corner 0 to corner 2. The vertices are set before the
    // triangles, so the indices 0 to 3 refer to corners that the mesh already has.
    const int32_t indices[] = {0, 1, 2, 0, 2, 3};
    for (int32_t i = 0; i < 6; ++i)
        triangles->Set(i, indices[i]);
    mesh->set_vertices(vertices);
    mesh->set_triangles(triangles);
    auto* filter = reinterpret_cast<OrvexEngine::MeshFilter*>(GetOrCreateManagedWrapper(quad->GetComponentAtIndex(1)));
    filter->set_mesh(mesh);
    auto* renderer = reinterpret_cast<OrvexEngine::Renderer*>(GetOrCreateManagedWrapper(quad->GetComponentAtIndex(2)));
    auto* material = reinterpret_cast<OrvexEngine::Material*>(GetOrCreateManagedWrapper(nativeMaterial));
    // The name is turned into an ID once and the colour is set by that ID, so the ID must lead to
    // the same "_Color" that the shader declares.
    const int32_t colorID = OrvexEngine::Shader::PropertyToID(System::String::FromUtf8("_Color"));
    material->SetColor(colorID, Color{1.0f, 0.5f, 0.0f, 1.0f});
    renderer->set_material(material);

    Camera& native = *static_cast<Camera*>(GetNativePointerFromManagedObject(reinterpret_cast<XelcorObject*>(camera)));
    native.SetClearFlags(2);
    // Culling has to come before Render, which draws from its results, and the pixels are captured
    // while the frame is still open, before EndFrame.
    Device().BeginFrame();
    CullResults results;
    native.CullWithReplacement(nullptr, std::string(), results);
    ASSERT_TRUE(results.isValid);
    native.Render(results, *GetPassGlobals(), nullptr, 0);
    std::vector<uint8_t> pixels(size_t(Width()) * size_t(Height()) * 4);
    ASSERT_TRUE(Device().CaptureScreenshot(0, 0, Width(), Height(), pixels.data()));
    Device().EndFrame();
    // The picture is written before the colour checks, so it is there to look at when one of them
    // fails.
    WritePNG("ScriptCameraGLES.png", pixels, Width(), Height());

    const uint32_t centre = PixelAt(pixels, Width() / 2, Height() / 2);
    EXPECT_EQ(centre >> 24, 0xFFu) << std::hex << centre;
    // Half intensity is 0.5 * 255 = 127.5, which a device may store as 127 or 128, so one step of
    // tolerance is allowed. Full and zero channels have no such rounding and are compared exactly.
    EXPECT_NEAR(double((centre >> 16) & 0xFF), 128.0, 1.0) << std::hex << centre;
    EXPECT_EQ((centre >> 8) & 0xFF, 0u) << std::hex << centre;
    // Two opposite corners, each one pixel in from the edge, must still be blue. That shows the
    // quad covers only part of the frame and that the clear reached both ends of it.
    EXPECT_EQ(PixelAt(pixels, 1, 1), 0x0000FFFFu) << "a corner keeps the clear colour";
    EXPECT_EQ(PixelAt(pixels, Width() - 2, Height() - 2), 0x0000FFFFu);
}
