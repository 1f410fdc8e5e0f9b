#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"

#include "Managed/UIBase/Tests/UITestWorld.h"
#include "Managed/UIBase/UIBaseClasses.h"
#include "Managed/UIGraphicsLayout/UIGraphicsLayoutClasses.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(GraphicsLayoutFixtures::Item, GraphicsLayoutFixtures::kImage, "GraphicsLayoutFixtures", "Item", System::Object)
{
    using GraphicsLayoutFixtures::Item;
    c.Constructor<&Item::_ctor>();
    c.Method<&Item::ByOrder>("ByOrder");
    c.Method<&Item::IsMarked>("IsMarked");
}

XELCOR_DEFINE_CLASS(GraphicsLayoutFixtures::RecordingElement, GraphicsLayoutFixtures::kImage, "GraphicsLayoutFixtures",
                    "RecordingElement", OrvexEngine::MonoBehaviour)
{
    using GraphicsLayoutFixtures::RecordingElement;
    c.Flags(kTypeAttributePublic);
    c.Implements<OrvexEngine::UI::ICanvasElement>();
    c.Virtual<&RecordingElement::Rebuild>("Rebuild");
    c.Virtual<&RecordingElement::ElementTransform>("get_transform");
    c.Virtual<&RecordingElement::LayoutComplete>("LayoutComplete");
    c.Virtual<&RecordingElement::GraphicUpdateComplete>("GraphicUpdateComplete");
    c.Virtual<&RecordingElement::IsDestroyed>("IsDestroyed");
}

XELCOR_DEFINE_CLASS(GraphicsLayoutFixtures::RecordingClipper, GraphicsLayoutFixtures::kImage, "GraphicsLayoutFixtures",
                    "RecordingClipper", System::Object)
{
    using GraphicsLayoutFixtures::RecordingClipper;
    c.Constructor<&RecordingClipper::_ctor>();
    c.Implements<OrvexEngine::UI::IClipper>();
    c.Virtual<&RecordingClipper::PerformClipping>("PerformClipping");
}

namespace GraphicsLayoutFixtures
{
namespace
{
void RegisterUIForGraphicsLayoutTests()
{
    RegisterUIBaseClasses();
    RegisterUIGraphicsLayoutClasses();
}

const char* kPhaseNames[] = {"PreLayout", "Layout", "PostLayout", "PreRender", "LatePreRender"};

// A destroyed element is still completed by the registry; its name is gone with its object.
std::string ObjectNameOf(OrvexEngine::Component* component)
{
    if (OrvexEngine::Object::op_Equality(component, nullptr))
        return "destroyed";
    return System::String::ToUtf8(component->get_name());
}
}

void StartGraphicsLayoutWorld(void (*beforeStart)())
{
    static bool prepared = false;
    if (beforeStart != nullptr && !prepared)
        beforeStart();
    prepared = true;
    UITest::StartWorld(kImage, {&Item::Class, &RecordingElement::Class, &RecordingClipper::Class},
                       &RegisterUIForGraphicsLayoutTests);
}

std::vector<std::string>& CallLog()
{
    static std::vector<std::string> log;
    return log;
}

Item* Item::Make(int32_t order, bool marked)
{
    Item* item = xelcor::New<Item>();
    item->order = order;
    item->marked = marked;
    return item;
}

RecordingElement::RebuildHook& RecordingElement::OnRebuild()
{
    static RebuildHook hook;
    return hook;
}

void RecordingElement::Rebuild(OrvexEngine::UI::CanvasUpdate executing)
{
    CallLog().push_back(ObjectNameOf(this) + "." + kPhaseNames[static_cast<int32_t>(executing)]);
    if (OnRebuild())
        OnRebuild()(this, executing);
}

void RecordingElement::LayoutComplete() { CallLog().push_back(ObjectNameOf(this) + ".LayoutComplete"); }
void RecordingElement::GraphicUpdateComplete() { CallLog().push_back(ObjectNameOf(this) + ".GraphicUpdateComplete"); }
}
