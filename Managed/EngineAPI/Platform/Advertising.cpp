#include "Managed/EngineAPI/Platform/Advertising.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Platform/AdInternalCalls.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_AD_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

#define ORVEX_AD_DELEGATE(Outer, Name)                                                                              \
    XELCOR_DEFINE_CLASS(OrvexEngine::iOS::Outer::Name, OrvexEngine::kEngineImageName, "OrvexEngine.iOS", #Name,     \
                        System::MulticastDelegate)                                                                  \
    {                                                                                                               \
        c.DeclaringClass<OrvexEngine::iOS::Outer>();                                                                \
        System::DescribeDelegate(c);                                                                                \
    }

ORVEX_AD_DELEGATE(ADBannerView, BannerWasClickedDelegate)
ORVEX_AD_DELEGATE(ADBannerView, BannerWasLoadedDelegate)
ORVEX_AD_DELEGATE(ADBannerView, BannerFailedToLoadDelegate)
ORVEX_AD_DELEGATE(ADInterstitialAd, InterstitialWasLoadedDelegate)
ORVEX_AD_DELEGATE(ADInterstitialAd, InterstitialWasViewedDelegate)

XELCOR_DEFINE_CLASS(OrvexEngine::iOS::ADBannerView, OrvexEngine::kEngineImageName, "OrvexEngine.iOS", "ADBannerView",
                    System::Object)
{
    using OrvexEngine::iOS::ADBannerView;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&ADBannerView::nativeBanner>("nativeBanner", kFieldPrivate);
    c.StaticField<&ADBannerView::s_OnBannerWasClicked>("onBannerWasClicked", kFieldPrivate);
    c.StaticField<&ADBannerView::s_OnBannerWasLoaded>("onBannerWasLoaded", kFieldPrivate);
    c.StaticField<&ADBannerView::s_OnBannerFailedToLoad>("onBannerFailedToLoad", kFieldPrivate);
    c.Method<&ADBannerView::add_onBannerWasClicked>("add_onBannerWasClicked");
    c.Method<&ADBannerView::remove_onBannerWasClicked>("remove_onBannerWasClicked");
    c.Method<&ADBannerView::add_onBannerWasLoaded>("add_onBannerWasLoaded");
    c.Method<&ADBannerView::remove_onBannerWasLoaded>("remove_onBannerWasLoaded");
    c.Method<&ADBannerView::add_onBannerFailedToLoad>("add_onBannerFailedToLoad");
    c.Method<&ADBannerView::remove_onBannerFailedToLoad>("remove_onBannerFailedToLoad");
    c.Method<&ADBannerView::FireBannerWasClicked>("FireBannerWasClicked", kMethodPrivate);
    c.Method<&ADBannerView::FireBannerWasLoaded>("FireBannerWasLoaded", kMethodPrivate);
    c.Method<&ADBannerView::FireBannerFailedToLoad>("FireBannerFailedToLoad", kMethodPrivate);
    c.Virtual<&ADBannerView::Finalize>("Finalize", kMethodFamily);
}

XELCOR_DEFINE_CLASS(OrvexEngine::iOS::ADInterstitialAd, OrvexEngine::kEngineImageName, "OrvexEngine.iOS", "ADInterstitialAd",
                    System::Object)
{
    using OrvexEngine::iOS::ADInterstitialAd;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&ADInterstitialAd::nativeInterstitial>("nativeInterstitial", kFieldPrivate);
    c.StaticField<&ADInterstitialAd::s_OnInterstitialWasLoaded>("onInterstitialWasLoaded", kFieldPrivate);
    c.StaticField<&ADInterstitialAd::s_OnInterstitialWasViewed>("onInterstitialWasViewed", kFieldPrivate);
    c.Method<&ADInterstitialAd::add_onInterstitialWasLoaded>("add_onInterstitialWasLoaded");
    c.Method<&ADInterstitialAd::remove_onInterstitialWasLoaded>("remove_onInterstitialWasLoaded");
    c.Method<&ADInterstitialAd::add_onInterstitialWasViewed>("add_onInterstitialWasViewed");
    c.Method<&ADInterstitialAd::remove_onInterstitialWasViewed>("remove_onInterstitialWasViewed");
    c.Method<&ADInterstitialAd::FireInterstitialWasLoaded>("FireInterstitialWasLoaded", kMethodPrivate);
    c.Method<&ADInterstitialAd::FireInterstitialWasViewed>("FireInterstitialWasViewed", kMethodPrivate);
    c.Virtual<&ADInterstitialAd::Finalize>("Finalize", kMethodFamily);
}

