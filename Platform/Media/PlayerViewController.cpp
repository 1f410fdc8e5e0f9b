/*
 * Keeps one bundle state for the whole process: loading sets it, unloading or withdrawing the
 * framework clears it, and the player class is handed out by name only while it is set.
 * Controllers look up their orientations on that same registered class, so a method installed
 * there can change the answer. Presenting and dismissing both finish within the call.
 */
#include "Platform/Media/PlayerViewController.h"

#include <cstring>

namespace
{
bool gAvailable = false;
bool gLoaded = false;
int gLoads = 0;
char gBundle;

// The platform's own answer: every orientation but upside down.
uint64_t ViewControllerSupportedInterfaceOrientations(const void*)
{
    // One bit per orientation: portrait 2, landscape 8 and 16, together 26; the missing 4 is
    // upside down.
    return 2 | 8 | 16;
}

HostObjCClass* PlayerViewControllerClass()
{
    HostObjCClass* base = HostObjCRegisterClass("UIViewController", nullptr);
    HostClassAddMethod(base, "supportedInterfaceOrientations",
                       reinterpret_cast<HostIMP>(&ViewControllerSupportedInterfaceOrientations), "Q16@0:8");
    return HostObjCRegisterClass("AVPlayerViewController", base);
}
}  // namespace

void HostSetAVKitFrameworkAvailable(bool available)
{
    gAvailable = available;
    if (!available)
        gLoaded = false;
}

void* HostLoadAVKitBundle(const char* path)
{
    // Counted before the checks, so failed attempts show up too.
    ++gLoads;
    if (!gAvailable || path == nullptr || std::strcmp(path, kAVKitFrameworkPath) != 0)
        return nullptr;
    gLoaded = true;
    return &gBundle;
}

void HostUnloadAVKitBundle(void* bundle)
{
    // Loads are not counted against unloads: one unload ends them all.
    if (bundle == &gBundle)
        gLoaded = false;
}

HostObjCClass* HostBundleClassNamed(void* bundle, const char* name)
{
    // The handle keeps its address after an unload, so the loaded flag has to be checked as well.
    if (bundle != &gBundle || !gLoaded || name == nullptr || std::strcmp(name, "AVPlayerViewController") != 0)
        return nullptr;
    return PlayerViewControllerClass();
}

int HostAVKitBundleLoads()
{
    return gLoads;
}

uint32_t HostPlayerViewController::SupportedInterfaceOrientations() const
{
    const HostObjCMethod* method = HostClassGetInstanceMethod(PlayerViewControllerClass(), "supportedInterfaceOrientations");
    if (method == nullptr || method->implementation == nullptr)
        return 0;
    using Implementation = uint64_t (*)(const void*);
    return uint32_t(reinterpret_cast<Implementation>(method->implementation)(this));
}

void HostPlayerViewController::PresentFrom(const void* presenter, bool)
{
    // Shown at once: the presentation has no animation to wait for on this host.
    m_Presenter = presenter;
    m_Presented = true;
    ++presentations;
    m_BeingPresented = false;
}

void HostPlayerViewController::Dismiss(bool)
{
    if (!m_Presented)
        return;
    m_BeingDismissed = true;
    m_Presented = false;
    m_Presenter = nullptr;
    // The delegate already sees the controller as not presented and without a presenter, but being
    // dismissed. A nested Dismiss from here returns at the check above. The returned animation is
    // not used.
    if (transitioningDelegate != nullptr)
        transitioningDelegate->AnimationControllerForDismissedController(this);
    m_BeingDismissed = false;
}
