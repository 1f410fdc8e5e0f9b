/*
 * Describes the rebuild phases and the canvas element interface to the managed runtime, and gives
 * each interface operation a body that raises NotImplementedException through one shared helper.
 */
#include "Managed/UIGraphicsLayout/Rebuild/ICanvasElement.h"

#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

// The numbers follow the order in which a frame runs the phases: 0 to 2 belong to the layout half,
// 3 and 4 to the graphic half.
XELCOR_DEFINE_ENUM(OrvexEngine::UI::CanvasUpdate, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "CanvasUpdate")
{
    c.EnumValue("PreLayout", 0);
    c.EnumValue("Layout", 1);
    c.EnumValue("PostLayout", 2);
    c.EnumValue("PreRender", 3);
    c.EnumValue("LatePreRender", 4);
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::ICanvasElement, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "ICanvasElement", void)
{
    using OrvexEngine::UI::ICanvasElement;
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&ICanvasElement::Rebuild>("Rebuild");
    c.Abstract<&ICanvasElement::LayoutComplete>("LayoutComplete");
    c.Abstract<&ICanvasElement::GraphicUpdateComplete>("GraphicUpdateComplete");
    c.Abstract<&ICanvasElement::IsDestroyed>("IsDestroyed");
    c.AbstractProperty<&ICanvasElement::get_transform>("transform");
}

namespace OrvexEngine::UI
{
namespace
{
// Marked noreturn because the bodies below that promise a Transform* or a bool have no return
// statement of their own.
[[noreturn]] void RaiseUnimplementedCanvasElementOperation()
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
}

void ICanvasElement::Rebuild(CanvasUpdate) { RaiseUnimplementedCanvasElementOperation(); }
Transform* ICanvasElement::get_transform() { RaiseUnimplementedCanvasElementOperation(); }
void ICanvasElement::LayoutComplete() { RaiseUnimplementedCanvasElementOperation(); }
void ICanvasElement::GraphicUpdateComplete() { RaiseUnimplementedCanvasElementOperation(); }
bool ICanvasElement::IsDestroyed() { RaiseUnimplementedCanvasElementOperation(); }
}
