#include "Classes/UI/OrvexADBanner.h"

#include <cstdio>

#include "Platform/Host/RunLoop.h"
#include "Platform/Host/Screen.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/PendingShellEvents.h"
#include "Runtime/ShellInterface/TouchInput.h"

namespace
{
constexpr int kManualLayout = -1;
constexpr int kMediumRectangle = 1;
constexpr int kFlexibleWidthAndHeight = 18;
constexpr int kTouchInGameViewCoordinates = 1;
}  // namespace

OrvexADBanner::OrvexADBanner(HostView* parent, int layout, int adType)
{
    ShellRegisterViewControllerListener(this);
    m_View = std::make_unique<ADBannerView>(adType);
    if (HostScreen* screen = HostGetMainScreen())
        m_View->SetContentScaleFactor(screen->scale);
    if (parent != nullptr)
        m_View->SetSize(parent->Width(), parent->Height());
    m_View->SetAutoresizingMask(kFlexibleWidthAndHeight);
    m_View->SetDelegate(this);
    m_BannerLayout = layout;
    m_ShowingBanner = false;
    if (parent != nullptr)
        parent->AddSubview(m_View.get());
    LayoutBannerImpl();
    AppSetViewTouchProcessing(m_View.get(), kTouchInGameViewCoordinates);
}

OrvexADBanner::~OrvexADBanner()
{
    ShellUnregisterViewControllerListener(this);
    AppResetViewTouchProcessing(m_View.get());
    m_View->SetDelegate(nullptr);
    // The view leaves its superview on the main thread after the current callback returns.
    std::shared_ptr<ADBannerView> view(m_View.release());
    HostRunLoop::Main().Perform([view] { view->RemoveFromSuperview(); });
}

double OrvexADBanner::LayoutX(const HostView& parent) const
{
    const double parentWidth = parent.Width();
    const double width = m_View->Width();
    const int adType = m_View->AdType();
    if (m_BannerLayout == kManualLayout)
        return adType == kMediumRectangle ? m_UserLayoutCenterX : parentWidth / 2;
    if (adType != kMediumRectangle)
        return parentWidth / 2;
    switch ((m_BannerLayout >> 2) & 3)
    {
    case 0: return width / 2;
    case 1: return parentWidth - width / 2;
    case 2: return parentWidth / 2;
    default: return m_UserLayoutCenterX;
    }
}

double OrvexADBanner::LayoutY(const HostView& parent) const
{
    const double parentHeight = parent.Height();
    const double height = m_View->Height();
    if (!m_ShowingBanner)
        return parentHeight + height;
    if (m_BannerLayout == kManualLayout)
        return m_UserLayoutCenterY;
    const int field = m_View->AdType() == kMediumRectangle ? (m_BannerLayout & 3) : (m_BannerLayout & 1);
    switch (field)
    {
    case 0: return height / 2;
    case 1: return parentHeight - height / 2;
    case 2: return parentHeight / 2;
    default: return m_UserLayoutCenterY;
    }
}

void OrvexADBanner::LayoutBannerImpl()
{
    HostView* parent = m_View->Superview();
    if (parent == nullptr)
        return;
    // Both centres from the size the banner has now, then the size it should have.
    const float x = float(LayoutX(*parent));
    const float y = float(LayoutY(*parent));
    double width = 0;
    double height = 0;
    m_View->SizeThatFits(parent->Width(), parent->Height(), width, height);
    m_View->SetFrame(double(x) - width / 2, double(y) - height / 2, width, height);
    parent->LayoutSubviews();
}

void OrvexADBanner::LayoutBanner(int layout)
{
    m_BannerLayout = layout;
    LayoutBannerImpl();
}

void OrvexADBanner::PositionForUserLayout(double x, double y)
{
    m_UserLayoutCenterX = x;
    m_UserLayoutCenterY = y;
    LayoutBannerImpl();
}

void OrvexADBanner::ShowBanner(bool show)
{
    m_View->SetHidden(false);
    m_ShowingBanner = show;
    LayoutBannerImpl();
}

void OrvexADBanner::BannerViewDidLoadAd(ADBannerView&)
{
    AppQueueBannerLoaded();
}

void OrvexADBanner::BannerViewDidFailToReceiveAd(ADBannerView&, const std::string& localizedDescription)
{
    printf("ADBannerView error: %s\n", localizedDescription.c_str());
    m_ShowingBanner = false;
    AppQueueBannerFailed();
    LayoutBannerImpl();
}

bool OrvexADBanner::BannerViewActionShouldBegin(ADBannerView&, bool willLeaveApplication)
{
    if (!willLeaveApplication)
        AppSetPaused(true);
    return true;
}

