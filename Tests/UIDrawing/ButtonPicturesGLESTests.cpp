// A menu button end to end on llvmpipe: an overlay canvas of 320 x 240 with a canvas scaler and
// a graphic raycaster, an event system with the standalone module reading real touches from the
// engine's touch table, and a button on a white image with the default colour tint whose click
// has a runtime listener and a persistent one on a game script. Frames are drawn through the GLES
// device and written as PNGs.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Events/EventAction.h"
#include "Managed/EngineAPI/Events/PersistentListener.h"
#include "Managed/EngineAPI/Events/PersistentListenerGroup.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIEventsControls/Controls/Button.h"
#include "Tests/PlayerScene/Scripts/PlayerSceneAssembly.h"
#include "Managed/UIEventsControls/Controls/Slider.h"
#include "Managed/UIEventsControls/UIAssembly.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/BuiltLevel.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/UIDrawing/FloatEventLog.h"
#include "Tests/UIDrawing/TouchPicturesWorld.h"
#include "Tools/DataBuilder/PlayerDataFolder.h"

namespace
{
using GraphicsLayoutFixtures::CallLog;
using GraphicsLayoutFixtures::ControlListener;
using Log = std::vector<std::string>;

class ButtonPicturesGLES : public TouchPicturesTest
{
protected:
    void SetUp() override
    {
        TouchPicturesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CallLog().clear();
        BuildScene();
    }

    void TearDown() override
    {
        DestroyLoadedScene();
        TouchPicturesTest::TearDown();
    }

    // The canvas with its scaler and raycaster, the event system, and the button at
    // (100, 80)-(220, 160) of the screen on a white image.
    virtual void BuildScene()
    {
        GameObject& canvasObject = MakeTouchCanvas();
        MakeEventSystem();
        GameObject& buttonObject = MakeImage("button", canvasObject, 100.0f, 80.0f, 120.0f, 80.0f);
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

    // The grey level of the button's middle, every channel within 1 of it, and the background
    // outside the button untouched.
    static int ButtonGrey(const std::vector<uint8_t>& pixels)
    {
        const uint8_t* middle = PixelAt(pixels, 160, 120);
        const uint8_t* outside = PixelAt(pixels, 40, 40);
        EXPECT_LE(std::abs(middle[0] - middle[1]), 1);
        EXPECT_LE(std::abs(middle[0] - middle[2]), 1);
        EXPECT_EQ(outside[2], 64);
        return middle[0];
    }

    static Log TakeLog()
    {
        Log log = CallLog();
        CallLog().clear();
        return log;
    }

    // A loaded scene's objects go before the world they live in.
    virtual void DestroyLoadedScene() {}

    OrvexEngine::UI::Button* m_Button = nullptr;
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
// button's click listener stored in the scene, calling the cube scene's ClickReporter. The scene is read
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
        // as the player describes it, and the cube scene's assembly is opened beside it.
        static const bool gameScriptsOpened = [] {
            RegisterUIAssembly();
            RegisterPlayerSceneScriptsAssembly();
            MonoManager& manager = GetMonoManager();
            manager.GetAssemblyNames().push_back(PlayerSceneScripts::kAssemblyName);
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
        ASSERT_EQ(std::system(("\"" ORVEX_SCENE_DATABUILDER_EXECUTABLE "\" \"" + data + "\" -content \"" + content + "\" > /dev/null").c_str()), 0);
        SetCurrentDirectory(data);
        {
            LogCapture log;
            EXPECT_TRUE(m_Level.Load(kStoredSceneMaxPathID));
            EXPECT_EQ(log.Count(), 0u) << log.ConsoleText();
        }
        GameObject* buttonObject = m_Level.Find("button");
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

    void DestroyLoadedScene() override { m_Level.Destroy(); }

    BuiltLevel m_Level;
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

namespace
{
class SliderPicturesGLES : public ButtonPicturesGLES
{
protected:
    // The columns of the row, from x0 on, that show the white of a slider's fill.
    static int WhiteRunFrom(const std::vector<uint8_t>& pixels, int x0, int y)
    {
        int x = x0;
        while (x < kScreenWidth)
        {
            const uint8_t* pixel = PixelAt(pixels, x, y);
            if (pixel[0] < 250 || pixel[1] < 250 || pixel[2] < 250)
                break;
            ++x;
        }
        return x - x0;
    }
};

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
