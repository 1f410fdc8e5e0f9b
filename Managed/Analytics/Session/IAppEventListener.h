#pragma once

// What the activity tracker tells the analytics session, in slot order: the application's pause,
// resume and quit, the player's actions and each scene load.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine::Analytics
{
struct IAppEventListener : System::Object
{
    XELCOR_MANAGED_CLASS();

    void OnAppPause();
    void OnAppResume();
    void OnAppQuit();
    void OnUserAction();
    void OnOtherAction();
    void OnLevelLoaded(int32_t level);
};
}  // namespace OrvexEngine::Analytics
