/*
 * Registers OptionDataList with the runtime as a serializable class nested in Dropdown, and gives
 * native code a way to allocate one.
 */
#include "Managed/UIEventsControls/Controls/OptionDataList.h"

#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/Controls/Dropdown.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::OptionDataList, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Dropdown/OptionDataList",
                    System::Object)
{
    using L = OrvexEngine::UI::OptionDataList;
    c.DeclaringClass<OrvexEngine::UI::Dropdown>();
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    // Private to scripts yet marked for serialization; other code reaches the same list through
    // the options property.
    c.Field<&L::m_Options>("m_Options", kFieldPrivate).Attribute<OrvexEngine::SerializeField>();
    c.Constructor<&L::_ctor>();
    c.Property<&L::get_options, &L::set_options>("options");
}

namespace OrvexEngine::UI
{
OptionDataList* OptionDataList::New() { return xelcor::New<OptionDataList>(); }
}
