#pragma once

// OrvexEngine.Social: the scripts' one door to the social service. Every call goes to the active
// platform, the Game Center platform, made on first use and kept for the process.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Action.h"

namespace System
{
struct String;
}

namespace OrvexEngine::SocialPlatforms
{
struct LocalUser;
namespace GameCenter
{
struct GameCenterPlatform;
}

struct ActivePlatform : System::Object
{
    XELCOR_MANAGED_CLASS();

    static GameCenter::GameCenterPlatform* get_Instance();
    static GameCenter::GameCenterPlatform* SelectSocialPlatform();
    static GameCenter::GameCenterPlatform* s_Instance;
};
}

namespace OrvexEngine
{
struct Social : System::Object
{
    XELCOR_MANAGED_CLASS();

    static SocialPlatforms::GameCenter::GameCenterPlatform* get_Active();
    static SocialPlatforms::LocalUser* get_localUser();
    static void ReportScore(int64_t score, System::String* board, System::Action<bool>* callback);
    // Opens the platform's leaderboards screen.
    static void ShowLeaderboardUI();
};
}
