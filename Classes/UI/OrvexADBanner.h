#pragma once

#include <memory>

#include "Classes/UI/OrvexViewController.h"
#include "Platform/Ads/AdViews.h"

class HostView;

// An advertising banner over a parent view at a layout position, kept there across
// orientation changes. Layout code -1 places it at the user's point; any other code holds the
// vertical placement in bits 0-1 (0 top, 1 bottom, 2 centre, 3 the user's point) and the
// horizontal one in bits 2-3 (0 left, 1 right, 2 centre, 3 the user's point). The standard
// banner (ad type 0) reads only bit 0 and is always centred horizontally. A hidden banner is
// parked below the parent's bottom edge rather than hidden, so it slides in and out.
class OrvexADBanner : public ADBannerViewDelegate, public OrvexViewControllerListener
{
public:
    OrvexADBanner(HostView* parent, int layout, int adType = 0);
    ~OrvexADBanner() override;
    OrvexADBanner(const OrvexADBanner&) = delete;
    OrvexADBanner& operator=(const OrvexADBanner&) = delete;

    void LayoutBanner(int layout);
    void PositionForUserLayout(double x, double y);
    void ShowBanner(bool show);
    ADBannerView* View() const { return m_View.get(); }
    bool AdVisible() const { return m_ShowingBanner; }

    // The centre the banner takes in its parent, from the current banner size.
    double LayoutX(const HostView& parent) const;
    double LayoutY(const HostView& parent) const;

    void BannerViewDidLoadAd(ADBannerView& banner) override;
    void BannerViewDidFailToReceiveAd(ADBannerView& banner, const std::string& localizedDescription) override;
    bool BannerViewActionShouldBegin(ADBannerView& banner, bool willLeaveApplication) override;
    void BannerViewActionDidFinish(ADBannerView& banner) override;

    bool RespondsTo(ViewControllerListenerMethod method) const override;
    void Notified(ViewControllerListenerMethod method, void* notification) override;

private:
    void LayoutBannerImpl();

    std::unique_ptr<ADBannerView> m_View;
    double m_UserLayoutCenterX = 0;
    double m_UserLayoutCenterY = 0;
    int m_BannerLayout = 0;
    bool m_ShowingBanner = false;
};

// An interstitial ad presented from a view controller; with autoReload a new ad is loaded
// once one is used up. The engine is paused while the ad covers the game.
class OrvexInterstitialAd : public ADInterstitialAdDelegate, public OrvexViewControllerListener
{
public:
    OrvexInterstitialAd(OrvexViewControllerBase* controller, bool autoReload);
    ~OrvexInterstitialAd() override;
    OrvexInterstitialAd(const OrvexInterstitialAd&) = delete;
    OrvexInterstitialAd& operator=(const OrvexInterstitialAd&) = delete;

    void Show();
    void ReloadAD();
    ADInterstitialAd* Interstitial() const { return m_Interstitial.get(); }

    void InterstitialAdDidLoad(ADInterstitialAd& ad) override;
    void InterstitialAdDidFail(ADInterstitialAd& ad, const std::string& localizedDescription) override;
    void InterstitialAdDidUnload(ADInterstitialAd& ad) override;
    bool InterstitialAdActionShouldBegin(ADInterstitialAd& ad, bool willLeaveApplication) override;
    void InterstitialAdActionDidFinish(ADInterstitialAd& ad) override;

    bool RespondsTo(ViewControllerListenerMethod method) const override;
    void Notified(ViewControllerListenerMethod method, void* notification) override;

private:
    void LoadAD();
    void UnloadAD();
    void HandleReloadAD();

    std::unique_ptr<ADInterstitialAd> m_Interstitial;
    OrvexViewControllerBase* m_PresentController;
    bool m_AutoReload;
    bool m_DidShowAd = false;
    bool m_Listening = false;
    // Posted reloads check this so that a reload queued before destruction does nothing.
    std::shared_ptr<OrvexInterstitialAd*> m_Self;
};

// The engine dropping its wrappers (the two destroy hooks).
void ShellDestroyADBanner(OrvexADBanner* banner);
void ShellDestroyInterstitialAd(OrvexInterstitialAd* interstitial);
