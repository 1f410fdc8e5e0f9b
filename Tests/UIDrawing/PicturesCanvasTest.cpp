/*
 * Draws a UI canvas through a real OpenGL ES device into an off-screen texture, reads the pixels
 * back for checking, and feeds touches to the controls frame by frame. SetUp prepares the device,
 * the built-in resources, the touch input and an empty overlay canvas, in that order, because each
 * step relies on earlier ones. A test then fills the canvas and compares pixels from DrawFrame, or
 * calls AddEventSystem and sends touches that each run a frame. The device is shared between tests
 * while resources and caches are not, so TearDown has to empty them.
 */
#include "Tests/UIDrawing/PicturesCanvasTest.h"

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/InputModules/StandaloneInputModule.h"
#include "Managed/UIEventsControls/Raycasters/GraphicRaycaster.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShellInterface/ScriptingShellServices.h"
#include "Runtime/ShellInterface/TouchInput.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Tests/UIDrawing/PicturesDevice.h"
#include "Tests/UIDrawing/ScreenTouchPlacement.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"

namespace
{
const ColorRGBAf kPicturesClearColor{0.0f, 0.0f, 0.25f, 1.0f};

// The variable exists only for its initializer, which installs the hooks during static
// initialisation, before any SetUp touches a file.
const bool gPicturesCanvasFileSystemHooksInstalled = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();
}

void PicturesCanvasTest::SetUp()
{
    UIDrawingTest::SetUp();
    // A skip leaves SetUp here with no device set, yet TearDown still runs. That is why TearDown
    // tests m_Device and then takes a short path.
    if (!GLESDeviceTestShell::Available())
        GTEST_SKIP() << "no OpenGL ES through surfaceless EGL";
    m_Device = SharedPicturesDevice();
    ASSERT_NE(m_Device, nullptr);
    if (GetPersistentManagerPtr() == nullptr)
        CreatePersistentManager();
    // The file must be written and its path mapped before the resource manager initialises, and
    // the shader lookup further down depends on both.
    ASSERT_TRUE(WriteBuiltinResourceFile(m_Folder.Child(kBuiltinResourceFileName)));
    GetPersistentManager().SetPathRemap("library/orvex default resources", m_Folder.Child(kBuiltinResourceFileName));
    GetBuiltinResourceManager().InitializeResources();
    InitializeBuiltinTextures();
    InstallScriptingShellServices();
    GetScreenManagerIPhone().Reset();
    GetScreenManagerIPhone().UpdateScreenSize(kWidth, kHeight, 3);
    ResetTouches();
    SetInputFrame(1);
    SetTouchGameView(&m_View);
    Input().SetMouseEmulation(false);
    OrvexEngine::UI::CanvasUpdateRegistry::get_instance();

    auto* shader = static_cast<Shader*>(GetBuiltinResourceManager().GetResource(Shader::kClassID, "UI-Default.shader"));
    ASSERT_NE(shader, nullptr);
    Material* material = Material::CreateMaterial(shader, 0);
    // Kept as an ID, not a pointer, so TearDown can find out whether the material still exists.
    m_MaterialID = material->GetInstanceID();
    m_Material = UITest::Managed<OrvexEngine::Material>(material);

    m_CanvasObject = &MakeUIObject("canvas");
    // Inactive while it is configured, so that the canvas becomes active with overlay mode already
    // set.
    m_CanvasObject->SetActive(false);
    auto* canvas = static_cast<::UI::Canvas*>(AddComponent(*m_CanvasObject, ::UI::Canvas::kClassID, nullptr));
    canvas->SetStoredRenderMode(::UI::kCanvasRenderOverlay);
    m_CanvasObject->SetActive(true);
}

void PicturesCanvasTest::TearDown()
{
    // The view is a member of this fixture, so the touch input must let go of it before the
    // fixture is destroyed.
    SetTouchGameView(nullptr);
    ResetTouches();
    if (m_Device == nullptr)
    {
        UIDrawingTest::TearDown();
        return;
    }
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    // The scene's objects go before the graphics resources they draw with: first the material,
    // then the caches, the shaders and the resource file's contents.
    UIDrawingTest::TearDown();
    // The lookup gives null if the material has already been destroyed, and then there is nothing
    // to do.
    if (::Object* material = ::Object::IDToPointer(m_MaterialID))
        DestroyObjectImmediate(material, true);
    GetRenderBufferManager().Cleanup();
    Material::ForgetCachedMaterials();
    Shader::ShutdownShaders();
    GetBuiltinResourceManager().UnloadAllResources();
    // The next test writes its resource file into a folder of its own.
    DestroyPersistentManager();
    Shader::SetDefault(nullptr);
    ResetCurrentShaderName();
}

