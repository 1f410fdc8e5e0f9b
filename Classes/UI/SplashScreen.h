/*
 * Declares the splash view, its image view and the controller that orients it. The splash view
 * owns its content, a launch-screen view or an image view, and hands out plain pointers to it.
 * ShellShowSplashScreen must run before either Instance returns anything but null, and
 * ShellHideSplashScreen makes both null again.
 */
#pragma once

#include <memory>

#include "Classes/UI/LaunchImageName.h"
#include "Classes/UI/OrientationTransforms.h"
#include "Classes/UI/OrvexViewController.h"
#include "Platform/Host/View.h"

class HostWindow;
struct HostImage;

// A view showing one image (null: nothing).
class SplashImageView : public HostView
{
public:
    SplashImageView(double width, double height, std::shared_ptr<const HostImage> image)
        : HostView(0, 0, width, height), m_Image(std::move(image)) {}
    const HostImage* Image() const { return m_Image.get(); }
    void SetImage(std::shared_ptr<const HostImage> image) { m_Image = std::move(image); }

private:
    std::shared_ptr<const HostImage> m_Image;
};

// What covers the window between launch and the first engine frame: the launch screen, or
// else the launch image for the screen and orientation.
class SplashScreen : public HostView
{
public:
    SplashScreen(double width, double height) : HostView(0, 0, width, height) {}
    static SplashScreen* Instance();

    void UpdateOrientation(int orientation);
    void LayoutSubviews() override;
    // Destroys the content views, so pointers taken earlier from ImageView or XibView are no
    // longer valid.
    void FreeSubviews();

    SplashImageView* ImageView() const { return m_ImageView.get(); }
    HostView* XibView() const { return m_XibView.get(); }
    OrientedView& Orientation() { return m_Oriented; }

private:
    // True when the launch screen is in use, and then no image is looked up.
    bool ShowLaunchScreen();
    void ShowImage(std::shared_ptr<const HostImage> image);

    std::unique_ptr<SplashImageView> m_ImageView;
    std::unique_ptr<HostView> m_XibView;
    OrientedView m_Oriented;
};

class SplashScreenController : public OrvexViewControllerBase
{
public:
    static SplashScreenController* Instance();

    void Create(HostWindow* window);
    uint32_t SupportedInterfaceOrientations() const override;
    const SplashSettings& Settings() const;

    void WillRotateTo(int orientation);
    // Matters for a splash that does not rotate: it is turned back to its launch orientation.
    void DidRotate();
    void WillTransitionToSize(ViewTransitionCoordinator* coordinator);

private:
    void OrientSplash(int target);
};

void ShellShowSplashScreen(HostWindow* window);
void ShellHideSplashScreen();
