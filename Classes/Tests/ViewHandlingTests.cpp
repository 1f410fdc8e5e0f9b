#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/OrvexAppController.h"
#include "Classes/ShellProcessState.h"
#include "Classes/UI/OrientationTransforms.h"
#include "Classes/UI/OrvexView.h"
#include "Classes/UI/OrvexViewController.h"
#include "Platform/Host/MainBundleInfo.h"
#include "Platform/Host/NotificationCenter.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"

namespace
{
class RotationCountingController : public OrvexAppController
{
public:
    void AttemptRotation() override { ++rotationAttempts; }
    void RunFrame() override { ++frames; }
    int rotationAttempts = 0;
    int frames = 0;
};

class ViewHandlingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GetShellProcessState() = ShellProcessState{};
        GetScreenManagerIPhone().Reset();
        GetScreenManagerIPhone().InitAutorotation(true, false, true, true);
    }
    void TearDown() override
    {
        GetScreenManagerIPhone().Reset();
        GetShellProcessState() = ShellProcessState{};
    }
    static void Request(int orientation) { GetScreenManagerIPhone().RequestOrientation(orientation); }

    RotationCountingController controller;
};

class RecordingListener : public OrvexViewControllerListener
{
public:
    bool RespondsTo(ViewControllerListenerMethod method) const override
    {
        return method == ViewControllerListenerMethod::viewDidAppear;
    }
    void Notified(ViewControllerListenerMethod, void*) override { ++heard; }
    int heard = 0;
};
}  // namespace

TEST_F(ViewHandlingTest, AutorotationWithTheAutorotatingControllerAlreadyInPlaceTransitionsNothing)
{
    Request(5);
    controller.CheckOrientationRequest();
    OrvexViewControllerBase* autorotating = controller.GetRootViewController();
    ASSERT_NE(autorotating, nullptr);
    EXPECT_EQ(controller.rotationAttempts, 1);
    controller.CheckOrientationRequest();
    EXPECT_EQ(controller.GetRootViewController(), autorotating);
    EXPECT_EQ(controller.rotationAttempts, 1);
}

TEST_F(ViewHandlingTest, AFixedRequestEqualToTheCurrentOrientationStillReplacesAutorotation)
{
    Request(5);
    controller.CheckOrientationRequest();
    const int current = controller.GetCurOrientation();
    ASSERT_GE(current, 1);
    OrvexViewControllerBase* autorotating = controller.GetRootViewController();
    Request(current);
    controller.CheckOrientationRequest();
    OrvexViewControllerBase* fixed = controller.GetRootViewController();
    ASSERT_NE(fixed, autorotating);
    EXPECT_EQ(fixed->ControllerOrientation(), current);
    EXPECT_EQ(fixed->SupportedInterfaceOrientations(), 1u << current);
    // Asked again, the fixed controller stays and no transition runs.
    controller.CheckOrientationRequest();
    EXPECT_EQ(controller.GetRootViewController(), fixed);
}

TEST_F(ViewHandlingTest, AForcedReorientationSwitchesToTheFixedControllerOfThatOrientation)
{
    Request(3);
    controller.CheckOrientationRequest();
    EXPECT_EQ(controller.GetCurOrientation(), 3);
    EXPECT_EQ(controller.GetRootViewController()->ControllerOrientation(), 3);
    Request(4);
    controller.CheckOrientationRequest();
    EXPECT_EQ(controller.GetCurOrientation(), 4);
    EXPECT_EQ(controller.GetRootViewController()->ControllerOrientation(), 4);
}

TEST_F(ViewHandlingTest, ARotationToAnUnsupportedOrientationCallsNothing)
{
    Request(1);
    controller.CheckOrientationRequest();
    OrvexViewControllerBase* portrait = controller.GetRootViewController();
    ASSERT_NE(portrait, nullptr);
    ViewTransitionCoordinator coordinator;
    coordinator.targetTransform = TransformBetweenOrientations(1, 3);
    portrait->ViewWillTransitionToSize(100, 50, &coordinator);
    EXPECT_EQ(controller.GetCurOrientation(), 1);
    EXPECT_EQ(portrait->BaseRotationCalls(), 0);
    EXPECT_TRUE(coordinator.completions.empty());
}

