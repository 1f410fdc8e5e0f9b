/*
 * Registers the two interfaces through which masks reach the elements they affect, and supplies
 * bodies for their methods. Callers go through xelcor::CallVirtual, which picks the implementing
 * class's method, such as those MaskableGraphic registers.
 */
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Masking/IClippable.h"
#include "Managed/UIGraphicsLayout/Masking/IMaskable.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::IMaskable, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "IMaskable", void)
{
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&OrvexEngine::UI::IMaskable::RecalculateMasking>("RecalculateMasking");
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::IClippable, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "IClippable", void)
{
    using OrvexEngine::UI::IClippable;
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&IClippable::RecalculateClipping>("RecalculateClipping");
    c.Abstract<&IClippable::Cull>("Cull");
    c.Abstract<&IClippable::SetClipRect>("SetClipRect");
    // Only a getter is declared; implementers answer it under the name get_rectTransform.
    c.AbstractProperty<&IClippable::get_rectTransform>("rectTransform");
}

namespace OrvexEngine::UI
{
namespace
{
// The noreturn mark lets get_rectTransform below end without a return value.
[[noreturn]] void RaiseUnimplementedMaskingOperation()
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
}

// These bodies give the member pointers used in the definitions above something to refer to. A
// direct, non-virtual call lands here and raises instead of silently doing nothing.
void IMaskable::RecalculateMasking() { RaiseUnimplementedMaskingOperation(); }
void IClippable::RecalculateClipping() { RaiseUnimplementedMaskingOperation(); }
RectTransform* IClippable::get_rectTransform() { RaiseUnimplementedMaskingOperation(); }
void IClippable::Cull(Rect, bool) { RaiseUnimplementedMaskingOperation(); }
void IClippable::SetClipRect(Rect, bool) { RaiseUnimplementedMaskingOperation(); }
}
