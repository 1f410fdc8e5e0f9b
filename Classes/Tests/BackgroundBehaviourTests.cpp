/*
 * Checks how the player setting for background behaviour changes what resigning does: values 0 and
 * 1 render one frame and pause, values from 2 up only stop rendering. A global environment
 * registers and initializes the engine classes once, since a PlayerSettings object can be produced
 * only after that. The fixture puts one such object in two manager slots, and each test changes
 * its behaviour field before calling the real delegate. Pause messages are queued and reach
 * gPauseMessages only on dispatch.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/OrvexAppController.h"
#include "Classes/ShellProcessState.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/Lighting/LightingClasses.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "Platform/Host/RunLoop.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ShellInterface/PendingShellEvents.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Player/PlayerClasses.h"
#include "Runtime/SceneGraph/Player/PlayerPause.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"
#include "Runtime/SceneGraph/TransformClasses.h"

namespace
{
// The player settings need their class in the registry.
class PlayerClassesEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // Registration has to be complete before the classes are initialized, and the handler
        // tables are built last, from classes that are already set up.
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        RegisterPlayerClasses();
        // The rendering classes as the player registers them, for the drawn-frame tests.
        RegisterTextureClasses();
        RegisterShaderAssetClasses();
        RegisterMeshClasses();
        RegisterLightingClasses();
        RegisterCameraRenderingClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        // Other code in the same program may have created the handler already, so it is created
        // only if absent. It must exist before BuildHandlerTables is called on it.
        if (!HasMessageHandler())
            CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
    }
    void TearDown() override
    {
        // Class clean-up forgets the renderers' hidden identity transform; the tests free it.
        if (Transform* identity = Renderer::GetIdentityTransform())
            DestroyObjectImmediate(identity->GetGameObject(), true);
        // Comes after the identity transform is destroyed, because destroying an object still
        // needs its class.
        Object::CleanupAllClasses();
    }
};
// The initializer runs before main, which is how the environment gets registered without a call
// from there. gtest owns the object and deletes it; the environment's SetUp runs before the first
// test of the whole program, not just of this suite.
testing::Environment* const gPlayerClassesEnvironment = testing::AddGlobalTestEnvironment(new PlayerClassesEnvironment);

class CountingAppController : public OrvexAppController
{
public:
    void RunFrame() override { ++frames; }
    int frames = 0;
};

std::vector<std::string> gPauseMessages;

class BackgroundBehaviourTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GetShellProcessState() = ShellProcessState{};
        // The tests begin with a started application, so activation takes the resume path and not
        // the start path.
        GetShellProcessState().applicationStarted = true;
        savedReceivers = GetPendingShellEventReceivers();
        GetPendingShellEventReceivers() = {nullptr, [](bool paused) {
                                               gPauseMessages.push_back(paused ? "pause" : "resume");
                                           }};
        // Delivers leftovers from earlier tests to the recorder, which is emptied on the next
        // line.
        DispatchPendingShellEvents();
        gPauseMessages.clear();
        // The same object stands in the build settings' slot: the pause state needs loaded managers.
        settings = static_cast<PlayerSettings*>(
            Object::Produce(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Gives the fields their default values; a test then changes only the one it is about.
        settings->Reset();
        SetManagerInContext(kPlayerSettings, settings);
        SetManagerInContext(kBuildSettings, settings);
        // Must follow the two slot assignments, since the pause state can be set only once the
        // managers count as loaded.
        SetPlayerPauseStateOnly(kPlayerRunning);
        testing::internal::CaptureStdout();
    }
    void TearDown() override
    {
        testing::internal::GetCapturedStdout();
        // For the same reason the pause is lifted before the slots are cleared. The object is
        // deleted last, when no slot refers to it any more.
        SetPlayerPauseStateOnly(kPlayerRunning);
        SetManagerInContext(kPlayerSettings, nullptr);
        SetManagerInContext(kBuildSettings, nullptr);
        DeleteObject(settings);
        GetPendingShellEventReceivers() = savedReceivers;
        GetShellProcessState() = ShellProcessState{};
        HostRunLoop::Main().Reset();
    }
    PlayerSettings* settings = nullptr;
    PendingShellEventReceivers savedReceivers{};
};
}  // namespace

TEST_F(BackgroundBehaviourTest, ResigningPausesAfterOneFrameAndActivationResumes)
{
    for (int behaviour : {0, 1})
    {
        settings->iosAppInBackgroundBehavior = behaviour;
        // A new controller for each value starts the frame count at 0, so the expected 1 is the
        // frame of this resign alone.
        CountingAppController controller;
        controller.WillResignActive();
        EXPECT_EQ(controller.frames, 1) << behaviour;
        EXPECT_TRUE(controller.IsPaused());
        controller.DidBecomeActive();
        EXPECT_FALSE(controller.IsPaused());
        // Both messages wait in the queue until this one dispatch and must come out in the order
        // they were caused.
        DispatchPendingShellEvents();
        EXPECT_EQ(gPauseMessages, (std::vector<std::string>{"pause", "resume"})) << behaviour;
        // The list is global, so without this the second value would see four messages.
        gPauseMessages.clear();
    }
}

TEST_F(BackgroundBehaviourTest, WithBackgroundBehaviourTwoOrMoreResigningOnlyStopsRendering)
{
    // 2 is the lowest value with this behaviour; 100 shows that larger values are not rejected or
    // treated as a default.
    for (int behaviour : {2, 3, 100})
    {
        settings->iosAppInBackgroundBehavior = behaviour;
        CountingAppController controller;
        controller.WillResignActive();
        EXPECT_EQ(controller.frames, 0) << behaviour;
        EXPECT_FALSE(controller.IsPaused());
        // Rendering is held back by this flag alone: the player is not paused, no last frame is
        // drawn and no message is sent.
        EXPECT_TRUE(GetShellProcessState().resignedActive);
        DispatchPendingShellEvents();
        EXPECT_TRUE(gPauseMessages.empty()) << behaviour;
    }
}
