#pragma once

// OrvexEngine.Social: the scripts' one door to the social service. Every call goes to the active
// platform through its interface; the Game Center platform is made on first use and kept for the
// process.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Action.h"

namespace System
{
struct String;
}

namespace OrvexEngine::SocialPlatforms
{
struct LocalUser;
struct ISocialPlatform;

// The active platform: the Game Center platform unless a script or test put another in place.
struct ActivePlatform : System::Object
{
    XELCOR_MANAGED_CLASS();

    static ISocialPlatform* get_Instance();
    static ISocialPlatform* SelectSocialPlatform();
    static ISocialPlatform* s_Instance;
};
}

namespace OrvexEngine
{
struct Social : System::Object
{
    XELCOR_MANAGED_CLASS();

    static SocialPlatforms::ISocialPlatform* get_Active();
    static SocialPlatforms::LocalUser* get_localUser();
    static void ReportScore(int64_t score, System::String* board, System::Action<bool>* callback);
    // Opens the platform's leaderboards screen.
    static void ShowLeaderboardUI();
};
}
