#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/Player/NativePlugins.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Player/PlayerPause.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"

namespace
{
std::vector<std::string>& PauseTrace()
{
    static std::vector<std::string> trace;
    return trace;
}

void TracePauseCallback(bool paused)
{
    PauseTrace().push_back(paused ? "callback paused" : "callback running");
}

void TraceDeviceEvent(int eventType)
{
    PauseTrace().push_back("device event " + std::to_string(eventType));
}

class PauseFocusTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedServices = GetPlayerFrameServices();
        GetPlayerFrameServices() = PlayerFrameServices{};
        PlayerFrameServices& services = GetPlayerFrameServices();
        services.setAudioPaused = [](bool paused) { PauseTrace().push_back(paused ? "audio paused" : "audio resumed"); };
        services.timeAfterPause = [] { PauseTrace().push_back("time after pause"); };
        services.pointerLeftScreen = [] { PauseTrace().push_back("pointer left screen"); };
        services.setInputQuitFlag = [] { PauseTrace().push_back("quit flag"); };
        services.stopAudioSources = [] { PauseTrace().push_back("stop audio sources"); };
        services.resetNetworkConnections = [] { PauseTrace().push_back("reset network"); };
        services.releaseCursor = [] { PauseTrace().push_back("release cursor"); };
        services.stopPreloadManager = [] { PauseTrace().push_back("stop preloading"); };
        services.buildVersionSupportsFocus = [] {
            PauseTrace().push_back("focus version check");
            return true;
        };
        GetGlobalCallbacks().pauseStateChanged.Register(&TracePauseCallback);
        PauseTrace().clear();
        SetPlayerPauseStateOnly(kPlayerRunning);
    }
    void TearDown() override
    {
        GetGlobalCallbacks().pauseStateChanged.Unregister(&TracePauseCallback);
        GetPlayerFrameServices() = m_SavedServices;
        SetPlayerPauseStateOnly(kPlayerRunning);
        SetManagerInContext(kPlayerSettings, nullptr);
        SetManagerInContext(kBuildSettings, nullptr);
        if (m_Settings != nullptr)
            DeleteObject(m_Settings);
    }

    // The loaded global managers: player settings, and the same object standing in the
    // build settings' slot, which is all the checks look at.
    void LoadManagers()
    {
        m_Settings = Object::Produce(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        SetManagerInContext(kPlayerSettings, m_Settings);
        SetManagerInContext(kBuildSettings, m_Settings);
    }

    Object* m_Settings = nullptr;
    PlayerFrameServices m_SavedServices;
};
}  // namespace

TEST_F(PauseFocusTest, BeforeTheManagersAreLoadedPauseFocusAndQuitDoNothing)
{
    SetPlayerPause(kPlayerPaused);
    SendApplicationFocus(true);
    HandlePlayerQuit();
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    EXPECT_TRUE(PauseTrace().empty());
}

TEST_F(PauseFocusTest, PausingAndResumingRunTheirStepsInOrder)
{
    LoadManagers();
    SetPlayerPause(kPlayerPaused);
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused);
    EXPECT_EQ(PauseTrace(), (std::vector<std::string>{"audio paused", "time after pause", "pointer left screen",
                                                      "callback paused"}));

    PauseTrace().clear();
    SetPlayerPause(kPlayerRunning);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    EXPECT_EQ(PauseTrace(), (std::vector<std::string>{"audio resumed", "time after pause", "callback running"}));
}

TEST_F(PauseFocusTest, PausingToTheSameStateRunsNothing)
{
    LoadManagers();
    SetPlayerPause(kPlayerRunning);
    EXPECT_TRUE(PauseTrace().empty());
    SetPlayerPause(kPlayerPaused);
    PauseTrace().clear();
    SetPlayerPause(kPlayerPaused);
    EXPECT_TRUE(PauseTrace().empty());
}

TEST_F(PauseFocusTest, QuitRaisesTheQuitFlagThenStopsTheSubsystems)
{
    LoadManagers();
    HandlePlayerQuit();
    EXPECT_EQ(PauseTrace(), (std::vector<std::string>{"quit flag", "stop audio sources", "reset network",
                                                      "release cursor", "stop preloading"}));
}

TEST_F(PauseFocusTest, FocusIsSentOnlyForDataOfASupportingBuild)
{
    LoadManagers();
    SendApplicationFocus(true);
    EXPECT_EQ(PauseTrace(), (std::vector<std::string>{"focus version check"}));
}

TEST_F(PauseFocusTest, AnEmptyPluginTableStillRunsTheEngineDeviceCallbacks)
{
    GetGlobalCallbacks().graphicsDeviceEvent.Register(&TraceDeviceEvent);
    SendDeviceEventToPlugins(nullptr, 17, kGraphicsDeviceEventInitialize);
    EXPECT_EQ(GetPluginRendererType(), 17);
    SendDeviceEventToPlugins(nullptr, 4, kGraphicsDeviceEventShutdown);
    EXPECT_EQ(GetPluginRendererType(), 17);
    GetGlobalCallbacks().graphicsDeviceEvent.Unregister(&TraceDeviceEvent);
    EXPECT_EQ(PauseTrace(), (std::vector<std::string>{"device event 0", "device event 1"}));

    EXPECT_EQ(GetPluginCount(), 0);
    void* definitions = nullptr;
    for (int32_t index : {0, -1, 5})
        EXPECT_EQ(CallPluginDefinitions(index, &definitions), 0);
    SendRenderEventToPlugins(nullptr, 3);
}
