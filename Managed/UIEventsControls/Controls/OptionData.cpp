#include "Managed/UIEventsControls/Controls/OptionData.h"

#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/Controls/Dropdown.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::OptionData, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Dropdown/OptionData",
                    System::Object)
{
    using O = OrvexEngine::UI::OptionData;
    using OrvexEngine::SerializeField;
    using OrvexEngine::Sprite;
    c.DeclaringClass<OrvexEngine::UI::Dropdown>();
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&O::m_Text>("m_Text", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&O::m_Image>("m_Image", kFieldPrivate).Attribute<SerializeField>();
    c.Constructor<static_cast<void (O::*)()>(&O::_ctor)>();
    c.Constructor<static_cast<void (O::*)(System::String*)>(&O::_ctor)>();
    c.Constructor<static_cast<void (O::*)(Sprite*)>(&O::_ctor)>();
    c.Constructor<static_cast<void (O::*)(System::String*, Sprite*)>(&O::_ctor)>();
    c.Property<&O::get_text, &O::set_text>("text");
    c.Property<&O::get_image, &O::set_image>("image");
}

namespace OrvexEngine::UI
{
void OptionData::_ctor(System::String* text, Sprite* image)
{
    m_Text = text;
    m_Image = image;
}

OptionData* OptionData::New(System::String* text, Sprite* image)
{
    auto* option = xelcor::New<OptionData>();
    option->_ctor(text, image);
    return option;
}
}