TEST_F(ViewHandlingTest, ASupportedRotationReachesTheDelegateAndCompletesAfterwards)
{
    Request(5);
    controller.CheckOrientationRequest();
    OrvexViewControllerBase* autorotating = controller.GetRootViewController();
    autorotating->SetInterfaceOrientation(1);
    ViewTransitionCoordinator coordinator;
    coordinator.targetTransform = TransformBetweenOrientations(1, 3);
    autorotating->ViewWillTransitionToSize(100, 50, &coordinator);
    EXPECT_EQ(controller.GetCurOrientation(), 3);
    EXPECT_EQ(autorotating->BaseRotationCalls(), 1);
    ASSERT_EQ(coordinator.completions.size(), 1u);
    coordinator.Complete();
}

TEST_F(ViewHandlingTest, BadOrientationsForTheFactoriesAreReportedAndGiveNothing)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(controller.CreateOrvexViewControllerForOrientation(7), nullptr);
    EXPECT_EQ(controller.CreateRootViewControllerForOrientation(0), nullptr);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("bad UIInterfaceOrientation provided"), std::string::npos);
    EXPECT_NE(reported.find("Bad UIInterfaceOrientation provided"), std::string::npos);
}

TEST_F(ViewHandlingTest, TheAutorotatingControllerSupportsWhatTheEngineAllows)
{
    Request(5);
    OrvexDefaultViewController autorotating;
    EXPECT_EQ(autorotating.SupportedInterfaceOrientations(), (1u << 1) | (1u << 3) | (1u << 4));
}

TEST(OrvexViewControllerBase, AMissingStatusBarSettingHidesTheStatusBar)
{
    HostSetMainBundleInfoString("UIStatusBarHidden", std::nullopt);
    OrvexViewControllerBase controller;
    EXPECT_TRUE(controller.PrefersStatusBarHidden());
    EXPECT_EQ(controller.PreferredStatusBarStyle(), 0);
}

TEST(OrvexViewControllerListener, AListenerIsRegisteredOnlyForTheMethodsItAnswers)
{
    RecordingListener listener;
    ShellRegisterViewControllerListener(&listener);
    EXPECT_TRUE(HostIsObserving(&listener, "kOrvexViewDidAppear"));
    EXPECT_FALSE(HostIsObserving(&listener, "kOrvexViewWillAppear"));
    OrvexViewControllerBase controller;
    controller.ViewWillAppear(false);
    controller.ViewDidAppear(false);
    EXPECT_EQ(listener.heard, 1);
    ShellUnregisterViewControllerListener(&listener);
    EXPECT_FALSE(HostIsObserving(&listener, "kOrvexViewDidAppear"));
}

TEST(OrientationTransforms, TheTransformBetweenTwoOrientationsTurnsTheFirstIntoTheSecond)
{
    for (int from = 1; from <= 4; ++from)
        for (int to = 1; to <= 4; ++to)
            EXPECT_EQ(OrientationAfterTransform(from, TransformBetweenOrientations(from, to)), to) << from << "->" << to;
    EXPECT_EQ(OrientationAfterTransform(3, OrientationTransform{0, 0, 0, 0}), 3);
    EXPECT_EQ(ClampOrientation(5), 1);
}

TEST_F(ViewHandlingTest, TheGameViewReportsItsPixelSizeAndAHeightOnlyChangeAsksForANewSurface)
{
    OrvexView view(0, 0, 100, 50, 2);
    EXPECT_EQ(GetScreenManagerIPhone().GetSurfaceWidth(), 200);
    EXPECT_EQ(GetScreenManagerIPhone().GetSurfaceHeight(), 100);
    EXPECT_FALSE(view.NeedsRecreate());
    view.SetSize(100, 60);
    EXPECT_TRUE(view.NeedsRecreate());
    EXPECT_EQ(GetScreenManagerIPhone().GetSurfaceHeight(), 120);
    // Before rendering is initialised a recreation only clears the request.
    view.RecreateGLESSurface();
    EXPECT_FALSE(view.NeedsRecreate());
    EXPECT_EQ(controller.frames, 0);
}

TEST_F(ViewHandlingTest, RotatingTheGameViewCarriesTheContentOrientationAlong)
{
    OrvexView view(0, 0, 100, 50, 1);
    view.WillRotateToOrientation(3, 0);
    EXPECT_EQ(view.ContentOrientation(), 3);
    view.WillRotateToOrientation(4, 3);
    EXPECT_EQ(view.ContentOrientation(), 4);
    view.WillRotateToOrientation(7, 4);  // above 4 counts as portrait
    EXPECT_EQ(view.ContentOrientation(), 1);
}
