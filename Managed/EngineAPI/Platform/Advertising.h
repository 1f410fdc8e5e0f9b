#pragma once

// OrvexEngine.iOS.ADBannerView and ADInterstitialAd: each owns one platform ad through a native
// handle, released once by its finalizer. The shell's ad events reach scripts as static events;
// the engine calls the Fire methods by name, at most once per kind and frame.

#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace OrvexEngine::iOS
{
struct ADBannerView : System::Object
{
    void* nativeBanner;

    XELCOR_MANAGED_CLASS();

    struct BannerWasClickedDelegate : System::TypedDelegate<BannerWasClickedDelegate, void()>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct BannerWasLoadedDelegate : System::TypedDelegate<BannerWasLoadedDelegate, void()>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct BannerFailedToLoadDelegate : System::TypedDelegate<BannerFailedToLoadDelegate, void()>
    {
        XELCOR_MANAGED_CLASS();
    };

    static void add_onBannerWasClicked(BannerWasClickedDelegate* handler);
    static void remove_onBannerWasClicked(BannerWasClickedDelegate* handler);
    static void add_onBannerWasLoaded(BannerWasLoadedDelegate* handler);
    static void remove_onBannerWasLoaded(BannerWasLoadedDelegate* handler);
    static void add_onBannerFailedToLoad(BannerFailedToLoadDelegate* handler);
    static void remove_onBannerFailedToLoad(BannerFailedToLoadDelegate* handler);
    static void FireBannerWasClicked();
    static void FireBannerWasLoaded();
    static void FireBannerFailedToLoad();
    void Finalize();

    static BannerWasClickedDelegate* s_OnBannerWasClicked;
    static BannerWasLoadedDelegate* s_OnBannerWasLoaded;
    static BannerFailedToLoadDelegate* s_OnBannerFailedToLoad;
};

struct ADInterstitialAd : System::Object
{
    void* nativeInterstitial;

    XELCOR_MANAGED_CLASS();

    struct InterstitialWasLoadedDelegate : System::TypedDelegate<InterstitialWasLoadedDelegate, void()>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct InterstitialWasViewedDelegate : System::TypedDelegate<InterstitialWasViewedDelegate, void()>
    {
        XELCOR_MANAGED_CLASS();
    };

    static void add_onInterstitialWasLoaded(InterstitialWasLoadedDelegate* handler);
    static void remove_onInterstitialWasLoaded(InterstitialWasLoadedDelegate* handler);
    static void add_onInterstitialWasViewed(InterstitialWasViewedDelegate* handler);
    static void remove_onInterstitialWasViewed(InterstitialWasViewedDelegate* handler);
    static void FireInterstitialWasLoaded();
    static void FireInterstitialWasViewed();
    void Finalize();

    static InterstitialWasLoadedDelegate* s_OnInterstitialWasLoaded;
    static InterstitialWasViewedDelegate* s_OnInterstitialWasViewed;
};
}
