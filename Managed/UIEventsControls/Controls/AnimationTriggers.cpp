/*
 * Describes the trigger-name record to the managed runtime and fills in its default names. The
 * four names are stored as private serialized fields and reached from scripts through properties.
 * The former names on the fields let data saved under older field names still load.
 */
#include "Managed/UIEventsControls/Controls/AnimationTriggers.h"

#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::AnimationTriggers, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "AnimationTriggers",
                    System::Object)
{
    using T = OrvexEngine::UI::AnimationTriggers;
    using OrvexEngine::SerializeField;
    using OrvexEngine::Serialization::FormerlySerializedAsAttribute;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&T::m_NormalTrigger>("m_NormalTrigger", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("normalTrigger");
    // Two former names lead here: a value stored as "highlightedTrigger" or as "m_SelectedTrigger"
    // is read into the highlighted trigger. Dropping either attribute would lose that value from
    // scenes saved under that name.
    c.Field<&T::m_HighlightedTrigger>("m_HighlightedTrigger", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("highlightedTrigger")
        .Attribute<FormerlySerializedAsAttribute>("m_SelectedTrigger");
    c.Field<&T::m_PressedTrigger>("m_PressedTrigger", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("pressedTrigger");
    c.Field<&T::m_DisabledTrigger>("m_DisabledTrigger", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("disabledTrigger");
    c.Constructor<&T::_ctor>();
    c.Property<&T::get_normalTrigger, &T::set_normalTrigger>("normalTrigger");
    c.Property<&T::get_highlightedTrigger, &T::set_highlightedTrigger>("highlightedTrigger");
    c.Property<&T::get_pressedTrigger, &T::set_pressedTrigger>("pressedTrigger");
    c.Property<&T::get_disabledTrigger, &T::set_disabledTrigger>("disabledTrigger");
}

namespace OrvexEngine::UI
{
// Allocates and constructs in one step, so the caller starts with the four default names.
AnimationTriggers* AnimationTriggers::New() { return xelcor::New<AnimationTriggers>(); }

void AnimationTriggers::_ctor()
{
    // These are only starting values, which a setter can replace. They are plain text to this
    // code, so a changed default has to match the trigger name in the animator controllers that
    // rely on it.
    m_NormalTrigger = System::String::FromUtf8("Normal");
    m_HighlightedTrigger = System::String::FromUtf8("Highlighted");
    m_PressedTrigger = System::String::FromUtf8("Pressed");
    m_DisabledTrigger = System::String::FromUtf8("Disabled");
}
}
