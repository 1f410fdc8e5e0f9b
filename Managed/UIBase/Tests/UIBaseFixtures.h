#pragma once

// The UI base tests' own managed classes: a behaviour that records the hooks it overrides, and a
// listener for tween values.

#include <string>
#include <vector>

#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/UIBase/Behaviour/UIBehaviour.h"

namespace UIBaseFixtures
{
constexpr const char* kImage = "UIBaseTests.dll";

std::vector<std::string>& HookLog();

// Overrides OnEnable only; every other hook is the base's.
struct EnableRecorder : OrvexEngine::EventSystems::UIBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnEnable();
};

struct TweenValues : System::Object
{
    XELCOR_MANAGED_CLASS();
    static std::vector<OrvexEngine::Color>& Colors();
    static std::vector<float>& Floats();
    static void OnColor(OrvexEngine::Color value) { Colors().push_back(value); }
    static void OnFloat(float value) { Floats().push_back(value); }
};
}
