/*
 * Forwards the social calls of scripts to one active platform object. Social keeps no state of its
 * own: its members fetch the instance from ActivePlatform, and all but get_Active, which just
 * returns it, then call the interface method of the same name on it. The instance is created on
 * the first request and kept in a static field, so no set-up call has to come first.
 */
#include "Managed/EngineAPI/Platform/Social.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Platform/GameCenterPlatform.h"
#include "Managed/EngineAPI/Platform/SocialInterfaces.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::ActivePlatform, OrvexEngine::kEngineImageName, "OrvexEngine.SocialPlatforms",
                    "ActivePlatform", System::Object)
{
    using OrvexEngine::SocialPlatforms::ActivePlatform;
    c.Flags(kTypeAttributeSealed);
    // Managed code knows this field as _active, not by its C++ name.
    c.StaticField<&ActivePlatform::s_Instance>("_active", kFieldPrivate);
    c.Method<&ActivePlatform::get_Instance>("get_Instance");
    c.Method<&ActivePlatform::SelectSocialPlatform>("SelectSocialPlatform", kMethodPrivate);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Social, OrvexEngine::kEngineImageName, "OrvexEngine", "Social", System::Object)
{
    using OrvexEngine::Social;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&Social::ReportScore>("ReportScore");
    c.Method<&Social::ShowLeaderboardUI>("ShowLeaderboardUI");
    c.Property<&Social::get_Active>("Active");
    c.Property<&Social::get_localUser>("localUser");
}

namespace OrvexEngine::SocialPlatforms
{
ISocialPlatform* ActivePlatform::s_Instance = nullptr;

ISocialPlatform* ActivePlatform::get_Instance()
{
    // Later calls find the stored object, so whatever state the platform keeps survives from one
    // call to the next.
    if (s_Instance == nullptr)
        s_Instance = SelectSocialPlatform();
    return s_Instance;
}

ISocialPlatform* ActivePlatform::SelectSocialPlatform()
{
    return reinterpret_cast<ISocialPlatform*>(xelcor::New<GameCenter::GameCenterPlatform>());
}
}

namespace OrvexEngine
{
using SocialPlatforms::ActivePlatform;

using SocialPlatforms::ISocialPlatform;

SocialPlatforms::ISocialPlatform* Social::get_Active() { return ActivePlatform::get_Instance(); }

SocialPlatforms::LocalUser* Social::get_localUser()
{
    // CallVirtual finds the method of the platform's own class; the C++ body of the interface
    // member only raises NotImplementedException.
    return xelcor::CallVirtual<&ISocialPlatform::get_localUser>(xelcor::NullCheck(ActivePlatform::get_Instance()));
}

void Social::ReportScore(int64_t score, System::String* board, System::Action<bool>* callback)
{
    xelcor::CallVirtual<&ISocialPlatform::ReportScore>(xelcor::NullCheck(ActivePlatform::get_Instance()), score, board,
                                                       callback);
}

void Social::ShowLeaderboardUI()
{
    xelcor::CallVirtual<&ISocialPlatform::ShowLeaderboardUI>(xelcor::NullCheck(ActivePlatform::get_Instance()));
}
}
