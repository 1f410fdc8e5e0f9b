#include "Managed/UIGraphicsLayout/Layout/ILayoutElement.h"

#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::ILayoutElement, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "ILayoutElement", void)
{
    using OrvexEngine::UI::ILayoutElement;
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&ILayoutElement::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    c.Abstract<&ILayoutElement::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    c.Abstract<&ILayoutElement::get_minWidth>("get_minWidth");
    c.Abstract<&ILayoutElement::get_preferredWidth>("get_preferredWidth");
    c.Abstract<&ILayoutElement::get_flexibleWidth>("get_flexibleWidth");
    c.Abstract<&ILayoutElement::get_minHeight>("get_minHeight");
    c.Abstract<&ILayoutElement::get_preferredHeight>("get_preferredHeight");
    c.Abstract<&ILayoutElement::get_flexibleHeight>("get_flexibleHeight");
    c.Abstract<&ILayoutElement::get_layoutPriority>("get_layoutPriority");
    c.Property("minWidth", "get_minWidth");
    c.Property("preferredWidth", "get_preferredWidth");
    c.Property("flexibleWidth", "get_flexibleWidth");
    c.Property("minHeight", "get_minHeight");
    c.Property("preferredHeight", "get_preferredHeight");
    c.Property("flexibleHeight", "get_flexibleHeight");
    c.Property("layoutPriority", "get_layoutPriority");
}

namespace OrvexEngine::UI
{
namespace
{
[[noreturn]] void RaiseUnimplementedLayoutElementOperation()
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
}

void ILayoutElement::CalculateLayoutInputHorizontal() { RaiseUnimplementedLayoutElementOperation(); }
void ILayoutElement::CalculateLayoutInputVertical() { RaiseUnimplementedLayoutElementOperation(); }
float ILayoutElement::get_minWidth() { RaiseUnimplementedLayoutElementOperation(); }
float ILayoutElement::get_preferredWidth() { RaiseUnimplementedLayoutElementOperation(); }
float ILayoutElement::get_flexibleWidth() { RaiseUnimplementedLayoutElementOperation(); }
float ILayoutElement::get_minHeight() { RaiseUnimplementedLayoutElementOperation(); }
float ILayoutElement::get_preferredHeight() { RaiseUnimplementedLayoutElementOperation(); }
float ILayoutElement::get_flexibleHeight() { RaiseUnimplementedLayoutElementOperation(); }
int32_t ILayoutElement::get_layoutPriority() { RaiseUnimplementedLayoutElementOperation(); }
}
