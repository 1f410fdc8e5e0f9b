#pragma once

// The graphics and layout tests' own managed classes, in one fixture image: a sortable, markable
// pool item, a canvas element on a game object that records every call it gets, and a clipper
// that records its culls. StartGraphicsLayoutWorld starts the UI test world with them.

#include <functional>
#include <string>
#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/UIVertex.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Managed/UIGraphicsLayout/Masking/IClippable.h"
#include "Managed/UIGraphicsLayout/Masking/MaskableGraphic.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutController.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutElement.h"
#include "Managed/UIGraphicsLayout/Rebuild/ICanvasElement.h"
#include "Managed/UIGraphicsLayout/Rebuild/IClipper.h"

namespace GraphicsLayoutFixtures
{
constexpr const char* kImage = "UIGraphicsLayoutTests.dll";

// beforeStart runs once, before the runtime starts (a program that loads more internal calls).
void StartGraphicsLayoutWorld(void (*beforeStart)() = nullptr);

// A vertex at (x, y) whose colour and first uv follow its position, and a unit quad of them
// starting at x, corners in the order the helper's quads expect.
OrvexEngine::UIVertex TestVertex(float x, float y);
System::SZArray<OrvexEngine::UIVertex>* TestQuad(float x);
std::vector<int32_t> IndicesOf(OrvexEngine::UI::VertexHelper* helper);

// Every call the elements and clippers got, as "<object name>.<call>", in order.
std::vector<std::string>& CallLog();

struct Item : System::Object
{
    int32_t order;
    bool marked;
    XELCOR_MANAGED_CLASS();
    void _ctor() {}
    static Item* Make(int32_t order, bool marked = false);
    static int32_t ByOrder(Item* a, Item* b) { return a->order < b->order ? -1 : (a->order > b->order ? 1 : 0); }
    static bool IsMarked(Item* item) { return item->marked; }
    // A parameterless callback target that counts its calls.
    static int32_t s_Counted;
    static void Count() { ++s_Counted; }
};

struct RecordingElement : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    // Runs inside every Rebuild, after it is logged.
    using RebuildHook = std::function<void(RecordingElement*, OrvexEngine::UI::CanvasUpdate)>;
    static RebuildHook& OnRebuild();

    void Rebuild(OrvexEngine::UI::CanvasUpdate executing);
    OrvexEngine::Transform* ElementTransform() { return get_transform(); }
    void LayoutComplete();
    void GraphicUpdateComplete();
    bool IsDestroyed() { return OrvexEngine::Object::op_Equality(this, nullptr); }

    OrvexEngine::UI::ICanvasElement* AsElement() { return reinterpret_cast<OrvexEngine::UI::ICanvasElement*>(this); }
};

struct RecordingClipper : System::Object
{
    XELCOR_MANAGED_CLASS();
    void _ctor() {}
    void PerformClipping() { CallLog().push_back("clipper.PerformClipping"); }
    OrvexEngine::UI::IClipper* AsClipper() { return reinterpret_cast<OrvexEngine::UI::IClipper*>(this); }
};

// A layout element whose priority and six sizes the test sets (all -1 at first). It logs its
// calculate calls as "<name>.CalculateHorizontal" and "<name>.CalculateVertical".
struct ReportingElement : OrvexEngine::MonoBehaviour
{
    int32_t priority;
    float sizes[6];
    XELCOR_MANAGED_CLASS();
    void _ctor();
    void CalculateLayoutInputHorizontal();
    void CalculateLayoutInputVertical();
    float MinWidth() { return sizes[0]; }
    float PreferredWidth() { return sizes[1]; }
    float FlexibleWidth() { return sizes[2]; }
    float MinHeight() { return sizes[3]; }
    float PreferredHeight() { return sizes[4]; }
    float FlexibleHeight() { return sizes[5]; }
    int32_t LayoutPriority() { return priority; }
};

// A layout group (also an element, as groups are) and a self controller that log their
// control calls as "<name>.<Class>.SetHorizontal" and "....SetVertical".
struct RecordingLayoutGroup : ReportingElement
{
    XELCOR_MANAGED_CLASS();
    // Runs inside every SetLayoutHorizontal, after it is logged.
    using ControlHook = std::function<void(RecordingLayoutGroup*)>;
    static ControlHook& OnSetHorizontal();
    void SetLayoutHorizontal();
    void SetLayoutVertical();
};

struct RecordingSelfController : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void SetLayoutHorizontal();
    void SetLayoutVertical();
};

// The base graphic as it is: one quad over its rect, through the legacy mesh path.
struct PlainGraphic : OrvexEngine::UI::Graphic
{
    XELCOR_MANAGED_CLASS();
    void _ctor() { Graphic::_ctor(); }
};

// A graphic on the vertex-helper path that adds s_VertexCount vertices (two triangles per four)
// in place of its quad.
struct CountedGraphic : OrvexEngine::UI::Graphic
{
    static int32_t s_VertexCount;
    XELCOR_MANAGED_CLASS();
    void _ctor();
    void OnPopulateMesh(OrvexEngine::UI::VertexHelper* vh);
};

// A raycast filter that answers `accepts` and logs "<name>.asked".
struct AnsweringFilter : OrvexEngine::MonoBehaviour
{
    bool accepts;
    XELCOR_MANAGED_CLASS();
    void _ctor() { accepts = true; }
    bool IsRaycastLocationValid(OrvexEngine::Vector2 screenPoint, OrvexEngine::Camera* eventCamera);
};

// Listener methods for the controls' events; each logs "<object name>.clicked" or
// "<object name>.changed <true|false>".
struct ControlListener : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void Clicked();
    void Changed(bool value);
};

// The maskable graphic as it is: one quad, masked and clipped.
struct PlainMaskable : OrvexEngine::UI::MaskableGraphic
{
    XELCOR_MANAGED_CLASS();
    void _ctor() { MaskableGraphic::_ctor(); }
};

// A clippable that logs "<name>.SetClipRect(x,y,w,h,valid)" and "<name>.Cull(valid)".
struct RecordingClippable : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void RecalculateClipping() {}
    OrvexEngine::RectTransform* ClippableRect();
    void Cull(OrvexEngine::Rect clipRect, bool validRect);
    void SetClipRect(OrvexEngine::Rect clipRect, bool validRect);
    OrvexEngine::UI::IClippable* AsClippable() { return reinterpret_cast<OrvexEngine::UI::IClippable*>(this); }
};

// The cull states a maskable graphic's event reported, in order.
std::vector<bool>& CullStates();
void RecordCullState(bool culled);
}
