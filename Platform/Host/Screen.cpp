/*
 * Keeps the screens in two vectors, one owning the objects and one handing out raw pointers in
 * connection order. The pair is built on first use by whichever function asks first, with the main
 * screen taking the window's bounds and the scale chosen until then.
 */
#include "Platform/Host/Screen.h"

#include <algorithm>

#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/Window.h"

const char* const kHostScreenDidConnectNotification = "UIScreenDidConnectNotification";
const char* const kHostScreenDidDisconnectNotification = "UIScreenDidDisconnectNotification";

namespace
{
float gMainScreenScale = 2;
bool gScreensMade = false;

struct ScreenList
{
    std::vector<std::unique_ptr<HostScreen>> owned;
    std::vector<HostScreen*> screens;

    ScreenList()
    {
        HostScreenBounds bounds = HostGetMainScreenBounds();
        auto main = std::make_unique<HostScreen>();
        main->width = bounds.width;
        main->height = bounds.height;
        main->scale = gMainScreenScale;
        main->nativeScale = gMainScreenScale;
        screens.push_back(main.get());
        owned.push_back(std::move(main));
    }
};

ScreenList& Screens()
{
    // From here on HostSetMainScreenScale refuses, because the main screen copies the scale only
    // once, when the list is built.
    gScreensMade = true;
    static ScreenList list;
    return list;
}
}  // namespace

bool HostSetMainScreenScale(float scale)
{
    if (gScreensMade || (scale != 1 && scale != 2 && scale != 3))
        return false;
    gMainScreenScale = scale;
    return true;
}

const std::vector<HostScreen*>& HostGetScreens()
{
    return Screens().screens;
}

HostScreen* HostGetMainScreen()
{
    return Screens().screens.front();
}

HostScreen* HostConnectScreen(const HostScreen& screen)
{
    ScreenList& list = Screens();
    list.owned.push_back(std::make_unique<HostScreen>(screen));
    HostScreen* added = list.owned.back().get();
    list.screens.push_back(added);
    HostPostNotification(kHostScreenDidConnectNotification, added);
    return added;
}

void HostDisconnectScreen(HostScreen* screen)
{
    ScreenList& list = Screens();
    if (screen == nullptr || screen == HostGetMainScreen())
        return;
    // The pointer is only compared, so a screen already disconnected is ignored without being
    // followed.
    auto found = std::find(list.screens.begin(), list.screens.end(), screen);
    if (found == list.screens.end())
        return;
    list.screens.erase(found);
    // The screen has left the list but is still owned, so observers can read it during the call;
    // after the erase below the pointer is dead.
    HostPostNotification(kHostScreenDidDisconnectNotification, screen);
    std::erase_if(list.owned, [screen](const std::unique_ptr<HostScreen>& s) { return s.get() == screen; });
}
