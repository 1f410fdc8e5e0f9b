#include "Managed/UIBase/Tests/UIBaseFixtures.h"

#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(UIBaseFixtures::EnableRecorder, UIBaseFixtures::kImage, "UIBaseFixtures", "EnableRecorder",
                    OrvexEngine::EventSystems::UIBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Virtual<&UIBaseFixtures::EnableRecorder::OnEnable>("OnEnable", kMethodFamily);
}

XELCOR_DEFINE_CLASS(UIBaseFixtures::TweenValues, UIBaseFixtures::kImage, "UIBaseFixtures", "TweenValues", System::Object)
{
    c.Method<&UIBaseFixtures::TweenValues::OnColor>("OnColor");
    c.Method<&UIBaseFixtures::TweenValues::OnFloat>("OnFloat");
}

namespace UIBaseFixtures
{
std::vector<std::string>& HookLog()
{
    static std::vector<std::string> log;
    return log;
}

void EnableRecorder::OnEnable() { HookLog().push_back("OnEnable"); }

std::vector<OrvexEngine::Color>& TweenValues::Colors()
{
    static std::vector<OrvexEngine::Color> colors;
    return colors;
}

std::vector<float>& TweenValues::Floats()
{
    static std::vector<float> floats;
    return floats;
}
}
