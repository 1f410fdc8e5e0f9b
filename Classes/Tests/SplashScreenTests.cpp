/*
 * Checks the launch splash, the orientation arithmetic behind it and the activity indicator. A
 * test describes a device and a bundle, shows the splash and then looks at the singleton splash,
 * its controller or its image. The screen, bundle path, idiom and process state are global to the
 * process, so the fixture saves or resets them. The orientation tests need none of this and work
 * on plain transforms.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "Classes/ShellProcessState.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/LaunchImageName.h"
#include "Classes/UI/OrientationTransforms.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/Image.h"
#include "Platform/Host/MainBundleInfo.h"
#include "Platform/Host/MainBundleInfoArrays.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/UserInterfaceIdiom.h"
#include "Runtime/PlatformIOS/LaunchStoryboard.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// A device and bundle for the splash: screen, idiom, system, supported orientations, storyboard.
class SplashTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The screen is copied by value because Device changes the host's screen in place.
        m_SavedScreen = *HostGetMainScreen();
        m_SavedBundle = HostGetMainBundlePath();
        HostSetMainBundlePath(m_Bundle.Path());
        GetShellProcessState() = ShellProcessState{};
    }
    void TearDown() override
    {
        // The indicator and the splash are hidden while the test's screen and bundle are still in
        // force, and only then are those put back.
        ShellHideActivityIndicator();
        ShellHideSplashScreen();
        *HostGetMainScreen() = m_SavedScreen;
        HostSetMainBundlePath(m_SavedBundle);
        HostSetUserInterfaceIdiom(HostUserInterfaceIdiom::phone);
        HostSetMainBundleInfoArray("UISupportedInterfaceOrientations", {});
        HostSetMainBundleInfoString("UILaunchStoryboardName", std::nullopt);
        // Follows each change of UILaunchStoryboardName, here and in Bundle, so that a name read
        // earlier does not outlive it.
        ForgetLaunchStoryboardName();
        HostClearImageAssets();
        GetShellProcessState() = ShellProcessState{};
    }
    // Describes the device in three places: the host's main screen, the system version in the
    // process state and the interface idiom. Call it before the splash is shown or its settings
    // are read.
    static void Device(double width, double height, float scale, const char* system, bool tablet)
    {
        HostGetMainScreen()->width = width;
        HostGetMainScreen()->height = height;
        HostGetMainScreen()->scale = scale;
        GetShellProcessState().systemVersion = SystemVersionFlagsFor(system);
        HostSetUserInterfaceIdiom(tablet ? HostUserInterfaceIdiom::pad : HostUserInterfaceIdiom::phone);
    }
    static void Bundle(const std::vector<std::string>& orientations, const char* storyboard)
    {
        HostSetMainBundleInfoArray("UISupportedInterfaceOrientations", orientations);
        // A null storyboard removes the key, which is not the same as setting an empty name.
        HostSetMainBundleInfoString("UILaunchStoryboardName",
                                    storyboard != nullptr ? std::optional<std::string>(storyboard) : std::nullopt);
        ForgetLaunchStoryboardName();
    }
    void WritePNG(const std::string& name, int width, int height)
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = width;
        image.height = height;
        image.format = PNG_FORMAT_RGBA;
        // Each byte is 200, as the tests look only at the image's size. The cast comes first so
        // that the product is computed in size_t.
        std::vector<uint8_t> rgba(size_t(width) * height * 4, 200);
        ASSERT_TRUE(png_image_write_to_file(&image, m_Bundle.Child(name).c_str(), 0, rgba.data(), 0, nullptr));
    }

    TemporaryFolder m_Bundle;
    HostScreen m_SavedScreen;
    std::string m_SavedBundle;
};

const std::vector<std::string> kAllOrientations = {"UIInterfaceOrientationPortrait", "UIInterfaceOrientationPortraitUpsideDown",
                                                   "UIInterfaceOrientationLandscapeRight", "UIInterfaceOrientationLandscapeLeft"};
}  // namespace

TEST_F(SplashTest, LaunchImageFileNamesFollowDeviceScreenAndOrientation)
{
    struct Case
    {
        double width, height;
        float scale;
        const char* system;
        bool tablet;
        int orientation;
        const char* expected;
    };
    // System 9 gives "800", 7 gives "700" and 6 gives no version part. Orientations 3 and 4 add
    // "Landscape", while "Portrait" is spelled out only for the tablet. The first case keeps "@2x"
    // at scale 3, because the 667h name does not follow the scale there.
    const Case cases[] = {
        {375, 667, 3, "9.0", false, 1, "LaunchImage-800-667h@2x"},
        {768, 1024, 2, "7.1", true, 3, "LaunchImage-700-Landscape@2x~ipad"},
        {768, 1024, 1, "6.1", true, 1, "LaunchImage-Portrait~ipad"},
        {414, 736, 3, "9.0", false, 4, "LaunchImage-800-Landscape-736h@3x"},
        {320, 568, 2, "7.0", false, 1, "LaunchImage-700-568h@2x"},
        {320, 480, 1, "6.0", false, 1, "LaunchImage"},
    };
    Bundle(kAllOrientations, nullptr);
    for (const Case& c : cases)
    {
        // Has to run before ReadSplashSettings, which receives the screen and the system but not
        // the idiom.
        Device(c.width, c.height, c.scale, c.system, c.tablet);
        const SplashScreenMetrics screen{c.width, c.height, c.scale};
        const SystemVersionFlags system = SystemVersionFlagsFor(c.system);
        const SplashSettings settings = ReadSplashSettings(screen, system);
        EXPECT_EQ(LaunchImageFileName(settings, screen, system, c.orientation), c.expected) << c.expected;
    }
}

TEST_F(SplashTest, ThePhoneSplashLoadsTheBundleImageWhenNoAssetMatches)
{
    Device(375, 667, 3, "9.3", false);
    Bundle(kAllOrientations, nullptr);
    // The 6 x 4 size fits no screen, so finding it in the image view proves that this very file
    // was loaded.
    WritePNG("LaunchImage-800-667h@2x.png", 6, 4);
    ShellShowSplashScreen(nullptr);
    ASSERT_NE(SplashScreen::Instance(), nullptr);
    const SplashImageView* imageView = SplashScreen::Instance()->ImageView();
    ASSERT_NE(imageView, nullptr);
    ASSERT_NE(imageView->Image(), nullptr);
    EXPECT_EQ(imageView->Image()->width, 6);
    EXPECT_EQ(imageView->Image()->height, 4);
}

TEST_F(SplashTest, AnAssetImageIsPreferredAndAnUnreadableFileLeavesTheSplashEmpty)
{
    Device(375, 667, 2, "9.3", false);
    Bundle(kAllOrientations, nullptr);
    // A file with the right name but unreadable content: the image view is still created and its
    // image stays null.
    std::FILE* file = std::fopen(m_Bundle.Child("LaunchImage-800-667h@2x.png").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a png", file);
    std::fclose(file);
    ShellShowSplashScreen(nullptr);
    ASSERT_NE(SplashScreen::Instance()->ImageView(), nullptr);
    EXPECT_EQ(SplashScreen::Instance()->ImageView()->Image(), nullptr);
    // The first splash has to go before the second is shown, so that the image is looked up
    // afresh.
    ShellHideSplashScreen();
    EXPECT_EQ(SplashScreen::Instance(), nullptr);

    auto asset = std::make_shared<HostImage>();
    asset->width = 3;
    HostSetImageAsset("LaunchImage~667h", asset);
    ShellShowSplashScreen(nullptr);
    // The broken file is still in the bundle, so the image can only have come from the asset.
    // Comparing pointers shows that the asset object itself is used.
    EXPECT_EQ(SplashScreen::Instance()->ImageView()->Image(), asset.get());
}

TEST_F(SplashTest, ALandscapeOnlyApplicationWithALaunchScreenStartsTurnedToLandscapeRight)
{
    Device(375, 667, 2, "9.0", false);
    Bundle({"UIInterfaceOrientationLandscapeRight", "UIInterfaceOrientationLandscapeLeft"}, "LaunchScreen-iPhone");
    ShellShowSplashScreen(nullptr);
    SplashScreenController* controller = SplashScreenController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->Settings().landscapeLaunch);
    // The mask has one bit per orientation, 1 shifted left by its number, so orientation 3 alone
    // gives 8.
    EXPECT_EQ(controller->SupportedInterfaceOrientations(), 8u);
    SplashScreen* splash = SplashScreen::Instance();
    EXPECT_EQ(OrientationAfterTransform(1, splash->Orientation().transform), 3);
    // The splash is turned a quarter, so the screen's 375 x 667 becomes 667 x 375.
    EXPECT_EQ(splash->Width(), 667);
    EXPECT_EQ(splash->Height(), 375);
}

TEST_F(SplashTest, APortraitPhoneClearsBothLandscapeFlagsWhileTheSplashShows)
{
    Device(375, 667, 2, "9.0", false);
    Bundle(kAllOrientations, nullptr);
    ShellShowSplashScreen(nullptr);
    // Bits 1 and 2 are the two portrait orientations. The bundle allows all four, and the
    // landscape bits 8 and 16 are gone.
    EXPECT_EQ(SplashScreenController::Instance()->SupportedInterfaceOrientations(), 2u | 4u);
}

TEST(OrientationTransforms, QuarterTurnsMoveBetweenOrientations)
{
    // The same quarter turn moves 1 to 3, 3 to 2 and 4 to 1, so the result depends on the starting
    // orientation as well as the angle.
    const OrientationTransform quarter = TransformForOrientation(3);
    EXPECT_EQ(OrientationAfterTransform(1, quarter), 3);
    EXPECT_EQ(OrientationAfterTransform(4, quarter), 1);
    EXPECT_EQ(OrientationAfterTransform(3, quarter), 2);
    EXPECT_EQ(OrientationAfterTransform(1, TransformForOrientation(2)), 2);
    EXPECT_EQ(OrientationAfterTransform(1, TransformForOrientation(4)), 4);
    // A number outside the known orientations falls back to 1, portrait.
    EXPECT_EQ(ClampOrientation(int64_t(9)), 1);
}

TEST(OrientationTransforms, AnUnknownOrientationIsPrintedAndAnOddAngleKeepsTheOrientation)
{
    testing::internal::CaptureStdout();
    // The angle is a plain quarter turn but 7 is no orientation to start from, so the angle is
    // printed and 7 comes back.
    EXPECT_EQ(OrientationAfterTransform(7, TransformForOrientation(3)), 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "rotation unhandled: 90\n");

    // Sine and cosine of 45 degrees are both the square root of one half. This angle is no
    // multiple of 90, so the rule is reported on stderr and orientation 4 is kept.
    const double half = std::sqrt(0.5);
    testing::internal::CaptureStderr();
    EXPECT_EQ(OrientationAfterTransform(4, OrientationTransform{half, half, -half, half}), 4);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("rotDeg == 0 || rotDeg == 90"), std::string::npos);
}

TEST(OrientationTransforms, OrientingAViewSwapsItsBoundsOnAQuarterTurn)
{
    OrientedView view{OrientationTransform{}, 320, 480};
    // The quarter turn from 1 to 3 swaps 320 x 480 to 480 x 320. The bounds must not be swapped a
    // second time when the view already has the target transform.
    OrientViewForOrientation(1, 3, true, view);
    EXPECT_EQ(view.width, 480);
    EXPECT_EQ(view.height, 320);
    OrientViewForOrientation(1, 3, true, view);  // already turned: the bounds stay
    EXPECT_EQ(view.width, 480);
    EXPECT_EQ(view.height, 320);
}

TEST_F(SplashTest, TheActivityIndicatorShowsOnceCentredAndNeverForANegativeStyle)
{
    HostView parent(0, 0, 300, 500);
    // A negative style means no indicator, so no instance is created.
    ShellShowActivityIndicator(&parent, -1);
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);
    ShellShowActivityIndicator(&parent, 2);
    ActivityIndicator* indicator = ActivityIndicator::Instance();
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->IsAnimating());
    // The centre is half of the parent's 300 x 500.
    EXPECT_EQ(indicator->CenterX(), 150);
    EXPECT_EQ(indicator->CenterY(), 250);
    // While an indicator exists, another request changes nothing: the instance stays and so does
    // style 2, although 0 was asked for.
    ShellShowActivityIndicator(&parent, 0);
    EXPECT_EQ(ActivityIndicator::Instance(), indicator);
    EXPECT_EQ(ActivityIndicator::Instance()->Style(), 2);
    // Hiding also removes the indicator from its parent. The parent is a local that is gone before
    // TearDown runs, so the hide has to happen here.
    ShellHideActivityIndicator();
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);
    EXPECT_TRUE(parent.Subviews().empty());
}