void OrvexADBanner::BannerViewActionDidFinish(ADBannerView&)
{
    AppSetPaused(false);
    AppQueueBannerClicked();
}

bool OrvexADBanner::RespondsTo(ViewControllerListenerMethod method) const
{
    return method == ViewControllerListenerMethod::interfaceWillChangeOrientation ||
           method == ViewControllerListenerMethod::interfaceDidChangeOrientation;
}

void OrvexADBanner::Notified(ViewControllerListenerMethod method, void*)
{
    if (method == ViewControllerListenerMethod::interfaceWillChangeOrientation)
    {
        m_View->SetHidden(true);
        return;
    }
    if (method == ViewControllerListenerMethod::interfaceDidChangeOrientation)
    {
        if (m_ShowingBanner)
            m_View->SetHidden(false);
        LayoutBannerImpl();
    }
}

OrvexInterstitialAd::OrvexInterstitialAd(OrvexViewControllerBase* controller, bool autoReload)
    : m_PresentController(controller), m_AutoReload(autoReload), m_Self(std::make_shared<OrvexInterstitialAd*>(this))
{
    LoadAD();
}

OrvexInterstitialAd::~OrvexInterstitialAd()
{
    *m_Self = nullptr;
    if (m_Listening)
        ShellUnregisterViewControllerListener(this);
    UnloadAD();
}

void OrvexInterstitialAd::LoadAD()
{
    UnloadAD();
    m_Interstitial = std::make_unique<ADInterstitialAd>();
    m_Interstitial->SetDelegate(this);
}

void OrvexInterstitialAd::UnloadAD()
{
    if (m_Interstitial != nullptr)
        m_Interstitial->SetDelegate(nullptr);
    m_Interstitial.reset();
}

void OrvexInterstitialAd::ReloadAD()
{
    UnloadAD();
    LoadAD();
}

void OrvexInterstitialAd::HandleReloadAD()
{
    UnloadAD();
    if (m_AutoReload)
        LoadAD();
}

void OrvexInterstitialAd::Show()
{
    if (!m_Listening)
    {
        ShellRegisterViewControllerListener(this);
        m_Listening = true;
    }
    m_DidShowAd = true;
    if (m_Interstitial != nullptr)
        m_Interstitial->PresentFromViewController(m_PresentController);
}

void OrvexInterstitialAd::InterstitialAdDidLoad(ADInterstitialAd&)
{
    AppQueueInterstitialLoaded();
}

void OrvexInterstitialAd::InterstitialAdDidFail(ADInterstitialAd&, const std::string& localizedDescription)
{
    printf("ADInterstitialAd error: %s\n", localizedDescription.c_str());
    ReloadAD();
}

void OrvexInterstitialAd::InterstitialAdDidUnload(ADInterstitialAd&)
{
    HandleReloadAD();
}

bool OrvexInterstitialAd::InterstitialAdActionShouldBegin(ADInterstitialAd&, bool)
{
    AppQueueInterstitialViewed();
    return true;
}

void OrvexInterstitialAd::InterstitialAdActionDidFinish(ADInterstitialAd&)
{
    if (!m_DidShowAd)
        return;
    m_DidShowAd = false;
    // After the delegate callback returns: the ad calling us is the one the reload releases.
    std::weak_ptr<OrvexInterstitialAd*> self = m_Self;
    HostRunLoop::Main().Perform([self] {
        if (std::shared_ptr<OrvexInterstitialAd*> alive = self.lock(); alive != nullptr && *alive != nullptr)
            (*alive)->HandleReloadAD();
    });
}

bool OrvexInterstitialAd::RespondsTo(ViewControllerListenerMethod method) const
{
    return method == ViewControllerListenerMethod::viewDidDisappear ||
           method == ViewControllerListenerMethod::viewWillAppear;
}

void OrvexInterstitialAd::Notified(ViewControllerListenerMethod method, void*)
{
    if (method == ViewControllerListenerMethod::viewDidDisappear)
    {
        AppSetPaused(true);
        return;
    }
    if (method == ViewControllerListenerMethod::viewWillAppear)
    {
        AppSetPaused(false);
        if (m_Listening)
        {
            m_Listening = false;
            ShellUnregisterViewControllerListener(this);
        }
    }
}

void ShellDestroyADBanner(OrvexADBanner* banner)
{
    delete banner;
}

void ShellDestroyInterstitialAd(OrvexInterstitialAd* interstitial)
{
    if (interstitial != nullptr)
        delete interstitial;
}
