// A menu button end to end on llvmpipe: an overlay canvas of 320 x 240 with a canvas scaler and
// a graphic raycaster, an event system with the standalone module reading real touches from the
// engine's touch table, and a button on a white image with the default colour tint whose click
// has a runtime listener and a persistent one on a game script. Frames are drawn through the GLES
// device and written as PNGs.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Events/EventAction.h"
#include "Managed/EngineAPI/Events/PersistentListener.h"
#include "Managed/EngineAPI/Events/PersistentListenerGroup.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIEventsControls/Controls/Button.h"
#include "Managed/UIEventsControls/Controls/Slider.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/InputModules/StandaloneInputModule.h"
#include "Managed/UIEventsControls/Raycasters/GraphicRaycaster.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Scaling/CanvasScaler.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Platform/Host/Touch.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Host/View.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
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
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/UIDrawing/FloatEventLog.h"
#include "Tests/UIDrawing/PicturesDevice.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"

namespace
{
using GraphicsLayoutFixtures::CallLog;
using GraphicsLayoutFixtures::ControlListener;
using Log = std::vector<std::string>;

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
const ColorRGBAf kBackground{0.0f, 0.0f, 0.25f, 1.0f};

const bool gButtonPicturesFileSystemHooksInstalled = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();

class ButtonPicturesGLES : public UIDrawingTest
{
protected:
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        if (!GLESDeviceTestShell::Available())
            GTEST_SKIP() << "no OpenGL ES through surfaceless EGL";
        StartDevice();
        CallLog().clear();
        InstallScriptingShellServices();
        GetScreenManagerIPhone().Reset();
        GetScreenManagerIPhone().UpdateScreenSize(kScreenWidth, kScreenHeight, 3);
        ResetTouches();
        SetInputFrame(1);
        SetTouchGameView(&m_View);
        Input().SetMouseEmulation(false);
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
        BuildScene();
    }

    void TearDown() override
    {
        SetTouchGameView(nullptr);
        ResetTouches();
        if (m_Device == nullptr)
        {
            UIDrawingTest::TearDown();
            return;
        }
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        UIDrawingTest::TearDown();
        if (::Object* material = ::Object::IDToPointer(m_MaterialID))
            DestroyObjectImmediate(material, true);
        GetRenderBufferManager().Cleanup();
        Material::ForgetCachedMaterials();
        Shader::ShutdownShaders();
        GetBuiltinResourceManager().UnloadAllResources();
        DestroyPersistentManager();
        Shader::SetDefault(nullptr);
        ResetCurrentShaderName();
    }

    // The program's shared device; the built-in resources and "UI/Default" per test.
    void StartDevice()
    {
        m_Device = SharedPicturesDevice();
        ASSERT_NE(m_Device, nullptr);
        if (GetPersistentManagerPtr() == nullptr)
            CreatePersistentManager();
        ASSERT_TRUE(WriteBuiltinResourceFile(m_Folder.Child(kBuiltinResourceFileName)));
        GetPersistentManager().SetPathRemap("library/orvex default resources", m_Folder.Child(kBuiltinResourceFileName));
        GetBuiltinResourceManager().InitializeResources();
        InitializeBuiltinTextures();
        auto* shader = static_cast<Shader*>(GetBuiltinResourceManager().GetResource(Shader::kClassID, "UI-Default.shader"));
        ASSERT_NE(shader, nullptr);
        Material* material = Material::CreateMaterial(shader, 0);
        m_MaterialID = material->GetInstanceID();
        m_Material = UITest::Managed<OrvexEngine::Material>(material);
    }

    // The canvas with its scaler and raycaster, the event system, and the button at
    // (100, 80)-(220, 160) of the screen on a white image.
    void BuildScene()
    {
        GameObject& canvasObject = MakeUIObject("canvas");
        canvasObject.SetActive(false);
        auto* canvas = static_cast<::UI::Canvas*>(AddComponent(canvasObject, ::UI::Canvas::kClassID, nullptr));
        canvas->SetStoredRenderMode(::UI::kCanvasRenderOverlay);
        canvasObject.SetActive(true);
        Add<OrvexEngine::UI::CanvasScaler>(canvasObject);
        Add<OrvexEngine::UI::GraphicRaycaster>(canvasObject);

        GameObject& eventObject = MakeUIObject("EventSystem");
        Add<OrvexEngine::EventSystems::EventSystem>(eventObject);
        Add<OrvexEngine::EventSystems::StandaloneInputModule>(eventObject);

        GameObject& buttonObject = MakeUIObject("button", &canvasObject);
        auto* image = Add<OrvexEngine::UI::Image>(buttonObject);
        image->set_material(m_Material);
        PlaceOnScreen(buttonObject, 100.0f, 80.0f, 120.0f, 80.0f);
        m_Button = Add<OrvexEngine::UI::Button>(buttonObject);
        auto* listener = Add<ControlListener>(buttonObject);
        m_Button->get_onClick()->AddListener(OrvexEngine::Events::EventAction<>::Create<&ControlListener::Clicked>(listener));
        AddPersistentClick(*Add<ControlListener>(MakeUIObject("game")));
        Frame();
        DrawFrame("UIButtonStart.png");
    }