// With both anchors and the pivot at (0, 0), x and y give the lower left corner measured from the
// parent's, and sizeDelta is the size itself.
void PicturesCanvasTest::PlaceAt(GameObject& object, float x, float y, float width, float height)
{
    OrvexEngine::RectTransform* rect = RectOf(object);
    rect->set_anchorMin(OrvexEngine::Vector2{0.0f, 0.0f});
    rect->set_anchorMax(OrvexEngine::Vector2{0.0f, 0.0f});
    rect->set_pivot(OrvexEngine::Vector2{0.0f, 0.0f});
    rect->set_anchoredPosition(OrvexEngine::Vector2{x, y});
    rect->set_sizeDelta(OrvexEngine::Vector2{width, height});
}

std::vector<uint8_t> PicturesCanvasTest::DrawFrame(const char* pngName)
{
    RenderTexture* target = GetRenderBufferManager().GetTempBuffer(kWidth, kHeight, kDepthFormat24, kRTFormatARGB32, 0,
                                                                    RenderBufferManager::kReadWriteLinear, 1);
    EXPECT_NE(target, nullptr);
    EXPECT_TRUE(RenderTexture::SetActive(target, 0, -1, 0));
    m_Device->Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, kPicturesClearColor, 1.0f, 0);
    ::UI::CanvasManager* manager = ::UI::GetCanvasManagerPtr();
    // The order matters: fitting sets the canvas sizes, the rebuild uses them, and the geometry
    // must be finished before it is drawn.
    manager->FitAllToScreen();
    manager->WillRenderCanvases();
    for (::UI::Canvas* canvas : manager->GetCanvases())
        canvas->GetBatchData().WaitForGeometry();
    manager->DrawOverlayCanvases(0);
    // The filler makes a readback that wrote nothing visible as 0x5A in every byte.
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4, 0x5A);
    ImageReference image{kTexFormatRGBA32, kWidth, kHeight, kWidth * 4, pixels.data()};
    EXPECT_TRUE(m_Device->ReadbackImage(image, 0, 0, kWidth, kHeight, 0, 0));
    WritePNG(pngName, pixels, kWidth, kHeight);
    GetRenderBufferManager().ReleaseTempBuffer(target);
    return pixels;
}

// Rows follow each other without padding, 4 bytes to a pixel: (3, 2) starts at byte (2 x kWidth +
// 3) x 4. The pointer is valid only while the vector lives, so keep the result of DrawFrame in a
// variable.
const uint8_t* PicturesCanvasTest::PixelAt(const std::vector<uint8_t>& pixels, int x, int y)
{
    return pixels.data() + (size_t(y) * size_t(kWidth) + size_t(x)) * 4;
}

// Alpha is not compared, and a difference equal to the tolerance still passes.
bool PicturesCanvasTest::Near(const uint8_t* pixel, int r, int g, int b, int tolerance)
{
    return std::abs(pixel[0] - r) <= tolerance && std::abs(pixel[1] - g) <= tolerance && std::abs(pixel[2] - b) <= tolerance;
}

void PicturesCanvasTest::AddEventSystem()
{
    Add<OrvexEngine::UI::GraphicRaycaster>(*m_CanvasObject);
    GameObject& eventObject = MakeUIObject("EventSystem");
    Add<OrvexEngine::EventSystems::EventSystem>(eventObject);
    Add<OrvexEngine::EventSystems::StandaloneInputModule>(eventObject);
}

// Runs a frame before returning, so the press has been handled by then. Keep the returned touch,
// as TouchUp needs the same one.
HostTouchRef PicturesCanvasTest::TouchDown(float x, float y)
{
    auto touch = std::make_shared<HostTouch>();
    touch->view = &m_View;
    Place(touch, 0, x, y);
    AppTouchesBegan({touch}, {touch});
    Frame();
    return touch;
}

void PicturesCanvasTest::TouchUp(const HostTouchRef& touch)
{
    // The touch stores y from the other edge of the screen than Place expects, so it is flipped
    // back and the finger lifts where it stands.
    Place(touch, 3, float(touch->x), float(kHeight - touch->y));
    AppTouchesEnded({touch}, {touch});
    Frame();
}

void PicturesCanvasTest::Frame(double seconds)
{
    // Comes first, so that the frame sees the touches just delivered.
    TouchFrameUpdate();
    RunFrame(seconds);
}

void PicturesCanvasTest::Place(const HostTouchRef& touch, int phase, float x, float y)
{
    PlaceScreenTouch(*touch, phase, x, y, kHeight);
}
