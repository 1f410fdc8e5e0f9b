// A menu button end to end on llvmpipe: an overlay canvas of 320 x 240 with a canvas scaler and
// a graphic raycaster, an event system with the standalone module reading real touches from the
// engine's touch table, and a button on a white image with the default colour tint whose click
// has a runtime listener and a persistent one on a game script. Frames are drawn through the GLES
// device and written as PNGs.

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
#include "Managed/GameScripts/GameAssembly.h"
#include "Managed/UIEventsControls/Controls/Button.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/InputModules/StandaloneInputModule.h"
#include "Managed/UIEventsControls/Raycasters/GraphicRaycaster.h"
#include "Managed/UIEventsControls/UIAssembly.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Scaling/CanvasScaler.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Platform/Host/Touch.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Host/View.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/Mono/ScriptingManager.h"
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
#include "Runtime/SceneGraph/Transform.h"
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
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/UIDrawing/PicturesDevice.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"
#include "Tools/DataBuilder/PlayerDataFolder.h"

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
        DestroyLoadedScene();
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
    virtual void BuildScene()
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
        OrvexEngine::RectTransform* rect = RectOf(buttonObject);
        rect->set_anchorMin(OrvexEngine::Vector2{0.0f, 0.0f});
        rect->set_anchorMax(OrvexEngine::Vector2{0.0f, 0.0f});
        rect->set_pivot(OrvexEngine::Vector2{0.0f, 0.0f});
        rect->set_anchoredPosition(OrvexEngine::Vector2{100.0f, 80.0f});
        rect->set_sizeDelta(OrvexEngine::Vector2{120.0f, 80.0f});
        m_Button = Add<OrvexEngine::UI::Button>(buttonObject);
        auto* listener = Add<ControlListener>(buttonObject);
        m_Button->get_onClick()->AddListener(OrvexEngine::Events::EventAction<>::Create<&ControlListener::Clicked>(listener));
        AddPersistentClick(*Add<ControlListener>(MakeUIObject("game")));
        Frame();
        DrawFrame("UIButtonStart.png");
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

    // A loaded scene's objects go before the world they live in.
    virtual void DestroyLoadedScene() {}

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

// The same menu written by the data builder from a content description: the canvas, its scaler
// and raycaster, the event system with its input module, the button on its white image and the
// button's click listener stored in the scene, calling the game's ClickReporter. The scene is read
// from the data folder as the player reads it; the test adds the runtime listener.
constexpr const char kStoredButtonScene[] =
    "object canvas\n"
    "    rectTransform\n"
    "    canvas mode=overlay\n"
    "    canvasScaler mode=scaleWithScreenSize referenceResolution=320,240\n"
    "    graphicRaycaster\n"
    "object button\n"
    "    parent canvas\n"
    "    rectTransform anchorMin=0,0 anchorMax=0,0 pivot=0,0 position=100,80 size=120,80\n"
    "    image color=1,1,1,1\n"
    "    button onClick=game.ClickReporter.Clicked\n"
    "object EventSystem\n"
    "    eventSystem\n"
    "    standaloneInputModule\n"
    "object game\n"
    "    script ClickReporter\n";
constexpr const char kStoredClickLine[] = "ClickReporter 'game': clicked, 1 so far";
constexpr int64_t kStoredSceneMaxPathID = 64;

class StoredButtonPicturesGLES : public ButtonPicturesGLES
{
protected:
    static void SetUpTestSuite()
    {
        ButtonPicturesGLES::SetUpTestSuite();
        // The scene names its classes through script assets: the UI assembly is described whole,
        // as the player describes it, and the game's assembly is opened beside it.
        static const bool gameScriptsOpened = [] {
            RegisterUIAssembly();
            RegisterGameScriptsAssembly();
            MonoManager& manager = GetMonoManager();
            manager.GetAssemblyNames().push_back(GameScripts::kGameAssemblyName);
            manager.LoadAssemblies();
            return true;
        }();
        (void)gameScriptsOpened;
    }

    void BuildScene() override
    {
        const std::string content = m_Folder.Child("Content");
        std::filesystem::create_directories(content + "/Scenes");
        std::ofstream(content + "/Scenes/Main.scene", std::ios::trunc) << kStoredButtonScene;
        const std::string data = m_Folder.Child("Data");
        ASSERT_EQ(std::system(("\"" ORVEX_DATABUILDER_EXECUTABLE "\" \"" + data + "\" -content \"" + content + "\" > /dev/null").c_str()), 0);
        SetCurrentDirectory(data);
        LoadLevel();
        GameObject* buttonObject = FindLoaded("button");
        ASSERT_NE(buttonObject, nullptr);
        XelcorObject* managedButton = UITest::ManagedObjectOf(buttonObject);
        auto* gameObject = reinterpret_cast<OrvexEngine::GameObject*>(managedButton);
        m_Button = gameObject->GetComponent<OrvexEngine::UI::Button>();
        ASSERT_NE(m_Button, nullptr);
        auto* image = gameObject->GetComponent<OrvexEngine::UI::Image>();
        ASSERT_NE(image, nullptr);
        image->set_material(m_Material);
        auto* listener = Add<ControlListener>(*buttonObject);
        m_Button->get_onClick()->AddListener(OrvexEngine::Events::EventAction<>::Create<&ControlListener::Clicked>(listener));
        Frame();
        DrawFrame("UIStoredButtonStart.png");
    }