    // The object's rect at (x, y) of the screen, lower left, of the size given.
    static void PlaceOnScreen(GameObject& object, float x, float y, float width, float height)
    {
        OrvexEngine::RectTransform* rect = RectOf(object);
        rect->set_anchorMin(OrvexEngine::Vector2{0.0f, 0.0f});
        rect->set_anchorMax(OrvexEngine::Vector2{0.0f, 0.0f});
        rect->set_pivot(OrvexEngine::Vector2{0.0f, 0.0f});
        rect->set_anchoredPosition(OrvexEngine::Vector2{x, y});
        rect->set_sizeDelta(OrvexEngine::Vector2{width, height});
    }

    // A persistent listener as a scene stores it: target, method name, no argument, runtime only.
    void AddPersistentClick(ControlListener& target)
    {
        using namespace OrvexEngine::Events;
        PersistentListener* call = PersistentListener::New();
        call->m_Target = reinterpret_cast<OrvexEngine::Object*>(&target);
        call->m_MethodName = System::String::FromUtf8("Clicked");
        call->m_Mode = ListenerMode::Void;
        call->m_CallState = ListenerCallState::RuntimeOnly;
        m_Button->get_onClick()->m_PersistentCalls->m_Calls->Add(call);
        m_Button->get_onClick()->MarkPersistentCallsDirty();
    }

    // One frame: the UI rebuild and the batch, then the overlay drawn over the background.
    std::vector<uint8_t> DrawFrame(const char* pngName)
    {
        RenderTexture* target = GetRenderBufferManager().GetTempBuffer(kScreenWidth, kScreenHeight, kDepthFormat24, kRTFormatARGB32, 0,
                                                                        RenderBufferManager::kReadWriteLinear, 1);
        EXPECT_NE(target, nullptr);
        EXPECT_TRUE(RenderTexture::SetActive(target, 0, -1, 0));
        m_Device->Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, kBackground, 1.0f, 0);
        ::UI::CanvasManager* manager = ::UI::GetCanvasManagerPtr();
        manager->FitAllToScreen();
        manager->WillRenderCanvases();
        for (::UI::Canvas* canvas : manager->GetCanvases())
            canvas->GetBatchData().WaitForGeometry();
        manager->DrawOverlayCanvases(0);
        std::vector<uint8_t> pixels(size_t(kScreenWidth) * kScreenHeight * 4, 0x5A);
        ImageReference image{kTexFormatRGBA32, kScreenWidth, kScreenHeight, kScreenWidth * 4, pixels.data()};
        EXPECT_TRUE(m_Device->ReadbackImage(image, 0, 0, kScreenWidth, kScreenHeight, 0, 0));
        WritePNG(pngName, pixels, kScreenWidth, kScreenHeight);
        GetRenderBufferManager().ReleaseTempBuffer(target);
        return pixels;
    }

    // The grey level of the button's middle, every channel within 1 of it, and the background
    // outside the button untouched.
    static int ButtonGrey(const std::vector<uint8_t>& pixels)
    {
        const uint8_t* middle = pixels.data() + (size_t(120) * kScreenWidth + 160) * 4;
        const uint8_t* outside = pixels.data() + (size_t(40) * kScreenWidth + 40) * 4;
        EXPECT_LE(std::abs(middle[0] - middle[1]), 1);
        EXPECT_LE(std::abs(middle[0] - middle[2]), 1);
        EXPECT_EQ(outside[2], 64);
        return middle[0];
    }

    // Touches in screen pixels from the bottom left; the view's points run from the top left.
    HostTouchRef TouchDown(float x, float y)
    {
        auto touch = std::make_shared<HostTouch>();
        touch->view = &m_View;
        Place(touch, 0, x, y);
        AppTouchesBegan({touch}, {touch});
        Frame();
        return touch;
    }

    void TouchMove(const HostTouchRef& touch, float x, float y)
    {
        Place(touch, 1, x, y);
        AppTouchesMoved({touch}, {touch});
        Frame();
    }

    void TouchUp(const HostTouchRef& touch)
    {
        Place(touch, 3, float(touch->x), float(kScreenHeight - touch->y));
        AppTouchesEnded({touch}, {touch});
        Frame();
    }

    void Frame(double seconds = 0.1)
    {
        TouchFrameUpdate();
        RunFrame(seconds);
    }

    static Log TakeLog()
    {
        Log log = CallLog();
        CallLog().clear();
        return log;
    }

    TemporaryFolder m_Folder;
    GfxDeviceGLES* m_Device = nullptr;
    int32_t m_MaterialID = 0;
    OrvexEngine::Material* m_Material = nullptr;
    OrvexEngine::UI::Button* m_Button = nullptr;
    HostView m_View{0, 0, double(kScreenWidth), double(kScreenHeight)};

