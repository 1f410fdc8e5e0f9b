/*
 * Registers the vertical group with the managed runtime and defines its horizontal calculation,
 * the one operation that does more than forward to the shared row and column code.
 */
#include "Managed/UIGraphicsLayout/LayoutGroups/VerticalLayoutGroup.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::VerticalLayoutGroup, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "VerticalLayoutGroup",
                    OrvexEngine::UI::HorizontalOrVerticalLayoutGroup)
{
    using G = OrvexEngine::UI::VerticalLayoutGroup;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Layout/Vertical Layout Group", 151);
    c.Constructor<&G::_ctor>();
    c.Virtual<&G::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    c.Virtual<&G::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    c.Virtual<&G::SetLayoutHorizontal>("SetLayoutHorizontal");
    c.Virtual<&G::SetLayoutVertical>("SetLayoutVertical");
}

namespace OrvexEngine::UI
{
void VerticalLayoutGroup::CalculateLayoutInputHorizontal()
{
    // Must come first: it refills m_RectChildren and clears the tracker, so totals taken before it
    // would be based on the children of the previous pass.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, kIsVertical);
}
}
