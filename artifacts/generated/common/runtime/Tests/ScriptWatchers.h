#pragma once

// A described class whose static methods count the events scripts subscribe to, so that tests
// can hand engine events real delegates.

#include <string>
#include <vector>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace BindingFixtures
{
struct Watcher : System::Object
{
    XELCOR_MANAGED_CLASS();
    static void DisplaysUpdated();
    static void BannerClicked();
    static void BannerLoaded();
    static void BannerFailed();
    static void InterstitialLoaded();
    static void InterstitialViewed();
    static void Answered(bool success);
    static void AnsweredSecond(bool success);
    // Also notes what the local user looked like when the answer came.
    static void AnsweredSeeingUser(bool success);
    static void Raise();
};

// What the watcher saw, one line per call, oldest first.
std::vector<std::string>& Seen();
void RegisterWatchers();
}
