#pragma once

// The internal calls of OrvexEngine.iOS.ADBannerView and ADInterstitialAd (static, the handle
// passed in).

#include "Platform/Xelcor/ObjectLayout.h"

#define ORVEX_AD_INTERNAL_CALLS(X)                                                                                  \
    X(ADBannerView_Native_DestroyBanner, void, (void*), "OrvexEngine.iOS.ADBannerView::Native_DestroyBanner",       \
      "(System.IntPtr)")                                                                                            \
    X(ADInterstitialAd_Native_DestroyInterstitial, void, (void*),                                                   \
      "OrvexEngine.iOS.ADInterstitialAd::Native_DestroyInterstitial", "(System.IntPtr)")
