// A menu button end to end on llvmpipe: an overlay canvas of 320 x 240 with a canvas scaler and
// a graphic raycaster, an event system with the standalone module reading real touches from the
// engine's touch table, and a button on a white image with the default colour tint whose click
// has a runtime listener and a persistent one on a game script. Frames are drawn through the GLES
// device and written as PNGs.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Events/EventAction.h"
#include "Managed/EngineAPI/Events/PersistentListener.h"
#include "Managed/EngineAPI/Events/PersistentListenerGroup.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIEventsControls/Controls/Button.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/UIDrawing/TouchPicturesWorld.h"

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

    // The canvas with its scaler and raycaster, the event system, and the button at
    // (100, 80)-(220, 160) of the screen on a white image.
    void BuildScene()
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
}
