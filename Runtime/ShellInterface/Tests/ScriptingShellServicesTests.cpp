// The scripting bridge sees the shell's touch table, keyboard and event queue through its seam
// once the shell interface installs its services.
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Host/View.h"
#include "Runtime/Mono/ScriptingShellSeam.h"
#include "Runtime/ShellInterface/KeyboardBridge.h"
#include "Runtime/ShellInterface/PendingShellEvents.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShellInterface/ScriptingShellServices.h"
#include "Runtime/ShellInterface/TouchInput.h"

namespace
{
class ScriptingShellServicesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallScriptingShellServices();
        GetScreenManagerIPhone().UpdateScreenSize(200, 100, 3);
        ResetTouches();
        SetInputFrame(1);
        SetTouchGameView(&m_GameView);
    }
    void TearDown() override
    {
        SetTouchGameView(nullptr);
        ResetTouches();
        GetScreenManagerIPhone().Reset();
        RemoveScriptingShellServices();
        GetPendingShellEventReceivers().invokeManaged = nullptr;
    }
    HostView m_GameView{0, 0, 100, 50};
};

TEST_F(ScriptingShellServicesTest, TouchesAreTheShellTouchTableSnapshot)
{
    auto finger = std::make_shared<HostTouch>();
    finger->view = &m_GameView;
    finger->x = finger->previousX = 10;
    finger->y = finger->previousY = 20;
    finger->timestamp = 0.01;
    ProcessTouches({finger}, {finger});
    TouchFrameUpdate();

    const ScriptingShellSeam& seam = GetScriptingShellSeam();
    ASSERT_EQ(seam.touchCount(), 1);
    TouchPublicData stored{};
    TouchPublicData seen{};
    ASSERT_TRUE(GetTouchAt(0, &stored));
    ASSERT_TRUE(seam.touchAt(0, &seen));
    EXPECT_EQ(seen.fingerId, stored.fingerId);
    EXPECT_EQ(seen.phase, 0) << "began";
    EXPECT_FLOAT_EQ(seen.position[0], stored.position[0]);
    EXPECT_FLOAT_EQ(seen.position[1], stored.position[1]);
    EXPECT_FALSE(seam.touchAt(1, &seen));
}

TEST_F(ScriptingShellServicesTest, KeyboardAndEventsGoToTheShell)
{
    const ScriptingShellSeam& seam = GetScriptingShellSeam();
    EXPECT_EQ(seam.keyboardText, &KeyboardGetText);
    EXPECT_EQ(seam.keyboardIsActive, &KeyboardIsActive);

    static int invoked = 0;
    invoked = 0;
    seam.setEngineStaticInvoker([](const char*, const char*, const char*) { ++invoked; });
    AppUpdateDisplayListChanged();
    DispatchPendingShellEvents();
    EXPECT_EQ(invoked, 1) << "the display-list change reached the engine assembly";
    seam.setEngineStaticInvoker(nullptr);
    EXPECT_EQ(GetPendingShellEventReceivers().invokeManaged, nullptr);
}
}  // namespace
