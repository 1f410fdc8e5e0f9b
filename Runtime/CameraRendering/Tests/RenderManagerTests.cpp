/*
 * Checks which cameras the render manager draws, in what order, and how its lists react when
 * cameras are enabled, disabled, retargeted or loaded. Rendering is faked: the fixture fills the
 * culling, rendering and scene seams with lambdas that append to one shared event log. A test
 * creates cameras, asks the manager for a pass, then reads the log or compares the manager's lists
 * by name. A hook run inside a camera's render lets a test change the registry in the middle of a
 * pass.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraSeams.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/RendererScene/RendererSceneSeam.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ShellInterface/AppScreen.h"
#include "Runtime/ShellInterface/ShellCallbacks.h"

namespace
{
// What the registry asked of the cameras and the renderer scene, in order.
std::vector<std::string> gEvents;
// Runs inside a camera's render, once.
std::function<void(Camera&)> gDuringRender;

std::string NameOf(Camera& camera)
{
    return camera.GetGameObject()->GetName();
}

class RenderManagerTest : public testing::Test
{
protected:
    // The log and the hook live at namespace scope and outlive a test, so both are reset before a
    // camera exists.
    void SetUp() override
    {
        SetTestScreenSize(200, 100);
        gEvents.clear();
        gDuringRender = nullptr;
        CameraRenderingSeam& seam = GetCameraRenderingSeam();
        seam.cull = [](Camera& camera, CullResults&) { gEvents.push_back("cull " + NameOf(camera)); };
        seam.render = [](Camera& camera, CullResults&) {
            gEvents.push_back("render " + NameOf(camera));
            if (gDuringRender)
            {
                // The action leaves the slot before it runs, so the first camera rendered triggers
                // it and later ones find the slot empty. The explicit reset is needed because a
                // moved-from std::function may still hold something.
                auto action = std::move(gDuringRender);
                gDuringRender = nullptr;
                action(camera);
            }
        };
        RendererSceneSeam& scene = GetRendererSceneSeam();
        scene.applyPendingRemovals = [] { gEvents.push_back("apply removals"); };
        scene.updateDirtyBounds = [] { gEvents.push_back("update bounds"); };
        scene.clearCameraIntermediateRenderers = [](Camera& camera) { gEvents.push_back("clear " + NameOf(camera)); };
        InstallRenderTextureStandInSeam();
    }
    // Objects go first, while the seams still hold the test's lambdas, so calls that destruction
    // makes through them do not reach the default seams.
    void TearDown() override
    {
        DestroyTestObjects();
        GetCameraRenderingSeam() = CameraRenderingSeam{};
        GetRendererSceneSeam() = RendererSceneSeam{};
        RemoveRenderTextureStandInSeam();
    }
    // Searching with rfind from position 0 can match at the very start alone, so it works as a
    // prefix test. 7 is the length of "render " with its space: "render main" gives "main", while
    // "cull main" is passed over.
    static std::vector<std::string> Rendered()
    {
        std::vector<std::string> names;
        for (const std::string& event : gEvents)
            if (event.rfind("render ", 0) == 0)
                names.push_back(event.substr(7));
        return names;
    }
    static std::vector<std::string> NamesIn(const RenderManager::CameraList& list)
    {
        std::vector<std::string> names;
        for (const PPtr<Camera>& entry : list)
            names.push_back(NameOf(*entry.Dereference()));
        return names;
    }
    RenderManager& Manager() { return GetRenderManager(); }
};

struct RecordingRenderable : Renderable
{
    explicit RecordingRenderable(std::string n) : name(std::move(n)) {}
    void RenderRenderable(Camera&) override {}
    std::string name;
};
}  // namespace

// With depths 0, 1, 0, third overtakes second although it was added last, but stays behind first,
// which has the same depth and was added earlier.
TEST_F(RenderManagerTest, CamerasRenderInDepthOrderEqualDepthsInTheOrderAdded)
{
    NewCamera("first", 0.0f);
    NewCamera("second", 1.0f);
    NewCamera("third", 0.0f);
    Manager().RenderCameras(0);
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"first", "third", "second"}));
    // Each camera culls before it renders, and the scene applies removals after each.
    EXPECT_EQ(std::vector<std::string>(gEvents.begin(), gEvents.begin() + 3),
              (std::vector<std::string>{"cull first", "render first", "apply removals"}));
}

TEST_F(RenderManagerTest, ACameraEnabledWhileCamerasRenderJoinsAfterThePass)
{
    NewCamera("main", 0.0f);
    Camera* late = NewCamera("late", 5.0f);
    late->SetEnabled(false);
    // Runs while main renders. With depth 5, late belongs after main, where the pass has yet to
    // arrive, and still the pass in progress leaves it out.
    gDuringRender = [late](Camera&) { late->SetEnabled(true); };
    Manager().RenderCameras(0);
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"main"}));
    EXPECT_EQ(NamesIn(Manager().GetOnscreenCameras()), (std::vector<std::string>{"main", "late"}));
    gEvents.clear();
    Manager().RenderCameras(0);
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"main", "late"}));
}

TEST_F(RenderManagerTest, ACameraDisabledAndEnabledInOnePassIsRegisteredOnce)
{
    Camera* main = NewCamera("main", 0.0f);
    NewCamera("other", 1.0f);
    // Lower depth makes main render first, so it leaves and rejoins from inside its own render.
    // Afterwards it must be neither missing nor listed twice.
    gDuringRender = [main](Camera&) {
        main->SetEnabled(false);
        main->SetEnabled(true);
    };
    Manager().RenderCameras(0);
    EXPECT_EQ(NamesIn(Manager().GetOnscreenCameras()), (std::vector<std::string>{"main", "other"}));

    // Disabled from inside the pass: gone afterwards, though the walk saw it.
    gDuringRender = [main](Camera&) { main->SetEnabled(false); };
    Manager().RenderCameras(0);
    EXPECT_EQ(NamesIn(Manager().GetOnscreenCameras()), (std::vector<std::string>{"other"}));
}

TEST_F(RenderManagerTest, CamerasWithATargetTextureRenderOffscreen)
{
    Camera* screen = NewCamera("screen", 0.0f);
    Camera* mirror = NewCamera("mirror", 2.0f);
    mirror->SetTargetTexture(NewRenderTexture());
    EXPECT_EQ(NamesIn(Manager().GetOffscreenCameras()), (std::vector<std::string>{"mirror"}));
    EXPECT_EQ(NamesIn(Manager().GetOnscreenCameras()), (std::vector<std::string>{"screen"}));
    Manager().RenderOffscreenCameras();
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"mirror"}));
    EXPECT_EQ(gEvents.back(), "apply removals");
    EXPECT_EQ(Manager().GetCurrentCamera(), mirror);

    // A disabled camera is removed, and the current camera falls back to the first on screen.
    mirror->SetEnabled(false);
    EXPECT_TRUE(Manager().GetOffscreenCameras().empty());
    EXPECT_EQ(Manager().GetCurrentCamera(), screen);
}

TEST_F(RenderManagerTest, EachDisplayRendersItsOwnCamerasAndAnInactiveOneNone)
{
    ShellCallbacks saved = GetShellCallbacks();
    // With two screens reported, displays 0 and 1 can render; index 4, used at the end, lies
    // outside that range and draws nothing.
    GetShellCallbacks().screenCount = [] { return 2; };
    NewCamera("main", 0.0f);
    Camera* second = NewCamera("second", 1.0f);
    second->SetEnabled(false);
    second->SetTargetDisplay(1);
    second->SetEnabled(true);
    ASSERT_TRUE(second->GetEnabled());
    Manager().RenderCameras(0);
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"main"}));
    gEvents.clear();
    Manager().RenderCameras(1);
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"second"}));
    gEvents.clear();
    Manager().RenderCameras(4);
    EXPECT_TRUE(Rendered().empty());
    GetShellCallbacks() = saved;
}

TEST_F(RenderManagerTest, AFrameWithoutRenderingRefreshesBoundsAndClearsEveryCameraList)
{
    NewCamera("screen", 0.0f);
    Camera* mirror = NewCamera("mirror", 0.0f);
    mirror->SetTargetTexture(NewRenderTexture());
    Manager().UpdateWithoutRendering();
    // mirror was created after screen and has the same depth, yet it is cleared first: the
    // off-screen list is walked before the on-screen one.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"update bounds", "apply removals", "clear mirror", "clear screen"}));
}

TEST_F(RenderManagerTest, RenderablesRunByQueueAndLeaveWithEveryEntry)
{
    // The engine's own renderables (the halos) are already registered; only the test's count.
    const size_t engineRenderables = Manager().GetRenderables().size();
    RecordingRenderable halo("halo"), glow("glow"), early("early");
    Manager().AddRenderable(3000, &halo);
    Manager().AddRenderable(1000, &early);
    Manager().AddRenderable(3000, &glow);
    // A second entry for halo under another queue makes four entries for three objects: 1000
    // early, 3000 halo, 3000 glow, 4000 halo. Equal queues keep the order added.
    Manager().AddRenderable(4000, &halo);
    std::vector<std::string> order;
    for (const auto& [queue, renderable] : Manager().GetRenderables())
        if (renderable == &halo || renderable == &glow || renderable == &early)
            order.push_back(static_cast<RecordingRenderable*>(renderable)->name);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "halo", "glow", "halo"}));
    Manager().RemoveRenderable(&halo);
    // One call drops both of halo's entries, so of the four added, early and glow remain.
    EXPECT_EQ(Manager().GetRenderables().size(), engineRenderables + 2u);
    // The renderables are locals of this test, so the manager must let go of them before they
    // leave scope.
    Manager().RemoveRenderable(&early);
    Manager().RemoveRenderable(&glow);
}

TEST_F(RenderManagerTest, OnRenderObjectSurvivesBehavioursUnlinkingDuringTheWalk)
{
    struct Behaviour
    {
        // Must stay the first member: the callback receives the node and casts its address to the
        // Behaviour around it.
        RenderObjectListNode node;
        std::string name;
        RenderObjectListNode* unlinkOnCall = nullptr;
    };
    static std::vector<std::string> calls;
    calls.clear();
    Behaviour a{{}, "a"}, b{{}, "b"}, c{{}, "c"};
    auto call = [](RenderObjectListNode& node) {
        Behaviour& self = *reinterpret_cast<Behaviour*>(&node);
        calls.push_back(self.name);
        if (self.unlinkOnCall != nullptr)
            self.unlinkOnCall->Unlink();
    };
    for (Behaviour* behaviour : {&a, &b, &c})
    {
        behaviour->node.call = call;
        Manager().AddOnRenderObject(behaviour->node);
    }
    a.unlinkOnCall = &c.node;     // one not reached yet
    b.unlinkOnCall = &b.node;     // itself
    // In the first walk a runs and unlinks c, b runs and unlinks itself, and c is not reached. In
    // the second, a is alone and unlinks c once more, so Unlink has to accept a node already out
    // of the list.
    Manager().InvokeOnRenderObjectCallbacks();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    Manager().InvokeOnRenderObjectCallbacks();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    a.node.Unlink();
}

// The screen goes from 200 x 100 to 300 x 100, so an aspect that follows it becomes 300 / 100 = 3,
// while one set by hand stays at 1.25.
TEST_F(RenderManagerTest, AScreenSizeChangeResetsOnlyAutomaticAspects)
{
    Camera* automatic = NewCamera("automatic", 0.0f);
    Camera* fixed = NewCamera("fixed", 1.0f);
    fixed->SetAspect(1.25f);
    // The shell records the new size; the registry hears of it.
    AppUpdateScreenSize(300, 100, 3);
    EXPECT_FLOAT_EQ(automatic->GetAspect(), 3.0f);
    EXPECT_FLOAT_EQ(fixed->GetAspect(), 1.25f);
}

TEST_F(RenderManagerTest, LoadingAgainReSortsARegisteredCamera)
{
    Camera* first = NewCamera("first", 0.0f);
    NewCamera("second", 1.0f);
    first->SetDepth(2.0f);
    first->AfterLoad(kAfterLoadCreatedOrCloned);
    EXPECT_EQ(NamesIn(Manager().GetOnscreenCameras()), (std::vector<std::string>{"second", "first"}));
    // A load from file (mode bit 0) leaves the order to the registration.
    first->SetDepth(-1.0f);
    // Depth -1 would sort first ahead of second's 1, so the unchanged order shows that neither
    // SetDepth nor this load moved the camera.
    first->AfterLoad(kAfterLoadFromFile);
    EXPECT_EQ(NamesIn(Manager().GetOnscreenCameras()), (std::vector<std::string>{"second", "first"}));
}