private:
    static void Place(const HostTouchRef& touch, int phase, float x, float y)
    {
        const double pointY = double(kScreenHeight) - y;
        touch->previousX = touch->phase == 0 && phase == 0 ? x : touch->x;
        touch->previousY = touch->phase == 0 && phase == 0 ? pointY : touch->y;
        touch->phase = phase;
        touch->x = x;
        touch->y = pointY;
        touch->timestamp += 0.01;
    }
};

TEST_F(ButtonPicturesGLES, ATapOnTheButtonShowsPressedClicksOnceAndLeavesItHighlightedUntilATapElsewhere)
{
    EXPECT_EQ(ButtonGrey(DrawFrame("UIButtonNormal.png")), 255);

    HostTouchRef finger = TouchDown(160.0f, 120.0f);
    Frame();
    EXPECT_NEAR(ButtonGrey(DrawFrame("UIButtonPressed.png")), 200, 1);
    EXPECT_EQ(TakeLog(), Log{});

    TouchUp(finger);
    EXPECT_EQ(TakeLog(), (Log{"game.clicked", "button.clicked"}));
    Frame();
    Frame();
    EXPECT_NEAR(ButtonGrey(DrawFrame("UIButtonHighlighted.png")), 245, 1);

    HostTouchRef elsewhere = TouchDown(20.0f, 20.0f);
    TouchUp(elsewhere);
    Frame();
    EXPECT_EQ(ButtonGrey(DrawFrame("UIButtonDeselected.png")), 255);
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(ButtonPicturesGLES, ATouchPressedOnTheButtonAndReleasedOffItGivesNoClick)
{
    HostTouchRef finger = TouchDown(160.0f, 120.0f);
    TouchMove(finger, 300.0f, 20.0f);
    TouchUp(finger);
    Frame();
    EXPECT_EQ(TakeLog(), Log{});
    DrawFrame("UIButtonDraggedOff.png");
}
}

namespace
{
using SliderPicturesGLES = ButtonPicturesGLES;

// The columns of the row, from x0 on, that show the white of a slider's fill.
int WhiteRunFrom(const std::vector<uint8_t>& pixels, int x0, int y)
{
    int x = x0;
    while (x < kScreenWidth)
    {
        const uint8_t* pixel = pixels.data() + (size_t(y) * kScreenWidth + size_t(x)) * 4;
        if (pixel[0] < 250 || pixel[1] < 250 || pixel[2] < 250)
            break;
        ++x;
    }
    return x - x0;
}

// A red track of 240 x 20 at (40, 190) of the screen, above the button, whose white fill is
// driven by a slider on the track; a touch on the track sets the value where it lands and a
// drag moves it with the finger.
TEST_F(SliderPicturesGLES, ATouchOnTheTrackSetsTheSliderAndItsFillFollowsTheDraggingFinger)
{
    UIDrawingFixtures::FloatEventLog::Values().clear();
    auto* canvasObject = static_cast<GameObject*>(m_Button->get_transform()->get_parent()->get_gameObject()->GetCachedPtr());
    GameObject& track = MakeUIObject("track", canvasObject);
    auto* trackImage = Add<OrvexEngine::UI::Image>(track);
    trackImage->set_material(m_Material);
    trackImage->set_color(OrvexEngine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    PlaceOnScreen(track, 40.0f, 190.0f, 240.0f, 20.0f);
    GameObject& fillArea = MakeUIObject("fill area", &track);
    GameObject& fill = MakeUIObject("fill", &fillArea);
    for (GameObject* stretched : {&fillArea, &fill})
    {
        RectOf(*stretched)->set_anchorMin(OrvexEngine::Vector2{0.0f, 0.0f});
        RectOf(*stretched)->set_anchorMax(OrvexEngine::Vector2{1.0f, 1.0f});
        RectOf(*stretched)->set_sizeDelta(OrvexEngine::Vector2{0.0f, 0.0f});
    }
    Add<OrvexEngine::UI::Image>(fill)->set_material(m_Material);
    auto* slider = Add<OrvexEngine::UI::Slider>(track);
    slider->set_fillRect(RectOf(fill));
    slider->get_onValueChanged()->AddListener(UIDrawingFixtures::FloatEventLog::Listener());
    EXPECT_EQ(WhiteRunFrom(DrawFrame("UISliderEmpty.png"), 40, 200), 0);

    // 72 of the track's 240 pixels: 0.3.
    HostTouchRef finger = TouchDown(112.0f, 200.0f);
    EXPECT_NEAR(slider->get_value(), 0.3f, 1e-5f);
    EXPECT_NEAR(WhiteRunFrom(DrawFrame("UISliderAtThreeTenths.png"), 40, 200), 72, 1);

    TouchMove(finger, 220.0f, 205.0f);
    EXPECT_NEAR(slider->get_value(), 0.75f, 1e-5f);
    TouchUp(finger);
    EXPECT_NEAR(WhiteRunFrom(DrawFrame("UISliderDragged.png"), 40, 200), 180, 1);
    const std::vector<float> told = UIDrawingFixtures::FloatEventLog::Take();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NEAR(told[1], 0.75f, 1e-5f);
    EXPECT_EQ(TakeLog(), Log{}) << "the button saw none of it";
}
}
