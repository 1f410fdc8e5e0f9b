#include "Managed/EngineAPI/Platform/Social.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Platform/GameCenterPlatform.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::ActivePlatform, OrvexEngine::kEngineImageName, "OrvexEngine.SocialPlatforms",
                    "ActivePlatform", System::Object)
{
    using OrvexEngine::SocialPlatforms::ActivePlatform;
    c.Flags(kTypeAttributeSealed);
    c.StaticField<&ActivePlatform::s_Instance>("_active", kFieldPrivate);
    c.Method<&ActivePlatform::get_Instance>("get_Instance");
    c.Method<&ActivePlatform::SelectSocialPlatform>("SelectSocialPlatform", kMethodPrivate);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Social, OrvexEngine::kEngineImageName, "OrvexEngine", "Social", System::Object)
{
    using OrvexEngine::Social;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&Social::get_Active>("get_Active");
    c.Method<&Social::get_localUser>("get_localUser");
    c.Method<&Social::ReportScore>("ReportScore");
    c.Method<&Social::ShowLeaderboardUI>("ShowLeaderboardUI");
    c.Property("Active", "get_Active");
    c.Property("localUser", "get_localUser");
}

namespace OrvexEngine::SocialPlatforms
{
GameCenter::GameCenterPlatform* ActivePlatform::s_Instance = nullptr;

GameCenter::GameCenterPlatform* ActivePlatform::get_Instance()
{
    if (s_Instance == nullptr)
        s_Instance = SelectSocialPlatform();
    return s_Instance;
}

GameCenter::GameCenterPlatform* ActivePlatform::SelectSocialPlatform()
{
    return xelcor::New<GameCenter::GameCenterPlatform>();
}
}

namespace OrvexEngine
{
using SocialPlatforms::ActivePlatform;

SocialPlatforms::GameCenter::GameCenterPlatform* Social::get_Active() { return ActivePlatform::get_Instance(); }
SocialPlatforms::LocalUser* Social::get_localUser() { return ActivePlatform::get_Instance()->get_localUser(); }

void Social::ReportScore(int64_t score, System::String* board, System::Action<bool>* callback)
{
    ActivePlatform::get_Instance()->ReportScore(score, board, callback);
}

void Social::ShowLeaderboardUI() { ActivePlatform::get_Instance()->ShowLeaderboardUI(); }
}
