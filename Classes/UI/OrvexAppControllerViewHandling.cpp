// The user-interface part of the application delegate: the window made visible at launch and
// the game shown once the engine has started.
#include "Classes/OrvexAppController.h"
#include "Classes/ShellProcessState.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/Window.h"

void OrvexAppController::CreateUI()
{
    HostWindow* window = GetWindow();
    if (window == nullptr)
        return;
    if (window->MakeKeyAndVisible())
        HostRunLoop::Main().SetEventPump([window] { return window->PumpEvents(); });
}

void OrvexAppController::ShowGameUI()
{
    ShellProcessState& state = GetShellProcessState();
    state.applicationStarted = true;
    state.skipPresent = false;
}
