/*
 * Registers the row group with its menu entry and holds its horizontal measure, the one of its
 * four layout calls that does more than forward to the shared base.
 */
#include "Managed/UIGraphicsLayout/LayoutGroups/HorizontalLayoutGroup.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::HorizontalLayoutGroup, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "HorizontalLayoutGroup",
                    OrvexEngine::UI::HorizontalOrVerticalLayoutGroup)
{
    using G = OrvexEngine::UI::HorizontalLayoutGroup;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Layout/Horizontal Layout Group", 150);
    c.Constructor<&G::_ctor>();
    c.Virtual<&G::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    c.Virtual<&G::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    c.Virtual<&G::SetLayoutHorizontal>("SetLayoutHorizontal");
    c.Virtual<&G::SetLayoutVertical>("SetLayoutVertical");
}

namespace OrvexEngine::UI
{
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal()
{
    // The base pass comes before CalcAlongAxis reads m_RectChildren; the vertical measure does
    // without it and uses the list as it stands.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, kIsVertical);
}
}
