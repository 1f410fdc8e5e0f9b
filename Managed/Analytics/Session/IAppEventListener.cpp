/*
 * Registers the managed interface IAppEventListener and gives its callbacks bodies that only
 * raise. The definition ties each callback to an abstract slot, and an implementing class supplies
 * what happens on a pause, resume, quit, action or level load.
 */
#include "Managed/Analytics/Session/IAppEventListener.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/InterfaceDefaults.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::IAppEventListener, OrvexEngine::kAnalyticsImageName,
                    "OrvexEngine.Analytics", "IAppEventListener", void)
{
    using OrvexEngine::Analytics::IAppEventListener;
    c.Interface().Flags(kTypeAttributePublic);
    // Slots are added in the order of the header's declarations, so a new callback goes to the
    // same place in both lists.
    c.Abstract<&IAppEventListener::OnAppPause>("OnAppPause");
    c.Abstract<&IAppEventListener::OnAppResume>("OnAppResume");
    c.Abstract<&IAppEventListener::OnAppQuit>("OnAppQuit");
    c.Abstract<&IAppEventListener::OnUserAction>("OnUserAction");
    c.Abstract<&IAppEventListener::OnOtherAction>("OnOtherAction");
    c.Abstract<&IAppEventListener::OnLevelLoaded>("OnLevelLoaded");
}

namespace OrvexEngine::Analytics
{
// The bodies give the method pointers above something to refer to.
void IAppEventListener::OnAppPause() { RaiseInterfaceSlotNotImplemented(); }
void IAppEventListener::OnAppResume() { RaiseInterfaceSlotNotImplemented(); }
void IAppEventListener::OnAppQuit() { RaiseInterfaceSlotNotImplemented(); }
void IAppEventListener::OnUserAction() { RaiseInterfaceSlotNotImplemented(); }
void IAppEventListener::OnOtherAction() { RaiseInterfaceSlotNotImplemented(); }
void IAppEventListener::OnLevelLoaded(int32_t) { RaiseInterfaceSlotNotImplemented(); }
}  // namespace OrvexEngine::Analytics
