#include "Managed/UIEventsControls/Controls/Navigation.h"

#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/Controls/Selectable.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_ENUM(OrvexEngine::UI::Navigation::Mode, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Navigation/Mode")
{
    c.EnumValue("None", 0);
    c.EnumValue("Horizontal", 1);
    c.EnumValue("Vertical", 2);
    c.EnumValue("Automatic", 3);
    c.EnumValue("Explicit", 4);
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Navigation, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Navigation", System::ValueType)
{
    using N = OrvexEngine::UI::Navigation;
    using OrvexEngine::SerializeField;
    using OrvexEngine::Serialization::FormerlySerializedAsAttribute;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&N::m_Mode>("m_Mode", kFieldPrivate).Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("mode");
    c.Field<&N::m_SelectOnUp>("m_SelectOnUp", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("selectOnUp");
    c.Field<&N::m_SelectOnDown>("m_SelectOnDown", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("selectOnDown");
    c.Field<&N::m_SelectOnLeft>("m_SelectOnLeft", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("selectOnLeft");
    c.Field<&N::m_SelectOnRight>("m_SelectOnRight", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("selectOnRight");
    c.Method<&N::Equals>("Equals");
    c.Property<&N::get_mode, &N::set_mode>("mode");
    c.Property<&N::get_selectOnUp, &N::set_selectOnUp>("selectOnUp");
    c.Property<&N::get_selectOnDown, &N::set_selectOnDown>("selectOnDown");
    c.Property<&N::get_selectOnLeft, &N::set_selectOnLeft>("selectOnLeft");
    c.Property<&N::get_selectOnRight, &N::set_selectOnRight>("selectOnRight");
    c.Property<&N::get_defaultNavigation>("defaultNavigation");
}

namespace OrvexEngine::UI
{
namespace
{
bool SameNeighbour(Selectable* a, Selectable* b) { return OrvexEngine::Object::op_Equality(a, b); }
}

bool Navigation::Equals(Navigation other) const
{
    return m_Mode == other.m_Mode && SameNeighbour(m_SelectOnUp, other.m_SelectOnUp) &&
           SameNeighbour(m_SelectOnDown, other.m_SelectOnDown) && SameNeighbour(m_SelectOnLeft, other.m_SelectOnLeft) &&
           SameNeighbour(m_SelectOnRight, other.m_SelectOnRight);
}
}