    void DestroyLoadedScene() override
    {
        for (int id : m_LoadedRoots)
            DestroyObjectImmediate(::Object::IDToPointer(id), true);
        m_LoadedRoots.clear();
        for (int id : m_LoadedAssets)
            if (::Object* asset = ::Object::IDToPointer(id))
                DeleteObject(asset);
        m_LoadedAssets.clear();
    }

    // The level's objects leave the file and awake, as a scene's do; the script assets they were
    // bound to stay assets.
    void LoadLevel()
    {
        PersistentManager& manager = GetPersistentManager();
        LogCapture log;
        // The player has the script assets in memory before any scene.
        EXPECT_FALSE(manager.LoadFileCompletelyThreaded(kManagerAssetsFile, nullptr, nullptr, -1, false, nullptr));
        manager.IntegrateAllThreadedObjects();
        EXPECT_FALSE(manager.LoadFileCompletelyThreaded("level0", nullptr, nullptr, -1, false, nullptr));
        manager.IntegrateAllThreadedObjects();
        EXPECT_EQ(log.Count(), 0u) << log.ConsoleText();
        std::vector<GameObject*> gameObjects;
        for (int64_t path = 1; path <= kStoredSceneMaxPathID; ++path)
        {
            const int id = manager.PathAndLocalIDToInstanceID("level0", path);
            ::Object* object = ::Object::IDToPointer(id);
            if (object == nullptr)
                continue;
            manager.MakeObjectUnpersistent(id, 0);
            if (auto* gameObject = dynamic_cast<GameObject*>(object))
                gameObjects.push_back(gameObject);
        }
        for (int64_t path = 1; path <= kStoredSceneMaxPathID; ++path)
            if (::Object* script = ::Object::IDToPointer(manager.PathAndLocalIDToInstanceID(kManagerAssetsFile, path)))
                m_LoadedAssets.push_back(script->GetInstanceID());
        for (GameObject* gameObject : gameObjects)
        {
            auto* transform = static_cast<Transform*>(gameObject->GetTransform());
            if (transform != nullptr && transform->GetParent() == nullptr)
            {
                m_LoadedRoots.push_back(gameObject->GetInstanceID());
                gameObject->ActivateAwakeRecursively(kAfterLoadFromFile);
            }
        }
    }

    GameObject* FindLoaded(const char* name) const
    {
        for (int id : m_LoadedRoots)
        {
            auto* root = dynamic_cast<GameObject*>(::Object::IDToPointer(id));
            if (root == nullptr)
                continue;
            if (std::string(root->GetName()) == name)
                return root;
            const auto& transform = *static_cast<Transform*>(root->GetTransform());
            for (int i = 0; i < transform.GetChildrenCount(); ++i)
                if (std::string(transform.GetChild(i).GetGameObject()->GetName()) == name)
                    return transform.GetChild(i).GetGameObject();
        }
        return nullptr;
    }

    std::vector<int> m_LoadedRoots;
    std::vector<int> m_LoadedAssets;
};

TEST_F(StoredButtonPicturesGLES, ATapOnTheStoredButtonRunsItsStoredAndItsRuntimeListenerOnceEach)
{
    EXPECT_EQ(ButtonGrey(DrawFrame("UIStoredButtonNormal.png")), 255);

    HostTouchRef finger = TouchDown(160.0f, 120.0f);
    Frame();
    EXPECT_NEAR(ButtonGrey(DrawFrame("UIStoredButtonPressed.png")), 200, 1);

    LogCapture log;
    TouchUp(finger);
    EXPECT_EQ(TakeLog(), Log{"button.clicked"});
    EXPECT_EQ(log.CountOf(kStoredClickLine), 1u) << log.ConsoleText();
    Frame();
    Frame();
    EXPECT_NEAR(ButtonGrey(DrawFrame("UIStoredButtonHighlighted.png")), 245, 1);

    HostTouchRef elsewhere = TouchDown(20.0f, 20.0f);
    TouchUp(elsewhere);
    Frame();
    EXPECT_EQ(ButtonGrey(DrawFrame("UIStoredButtonDeselected.png")), 255);
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_FALSE(log.ContainsSubstring("clicked, 2 so far")) << log.ConsoleText();
}

TEST_F(StoredButtonPicturesGLES, ATouchPressedOnTheStoredButtonAndReleasedOffItGivesNoClick)
{
    LogCapture log;
    HostTouchRef finger = TouchDown(160.0f, 120.0f);
    TouchMove(finger, 300.0f, 20.0f);
    TouchUp(finger);
    Frame();
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_FALSE(log.ContainsSubstring("ClickReporter")) << log.ConsoleText();
}
}
