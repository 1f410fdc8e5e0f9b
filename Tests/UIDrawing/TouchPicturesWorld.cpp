/*
 * Sets up a game screen that tests can touch and draw: a graphics device, a screen size, the touch
 * input state and helpers that build a canvas, an event system and images. A touch helper places
 * the host touch, reports it as the app would and then runs a frame, so its effect can be seen
 * when the call returns. Touches and screen state are global, so setup resets them for each test.
 * A finger is one shared object that must be passed on from TouchDown to TouchMove and TouchUp.
 */
#include "Tests/UIDrawing/TouchPicturesWorld.h"

#include <memory>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/InputModules/StandaloneInputModule.h"
#include "Managed/UIEventsControls/Raycasters/GraphicRaycaster.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Scaling/CanvasScaler.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShellInterface/ScriptingShellServices.h"
#include "Runtime/ShellInterface/TouchInput.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Tests/UIDrawing/PicturesDevice.h"
#include "Tests/UIDrawing/PicturesResources.h"
#include "Tests/UIDrawing/ScreenTouchPlacement.h"

namespace
{
const ColorRGBAf kTouchPicturesBackground{0.0f, 0.0f, 0.25f, 1.0f};

}

void TouchPicturesTest::SetUp()
{
    UIDrawingTest::SetUp();
    // Skipping returns before a device is set, and TearDown takes the null device as the sign that
    // there are no pictures resources to release.
    if (!GLESDeviceTestShell::Available())
        GTEST_SKIP() << "no OpenGL ES through surfaceless EGL";
    StartDevice();
    InstallScriptingShellServices();
    GetScreenManagerIPhone().Reset();
    GetScreenManagerIPhone().UpdateScreenSize(kScreenWidth, kScreenHeight, 3);
    ResetTouches();
    SetInputFrame(1);
    SetTouchGameView(&m_View);
    Input().SetMouseEmulation(false);
    OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
}

void TouchPicturesTest::TearDown()
{
    // The touch code holds a pointer to a member of this fixture, so it is cleared before the
    // fixture goes away.
    SetTouchGameView(nullptr);
    ResetTouches();
    if (m_Device == nullptr)
    {
        UIDrawingTest::TearDown();
        return;
    }
    // The render target is unbound before the objects are torn down. The material goes after the
    // scene whose images use it, and the loaded resources go last.
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    UIDrawingTest::TearDown();
    if (::Object* material = ::Object::IDToPointer(m_MaterialID))
        DestroyObjectImmediate(material, true);
    UnloadPicturesResources();
}

// The program's shared device; the built-in resources and "UI/Default" per test.
void TouchPicturesTest::StartDevice()
{
    m_Device = SharedPicturesDevice();
    ASSERT_NE(m_Device, nullptr);
    ::Material* material = LoadPicturesResources(m_Folder);
    ASSERT_NE(material, nullptr);
    m_MaterialID = material->GetInstanceID();
    m_Material = UITest::Managed<OrvexEngine::Material>(material);
}

GameObject& TouchPicturesTest::MakeTouchCanvas()
{
    GameObject& canvasObject = MakeUIObject("canvas");
    // The canvas is added while its object is inactive, so the overlay mode is already stored when
    // activation enables it. The scaler and the raycaster follow once the canvas is live.
    canvasObject.SetActive(false);
    auto* canvas = static_cast<::UI::Canvas*>(AddComponent(canvasObject, ::UI::Canvas::kClassID, nullptr));
    canvas->SetStoredRenderMode(::UI::kCanvasRenderOverlay);
    canvasObject.SetActive(true);
    Add<OrvexEngine::UI::CanvasScaler>(canvasObject);
    Add<OrvexEngine::UI::GraphicRaycaster>(canvasObject);
    return canvasObject;
}

void TouchPicturesTest::MakeEventSystem()
{
    GameObject& eventObject = MakeUIObject("EventSystem");
    Add<OrvexEngine::EventSystems::EventSystem>(eventObject);
    Add<OrvexEngine::EventSystems::StandaloneInputModule>(eventObject);
}

GameObject& TouchPicturesTest::MakeImage(const char* name, GameObject& parent, float x, float y, float width, float height,
                                         OrvexEngine::Color color)
{
    GameObject& object = MakeUIObject(name, &parent);
    auto* image = Add<OrvexEngine::UI::Image>(object);
    image->set_material(m_Material);
    image->set_color(color);
    PlaceAt(object, x, y, width, height);
    return object;
}

std::vector<uint8_t> TouchPicturesTest::DrawFrame(const char* pngName)
{
    return DrawOverlayPicture(*m_Device, kScreenWidth, kScreenHeight, kTouchPicturesBackground, pngName);
}

const uint8_t* TouchPicturesTest::PixelAt(const std::vector<uint8_t>& pixels, int x, int y)
{
    // Pixels are four bytes each, stored row after row, so x = 2, y = 1 starts at byte
    // (kScreenWidth + 2) * 4. The pointer is valid only while the vector lives, and the
    // coordinates are not range-checked.
    return pixels.data() + (size_t(y) * kScreenWidth + size_t(x)) * 4;
}

HostTouchRef TouchPicturesTest::TouchDown(float x, float y)
{
    auto touch = std::make_shared<HostTouch>();
    touch->view = &m_View;
    Place(touch, 0, x, y);
    AppTouchesBegan({touch}, {touch});
    Frame();
    return touch;
}

void TouchPicturesTest::TouchMove(const HostTouchRef& touch, float x, float y)
{
    Place(touch, 1, x, y);
    AppTouchesMoved({touch}, {touch});
    Frame();
}

void TouchPicturesTest::TouchUp(const HostTouchRef& touch, double frameSeconds)
{
    // The touch stores y measured from the opposite edge to the one Place expects, so it is turned
    // back first: on a screen 500 high, a stored 400 is passed as 100. The finger thus lifts where
    // it last was.
    Place(touch, 3, float(touch->x), float(kScreenHeight - touch->y));
    AppTouchesEnded({touch}, {touch});
    Frame(frameSeconds);
}

void TouchPicturesTest::Frame(double seconds)
{
    // Touch input is brought up to date before the frame runs, so the event system sees the new
    // state in that same frame.
    TouchFrameUpdate();
    RunFrame(seconds);
}

void TouchPicturesTest::Place(const HostTouchRef& touch, int phase, float x, float y)
{
    PlaceScreenTouch(*touch, phase, x, y, kScreenHeight);
}
