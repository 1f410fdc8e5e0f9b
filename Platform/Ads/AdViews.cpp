/*
 * Implements the banner and the interstitial as thin relays: each Deliver call goes straight to
 * the delegate, on the caller's thread, before it returns. With no delegate set, notifications are
 * dropped. The two process-wide counters number the interstitials and track how many exist.
 */
#include "Platform/Ads/AdViews.h"

#include <atomic>

namespace
{
// fetch_add returns the value before the addition, so the first ad gets 1 and the next 2;
// destroying an ad doesn't free its number.
std::atomic<int> gNextSerial{1};
std::atomic<int> gLiveInterstitials{0};
}  // namespace

// The view starts empty because its size depends on m_AdType, which is set only after the base is
// built.
ADBannerView::ADBannerView(int adType) : HostView(0, 0, 0, 0), m_AdType(adType)
{
    double width = 0;
    double height = 0;
    SizeThatFits(0, 0, width, height);
    SetSize(width, height);
}

void ADBannerView::SizeThatFits(double, double, double& fitWidth, double& fitHeight) const
{
    if (m_AdType == 1)
    {
        fitWidth = 300;
        fitHeight = 250;
    }
    else
    {
        fitWidth = 320;
        fitHeight = 50;
    }
}

void ADBannerView::DeliverLoad()
{
    if (m_Delegate != nullptr)
        m_Delegate->BannerViewDidLoadAd(*this);
}

void ADBannerView::DeliverFailure(const std::string& localizedDescription)
{
    if (m_Delegate != nullptr)
        m_Delegate->BannerViewDidFailToReceiveAd(*this, localizedDescription);
}

bool ADBannerView::DeliverAction(bool willLeaveApplication)
{
    // Without a delegate the test stops at the null check and the action is refused.
    return m_Delegate != nullptr && m_Delegate->BannerViewActionShouldBegin(*this, willLeaveApplication);
}

void ADBannerView::DeliverActionFinished()
{
    if (m_Delegate != nullptr)
        m_Delegate->BannerViewActionDidFinish(*this);
}

ADInterstitialAd::ADInterstitialAd() : m_Serial(gNextSerial.fetch_add(1))
{
    gLiveInterstitials.fetch_add(1);
}

ADInterstitialAd::~ADInterstitialAd()
{
    gLiveInterstitials.fetch_sub(1);
}

int ADInterstitialAd::LiveCount()
{
    return gLiveInterstitials.load();
}

void ADInterstitialAd::DeliverLoad()
{
    if (m_Delegate != nullptr)
        m_Delegate->InterstitialAdDidLoad(*this);
}

void ADInterstitialAd::DeliverFailure(const std::string& localizedDescription)
{
    if (m_Delegate != nullptr)
        m_Delegate->InterstitialAdDidFail(*this, localizedDescription);
}

void ADInterstitialAd::DeliverUnload()
{
    if (m_Delegate != nullptr)
        m_Delegate->InterstitialAdDidUnload(*this);
}

bool ADInterstitialAd::DeliverAction(bool willLeaveApplication)
{
    // As with the banner, no delegate means no action.
    return m_Delegate != nullptr && m_Delegate->InterstitialAdActionShouldBegin(*this, willLeaveApplication);
}

void ADInterstitialAd::DeliverActionFinished()
{
    if (m_Delegate != nullptr)
        m_Delegate->InterstitialAdActionDidFinish(*this);
}
