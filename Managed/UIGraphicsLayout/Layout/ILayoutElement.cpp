/*
 * Registers the interface through which layout code asks an element for its sizes. Each operation
 * is declared abstract and paired with a C++ body that ends in the same raising helper, so an
 * operation added here needs both a registration and a body.
 */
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
    // Registered as a property, so managed code reads minWidth and a class supplies the getter;
    // there is no setter, because sizes are only reported through this interface.
    c.AbstractProperty<&ILayoutElement::get_minWidth>("minWidth");
    c.AbstractProperty<&ILayoutElement::get_preferredWidth>("preferredWidth");
    c.AbstractProperty<&ILayoutElement::get_flexibleWidth>("flexibleWidth");
    c.AbstractProperty<&ILayoutElement::get_minHeight>("minHeight");
    c.AbstractProperty<&ILayoutElement::get_preferredHeight>("preferredHeight");
    c.AbstractProperty<&ILayoutElement::get_flexibleHeight>("flexibleHeight");
    c.AbstractProperty<&ILayoutElement::get_layoutPriority>("layoutPriority");
}

namespace OrvexEngine::UI
{
namespace
{
// The noreturn mark matters to the getters below: they have a return type but no return statement,
// which is valid only because control never comes back from here.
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