namespace OrvexEngine::iOS
{
using namespace InternalCalls;

namespace
{
template <typename D>
void Combine(D*& slot, D* handler)
{
    slot = static_cast<D*>(System::Delegate::Combine(slot, handler));
}

template <typename D>
void Remove(D*& slot, D* handler)
{
    slot = static_cast<D*>(System::Delegate::Remove(slot, handler));
}

template <typename D>
void Fire(D* handlers)
{
    if (handlers != nullptr)
        handlers->Invoke();
}

// The base finalizer runs also when releasing the platform object raises.
template <typename T>
void FinalizeReleasing(T* self, void (*release)(void*), void* handle)
{
    struct BaseFinalizer
    {
        T* self;
        ~BaseFinalizer() { self->System::Object::Finalize(); }
    } base{self};
    release(handle);
}
}  // namespace

ADBannerView::BannerWasClickedDelegate* ADBannerView::s_OnBannerWasClicked = nullptr;
ADBannerView::BannerWasLoadedDelegate* ADBannerView::s_OnBannerWasLoaded = nullptr;
ADBannerView::BannerFailedToLoadDelegate* ADBannerView::s_OnBannerFailedToLoad = nullptr;
ADInterstitialAd::InterstitialWasLoadedDelegate* ADInterstitialAd::s_OnInterstitialWasLoaded = nullptr;
ADInterstitialAd::InterstitialWasViewedDelegate* ADInterstitialAd::s_OnInterstitialWasViewed = nullptr;

void ADBannerView::add_onBannerWasClicked(BannerWasClickedDelegate* h) { Combine(s_OnBannerWasClicked, h); }
void ADBannerView::remove_onBannerWasClicked(BannerWasClickedDelegate* h) { Remove(s_OnBannerWasClicked, h); }
void ADBannerView::add_onBannerWasLoaded(BannerWasLoadedDelegate* h) { Combine(s_OnBannerWasLoaded, h); }
void ADBannerView::remove_onBannerWasLoaded(BannerWasLoadedDelegate* h) { Remove(s_OnBannerWasLoaded, h); }
void ADBannerView::add_onBannerFailedToLoad(BannerFailedToLoadDelegate* h) { Combine(s_OnBannerFailedToLoad, h); }
void ADBannerView::remove_onBannerFailedToLoad(BannerFailedToLoadDelegate* h) { Remove(s_OnBannerFailedToLoad, h); }
void ADBannerView::FireBannerWasClicked() { Fire(s_OnBannerWasClicked); }
void ADBannerView::FireBannerWasLoaded() { Fire(s_OnBannerWasLoaded); }
void ADBannerView::FireBannerFailedToLoad() { Fire(s_OnBannerFailedToLoad); }

void ADBannerView::Finalize()
{
    FinalizeReleasing(this, [](void* handle) { ADBannerView_Native_DestroyBanner::Invoke(handle); }, nativeBanner);
}

void ADInterstitialAd::add_onInterstitialWasLoaded(InterstitialWasLoadedDelegate* h) { Combine(s_OnInterstitialWasLoaded, h); }
void ADInterstitialAd::remove_onInterstitialWasLoaded(InterstitialWasLoadedDelegate* h) { Remove(s_OnInterstitialWasLoaded, h); }
void ADInterstitialAd::add_onInterstitialWasViewed(InterstitialWasViewedDelegate* h) { Combine(s_OnInterstitialWasViewed, h); }
void ADInterstitialAd::remove_onInterstitialWasViewed(InterstitialWasViewedDelegate* h) { Remove(s_OnInterstitialWasViewed, h); }
void ADInterstitialAd::FireInterstitialWasLoaded() { Fire(s_OnInterstitialWasLoaded); }
void ADInterstitialAd::FireInterstitialWasViewed() { Fire(s_OnInterstitialWasViewed); }

void ADInterstitialAd::Finalize()
{
    FinalizeReleasing(this, [](void* handle) { ADInterstitialAd_Native_DestroyInterstitial::Invoke(handle); }, nativeInterstitial);
}
}
