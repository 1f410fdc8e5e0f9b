#include "artifacts/generated/common/runtime/Tests/ScriptWatchers.h"

#include "Managed/EngineAPI/Platform/GameCenterPlatform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(BindingFixtures::Watcher, "BindingFixtures.dll", "BindingFixtures", "Watcher", System::Object)
{
    using BindingFixtures::Watcher;
    c.Method<&Watcher::DisplaysUpdated>("DisplaysUpdated");
    c.Method<&Watcher::BannerClicked>("BannerClicked");
    c.Method<&Watcher::BannerLoaded>("BannerLoaded");
    c.Method<&Watcher::BannerFailed>("BannerFailed");
    c.Method<&Watcher::InterstitialLoaded>("InterstitialLoaded");
    c.Method<&Watcher::InterstitialViewed>("InterstitialViewed");
    c.Method<&Watcher::Answered>("Answered");
    c.Method<&Watcher::AnsweredSecond>("AnsweredSecond");
    c.Method<&Watcher::AnsweredSeeingUser>("AnsweredSeeingUser");
    c.Method<&Watcher::Raise>("Raise");
}

namespace BindingFixtures
{
std::vector<std::string>& Seen()
{
    static std::vector<std::string> seen;
    return seen;
}

void Watcher::DisplaysUpdated() { Seen().push_back("displays updated"); }
void Watcher::BannerClicked() { Seen().push_back("banner clicked"); }
void Watcher::BannerLoaded() { Seen().push_back("banner loaded"); }
void Watcher::BannerFailed() { Seen().push_back("banner failed"); }
void Watcher::InterstitialLoaded() { Seen().push_back("interstitial loaded"); }
void Watcher::InterstitialViewed() { Seen().push_back("interstitial viewed"); }
void Watcher::Answered(bool success) { Seen().push_back(success ? "answered true" : "answered false"); }
void Watcher::AnsweredSecond(bool success) { Seen().push_back(success ? "second answered true" : "second answered false"); }

void Watcher::AnsweredSeeingUser(bool success)
{
    OrvexEngine::SocialPlatforms::LocalUser* user = OrvexEngine::SocialPlatforms::GameCenter::GameCenterPlatform::s_LocalUser;
    Seen().push_back(std::string(success ? "answered true" : "answered false") + " as " +
                     (user == nullptr ? std::string("nobody")
                                      : System::String::ToUtf8(user->get_userName()) + (user->get_authenticated() ? " signed in" : "")));
}

void Watcher::Raise() { xelcor::RaiseIndexOutOfRange(); }

void RegisterWatchers()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    xelcor::RegisterAssembly("BindingFixtures.dll", {&Watcher::Class});
}
}
