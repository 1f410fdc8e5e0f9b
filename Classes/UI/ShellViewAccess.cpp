/*
 * Both functions ask the shared application controller afresh on each call and accept its absence,
 * answering 0 or null; the orientation also needs the view to exist.
 */
#include "Classes/UI/ShellViewAccess.h"

#include "Classes/OrvexAppController.h"
#include "Classes/UI/OrvexView.h"

int ShellGetContentOrientation()
{
    const OrvexAppController* delegate = OrvexAppController::GetShared();
    if (delegate == nullptr || delegate->GetOrvexView() == nullptr)
        return 0;
    return delegate->GetOrvexView()->ContentOrientation();
}

OrvexViewControllerBase* ShellGetRootViewController()
{
    const OrvexAppController* delegate = OrvexAppController::GetShared();
    return delegate != nullptr ? delegate->GetRootViewController() : nullptr;
}
