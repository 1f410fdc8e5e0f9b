#pragma once

#include <memory>
#include <string>

#include "Platform/Host/View.h"

// Stand-in for the advertising framework: a banner view and an interstitial ad. No ads are
// fetched here; tests play the network's part through the Deliver... calls, which reach the
// delegate as the framework's callbacks would.

class ADBannerView;
class ADInterstitialAd;

class ADBannerViewDelegate
{
public:
    virtual ~ADBannerViewDelegate() = default;
    virtual void BannerViewDidLoadAd(ADBannerView& banner) = 0;
    virtual void BannerViewDidFailToReceiveAd(ADBannerView& banner, const std::string& localizedDescription) = 0;
    virtual bool BannerViewActionShouldBegin(ADBannerView& banner, bool willLeaveApplication) = 0;
    virtual void BannerViewActionDidFinish(ADBannerView& banner) = 0;
};

// Ad type 0 is the standard banner (320 x 50 points), 1 the medium rectangle (300 x 250).
class ADBannerView : public HostView
{
public:
    explicit ADBannerView(int adType);
    int AdType() const { return m_AdType; }
    // The banner's fixed size for its type, whatever the space offered.
    void SizeThatFits(double width, double height, double& fitWidth, double& fitHeight) const;
    void SetDelegate(ADBannerViewDelegate* delegate) { m_Delegate = delegate; }
    ADBannerViewDelegate* Delegate() const { return m_Delegate; }
    // Resizing masks are kept for the record; layout here is explicit.
    void SetAutoresizingMask(int mask) { m_AutoresizingMask = mask; }
    int AutoresizingMask() const { return m_AutoresizingMask; }

    void DeliverLoad();
    void DeliverFailure(const std::string& localizedDescription);
    // The user tapped the banner: the action runs when the delegate allows it; true when it did.
    bool DeliverAction(bool willLeaveApplication);
    void DeliverActionFinished();

private:
    int m_AdType;
    int m_AutoresizingMask = 0;
    ADBannerViewDelegate* m_Delegate = nullptr;
};

class ADInterstitialAdDelegate
{
public:
    virtual ~ADInterstitialAdDelegate() = default;
    virtual void InterstitialAdDidLoad(ADInterstitialAd& ad) = 0;
    virtual void InterstitialAdDidFail(ADInterstitialAd& ad, const std::string& localizedDescription) = 0;
    virtual void InterstitialAdDidUnload(ADInterstitialAd& ad) = 0;
    virtual bool InterstitialAdActionShouldBegin(ADInterstitialAd& ad, bool willLeaveApplication) = 0;
    virtual void InterstitialAdActionDidFinish(ADInterstitialAd& ad) = 0;
};

class ADInterstitialAd
{
public:
    ADInterstitialAd();
    ~ADInterstitialAd();
    ADInterstitialAd(const ADInterstitialAd&) = delete;
    ADInterstitialAd& operator=(const ADInterstitialAd&) = delete;

    void SetDelegate(ADInterstitialAdDelegate* delegate) { m_Delegate = delegate; }
    ADInterstitialAdDelegate* Delegate() const { return m_Delegate; }
    // Full screen: 320 x 480 points.
    static constexpr double kWidth = 320;
    static constexpr double kHeight = 480;
    // The controller it was presented from, or null.
    void PresentFromViewController(void* controller) { m_PresentedFrom = controller; }
    void* PresentedFrom() const { return m_PresentedFrom; }
    // Which ad this is: a new number for every ad made in the process.
    int Serial() const { return m_Serial; }
    // Ads alive now (tests).
    static int LiveCount();

    void DeliverLoad();
    void DeliverFailure(const std::string& localizedDescription);
    void DeliverUnload();
    bool DeliverAction(bool willLeaveApplication);
    void DeliverActionFinished();

private:
    ADInterstitialAdDelegate* m_Delegate = nullptr;
    void* m_PresentedFrom = nullptr;
    int m_Serial;
};
