/*
 * Keeps a plain pointer to the game view without owning it.
 */
#include "Classes/ShellGameView.h"

namespace
{
HostView* gGameView = nullptr;
}

HostView* ShellGetGameView()
{
    return gGameView;
}

void ShellSetGameView(HostView* view)
{
    gGameView = view;
}
