/*
 * Registers the tests' managed classes in one fixture image and gives them bodies that mostly
 * record rather than act. StartGraphicsLayoutWorld hands the class list to the UI test world,
 * together with a callback that registers the UI classes. From then on a callback that reaches a
 * recording fixture appends "<object name>.<call>" to the one shared CallLog, so a test can check
 * both which calls came and in what order. The log, the cull states and the two hooks are statics
 * that outlive a test, so a test has to clear or reset what it relies on.
 */
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"

#include "Managed/UIBase/Tests/UITestWorld.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/ICanvasRaycastFilter.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIBase/UIBaseClasses.h"
#include "Managed/UIGraphicsLayout/Masking/IClippable.h"
#include "Managed/UIGraphicsLayout/UIGraphicsLayoutClasses.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(GraphicsLayoutFixtures::Item, GraphicsLayoutFixtures::kImage, "GraphicsLayoutFixtures", "Item", System::Object)
{
    using GraphicsLayoutFixtures::Item;
    c.Constructor<&Item::_ctor>();
    c.Method<&Item::ByOrder>("ByOrder");
    c.Method<&Item::IsMarked>("IsMarked");
    c.Method<&Item::Count>("Count");
}

XELCOR_DEFINE_CLASS(GraphicsLayoutFixtures::RecordingElement, GraphicsLayoutFixtures::kImage, "GraphicsLayoutFixtures",
                    "RecordingElement", OrvexEngine::MonoBehaviour)
{
    using GraphicsLayoutFixtures::RecordingElement;
    c.Flags(kTypeAttributePublic);
    c.Implements<OrvexEngine::UI::ICanvasElement>();
    c.Virtual<&RecordingElement::Rebuild>("Rebuild");
    // Registered under the property getter's name that the interface asks for. The C++ method is
    // named differently so that it does not hide the inherited get_transform, which it calls.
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

XELCOR_DEFINE_CLASS(GraphicsLayoutFixtures::ReportingElement, GraphicsLayoutFixtures::kImage, "GraphicsLayoutFixtures",
                    "ReportingElement", OrvexEngine::MonoBehaviour)
{
    using GraphicsLayoutFixtures::ReportingElement;
    c.Flags(kTypeAttributePublic);
    // The constructor matters here: it sets the sizes to -1, which the size vote reads as no
    // opinion, where a zero would count as a vote.
    c.Constructor<&ReportingElement::_ctor>();
    c.Implements<OrvexEngine::UI::ILayoutElement>();
    c.Virtual<&ReportingElement::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    c.Virtual<&ReportingElement::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    c.Virtual<&ReportingElement::MinWidth>("get_minWidth");
    c.Virtual<&ReportingElement::PreferredWidth>("get_preferredWidth");
    c.Virtual<&ReportingElement::FlexibleWidth>("get_flexibleWidth");
    c.Virtual<&ReportingElement::MinHeight>("get_minHeight");
    c.Virtual<&ReportingElement::PreferredHeight>("get_preferredHeight");
    c.Virtual<&ReportingElement::FlexibleHeight>("get_flexibleHeight");
    c.Virtual<&ReportingElement::LayoutPriority>("get_layoutPriority");
}

// Deriving from ReportingElement makes the group a layout element as well, so a rebuild logs
// calculate calls on it before its control calls.
XELCOR_DEFINE_CLASS(GraphicsLayoutFixtures::RecordingLayoutGroup, GraphicsLayoutFixtures::kImage, "GraphicsLayoutFixtures",
                    "RecordingLayoutGroup", GraphicsLayoutFixtures::ReportingElement)
{
    using GraphicsLayoutFixtures::RecordingLayoutGroup;
    c.Flags(kTypeAttributePublic);
    c.Implements<OrvexEngine::UI::ILayoutGroup>();
    c.Virtual<&RecordingLayoutGroup::SetLayoutHorizontal>("SetLayoutHorizontal");
    c.Virtual<&RecordingLayoutGroup::SetLayoutVertical>("SetLayoutVertical");
}

XELCOR_DEFINE_CLASS(GraphicsLayoutFixtures::RecordingSelfController, GraphicsLayoutFixtures::kImage, "GraphicsLayoutFixtures",
                    "RecordingSelfController", OrvexEngine::MonoBehaviour)
{
    using GraphicsLayoutFixtures::RecordingSelfController;
    c.Flags(kTypeAttributePublic);
    c.Implements<OrvexEngine::UI::ILayoutSelfController>();
    c.Virtual<&RecordingSelfController::SetLayoutHorizontal>("SetLayoutHorizontal");
    c.Virtual<&RecordingSelfController::SetLayoutVertical>("SetLayoutVertical");
}

XELCOR_DEFINE_CLASS(GraphicsLayoutFixtures::PlainGraphic, GraphicsLayoutFixtures::kImage, "GraphicsLayoutFixtures",
                    "PlainGraphic", OrvexEngine::UI::Graphic)
{
    c.Flags(kTypeAttributePublic);
    c.Constructor<&GraphicsLayoutFixtures::PlainGraphic::_ctor>();
}

XELCOR_DEFINE_CLASS(GraphicsLayoutFixtures::CountedGraphic, GraphicsLayoutFixtures::kImage, "GraphicsLayoutFixtures",
                    "CountedGraphic", OrvexEngine::UI::Graphic)
{
    using GraphicsLayoutFixtures::CountedGraphic;
    c.Flags(kTypeAttributePublic);
    c.Constructor<&CountedGraphic::_ctor>();
    c.Virtual<&CountedGraphic::OnPopulateMesh>("OnPopulateMesh", kMethodFamily);
}

XELCOR_DEFINE_CLASS(GraphicsLayoutFixtures::AnsweringFilter, GraphicsLayoutFixtures::kImage, "GraphicsLayoutFixtures",
                    "AnsweringFilter", OrvexEngine::MonoBehaviour)
{
    using GraphicsLayoutFixtures::AnsweringFilter;
    c.Flags(kTypeAttributePublic);
    c.Constructor<&AnsweringFilter::_ctor>();
    c.Implements<OrvexEngine::ICanvasRaycastFilter>();
    c.Virtual<&AnsweringFilter::IsRaycastLocationValid>("IsRaycastLocationValid");
}

XELCOR_DEFINE_CLASS(GraphicsLayoutFixtures::ControlListener, GraphicsLayoutFixtures::kImage, "GraphicsLayoutFixtures",
                    "ControlListener", OrvexEngine::MonoBehaviour)
{
    using GraphicsLayoutFixtures::ControlListener;
    c.Flags(kTypeAttributePublic);
    c.Method<&ControlListener::Clicked>("Clicked");
    c.Method<&ControlListener::Changed>("Changed");
}

XELCOR_DEFINE_CLASS(GraphicsLayoutFixtures::PlainMaskable, GraphicsLayoutFixtures::kImage, "GraphicsLayoutFixtures",
                    "PlainMaskable", OrvexEngine::UI::MaskableGraphic)
{
    c.Flags(kTypeAttributePublic);
    c.Constructor<&GraphicsLayoutFixtures::PlainMaskable::_ctor>();
    // A free function registered as a method of this class. It takes no instance, so the states of
    // several graphics land in one list with nothing to tell them apart.
    c.Method<&GraphicsLayoutFixtures::RecordCullState>("RecordCullState");
}

XELCOR_DEFINE_CLASS(GraphicsLayoutFixtures::RecordingClippable, GraphicsLayoutFixtures::kImage, "GraphicsLayoutFixtures",
                    "RecordingClippable", OrvexEngine::MonoBehaviour)
{
    using GraphicsLayoutFixtures::RecordingClippable;
    c.Flags(kTypeAttributePublic);
    c.Implements<OrvexEngine::UI::IClippable>();
    c.Virtual<&RecordingClippable::RecalculateClipping>("RecalculateClipping");
    c.Virtual<&RecordingClippable::ClippableRect>("get_rectTransform");
    c.Virtual<&RecordingClippable::Cull>("Cull");
    c.Virtual<&RecordingClippable::SetClipRect>("SetClipRect");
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

// Indexed by the numeric value of CanvasUpdate, so the order must follow the enum: value 1 logs
// "Layout". There is no bounds check, so a value above 4 must not reach Rebuild.
const char* kPhaseNames[] = {"PreLayout", "Layout", "PostLayout", "PreRender", "LatePreRender"};

// A destroyed element is still completed by the registry; its name is gone with its object.
std::string ObjectNameOf(OrvexEngine::Component* component)
{
    // The engine's equality counts a destroyed object as equal to null even though the pointer is
    // not null. Testing it first keeps get_name from being called on an object that is gone.
    if (OrvexEngine::Object::op_Equality(component, nullptr))
        return "destroyed";
    return System::String::ToUtf8(component->get_name());
}
}

void StartGraphicsLayoutWorld(void (*beforeStart)())
{
    // Set on the first call whether or not that call brought a hook. If the first caller passes
    // nullptr, a hook passed later in the same process is ignored.
    static bool prepared = false;
    if (beforeStart != nullptr && !prepared)
        beforeStart();
    prepared = true;
    // A new fixture class needs an entry here as well as its definition above, since this list is
    // what the world is given.
    UITest::StartWorld(kImage, {&Item::Class, &RecordingElement::Class, &RecordingClipper::Class, &ReportingElement::Class,
                        &RecordingLayoutGroup::Class, &RecordingSelfController::Class, &PlainGraphic::Class,
                        &CountedGraphic::Class, &AnsweringFilter::Class, &PlainMaskable::Class,
                        &RecordingClippable::Class, &ControlListener::Class},
                       &RegisterUIForGraphicsLayoutTests);
}

void ControlListener::Clicked() { CallLog().push_back(ObjectNameOf(this) + ".clicked"); }

void ControlListener::Changed(bool value) { CallLog().push_back(ObjectNameOf(this) + (value ? ".changed true" : ".changed false")); }

std::vector<std::string>& CallLog()
{
    // Built on first use and kept for the whole process, so entries from an earlier test stay
    // until someone clears them.
    static std::vector<std::string> log;
    return log;
}

OrvexEngine::UIVertex TestVertex(float x, float y)
{
    OrvexEngine::UIVertex vertex{};
    vertex.position = OrvexEngine::Vector3{x, y, 0.0f};
    // The casts to uint8_t hold only for coordinates from 0 up to 255. TestVertex(3, 1) gets
    // colour (3, 1, 7, 255) and uv (0.3, 0.1), so a vertex can be recognised by any of its fields.
    vertex.color = OrvexEngine::Color32{uint8_t(x), uint8_t(y), 7, 255};
    vertex.uv0 = OrvexEngine::Vector2{x / 10.0f, y / 10.0f};
    return vertex;
}

System::SZArray<OrvexEngine::UIVertex>* TestQuad(float x)
{
    auto* quad = System::SZArray<OrvexEngine::UIVertex>::New(4);
    // TestQuad(2) gives the corners (2,0), (2,1), (3,1), (3,0): up the left side, then down the
    // right.
    quad->Set(0, TestVertex(x, 0.0f));
    quad->Set(1, TestVertex(x, 1.0f));
    quad->Set(2, TestVertex(x + 1.0f, 1.0f));
    quad->Set(3, TestVertex(x + 1.0f, 0.0f));
    return quad;
}

std::vector<int32_t> IndicesOf(OrvexEngine::UI::VertexHelper* helper)
{
    std::vector<int32_t> indices;
    // Copies the managed list into a std::vector, which a test can compare with a literal in one
    // expectation.
    for (int32_t i = 0; i < helper->m_Indices->get_Count(); ++i)
        indices.push_back(helper->m_Indices->get_Item(i));
    return indices;
}

int32_t Item::s_Counted = 0;

Item* Item::Make(int32_t order, bool marked)
{
    Item* item = xelcor::New<Item>();
    item->order = order;
    item->marked = marked;
    return item;
}

RecordingElement::RebuildHook& RecordingElement::OnRebuild()
{
    // Starts as an empty std::function, which Rebuild skips. The hook is shared by all recording
    // elements, so a test that sets it must empty it again before the locals it captured go out of
    // scope.
    static RebuildHook hook;
    return hook;
}

void RecordingElement::Rebuild(OrvexEngine::UI::CanvasUpdate executing)
{
    // Logging comes before the hook, so whatever the hook sets off appears after this entry.
    CallLog().push_back(ObjectNameOf(this) + "." + kPhaseNames[static_cast<int32_t>(executing)]);
    if (OnRebuild())
        OnRebuild()(this, executing);
}

void RecordingElement::LayoutComplete() { CallLog().push_back(ObjectNameOf(this) + ".LayoutComplete"); }
void RecordingElement::GraphicUpdateComplete() { CallLog().push_back(ObjectNameOf(this) + ".GraphicUpdateComplete"); }

void ReportingElement::_ctor()
{
    priority = 0;
    // All six sizes start without an opinion, so a test sets just the ones it wants to vote with.
    for (float& size : sizes)
        size = -1.0f;
}

void ReportingElement::CalculateLayoutInputHorizontal() { CallLog().push_back(ObjectNameOf(this) + ".CalculateHorizontal"); }
void ReportingElement::CalculateLayoutInputVertical() { CallLog().push_back(ObjectNameOf(this) + ".CalculateVertical"); }
RecordingLayoutGroup::ControlHook& RecordingLayoutGroup::OnSetHorizontal()
{
    static ControlHook hook;
    return hook;
}

void RecordingLayoutGroup::SetLayoutHorizontal()
{
    CallLog().push_back(ObjectNameOf(this) + ".Group.SetHorizontal");
    // One hook serves every group, which is why it is passed the group that is being laid out. It
    // runs in the middle of a rebuild, so a test can change components between two passes.
    if (OnSetHorizontal())
        OnSetHorizontal()(this);
}
void RecordingLayoutGroup::SetLayoutVertical() { CallLog().push_back(ObjectNameOf(this) + ".Group.SetVertical"); }
void RecordingSelfController::SetLayoutHorizontal() { CallLog().push_back(ObjectNameOf(this) + ".Self.SetHorizontal"); }
void RecordingSelfController::SetLayoutVertical() { CallLog().push_back(ObjectNameOf(this) + ".Self.SetVertical"); }

// Shared by all CountedGraphic objects, and a changed value stays for later tests unless it is put
// back.
int32_t CountedGraphic::s_VertexCount = 4;

void CountedGraphic::_ctor()
{
    Graphic::_ctor();
    // Comes after the base constructor so that the choice made here is the one that stands; the
    // vertex-helper OnPopulateMesh below depends on it.
    set_useLegacyMeshGeneration(false);
}

void CountedGraphic::OnPopulateMesh(OrvexEngine::UI::VertexHelper* vh)
{
    // Starts from an empty helper, because the triangle indices below count from vertex 0.
    vh->Clear();
    // Lays the vertices out in rows of 100, so vertex 250 sits at (50, 2).
    for (int32_t i = 0; i < s_VertexCount; ++i)
        vh->AddVert(OrvexEngine::Vector3{float(i % 100), float(i / 100), 0.0f}, OrvexEngine::Color32{255, 255, 255, 255},
                    OrvexEngine::Vector2{0.0f, 0.0f});
    // Only full groups of four get triangles. Four vertices give indices 0,1,2 and 2,3,0; six give
    // the same two triangles and leave the last two vertices unused; fewer than four give none.
    for (int32_t i = 0; i + 3 < s_VertexCount; i += 4)
    {
        vh->AddTriangle(i, i + 1, i + 2);
        vh->AddTriangle(i + 2, i + 3, i);
    }
}

// The answer does not depend on the point or the camera. The log entry shows that the filter was
// consulted, whichever answer it gives.
bool AnsweringFilter::IsRaycastLocationValid(OrvexEngine::Vector2, OrvexEngine::Camera*)
{
    CallLog().push_back(ObjectNameOf(this) + ".asked");
    return accepts;
}

OrvexEngine::RectTransform* RecordingClippable::ClippableRect()
{
    // get_transform is typed as the base Transform, so the runtime type is checked here rather
    // than assumed.
    return xelcor::IsInstance<OrvexEngine::RectTransform>(reinterpret_cast<XelcorObject*>(get_transform()));
}

void RecordingClippable::Cull(OrvexEngine::Rect, bool validRect)
{
    // The rectangle is left out of the entry; SetClipRect is the call that logs its numbers.
    CallLog().push_back(ObjectNameOf(this) + ".Cull(" + (validRect ? "valid" : "invalid") + ")");
}

void RecordingClippable::SetClipRect(OrvexEngine::Rect r, bool validRect)
{
    // The cast cuts off the fraction, so 10.9 logs as "10" and -0.5 as "0". Rectangles with whole
    // numbers are needed for an exact comparison.
    auto n = [](float f) { return std::to_string(int(f)); };
    CallLog().push_back(ObjectNameOf(this) + ".SetClipRect(" + n(r.m_XMin) + "," + n(r.m_YMin) + "," + n(r.m_Width) + "," +
                        n(r.m_Height) + "," + (validRect ? "valid" : "invalid") + ")");
}

std::vector<bool>& CullStates()
{
    // Kept apart from CallLog, so clearing the log leaves these states in place.
    static std::vector<bool> states;
    return states;
}

void RecordCullState(bool culled) { CullStates().push_back(culled); }
}
