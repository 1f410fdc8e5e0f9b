/*
 * Registers a value type holding three sprite references with the runtime and compares two such
 * values sprite by sprite.
 */
#include "Managed/UIEventsControls/Controls/SpriteState.h"

#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::SpriteState, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "SpriteState", System::ValueType)
{
    using S = OrvexEngine::UI::SpriteState;
    using OrvexEngine::SerializeField;
    using OrvexEngine::Serialization::FormerlySerializedAsAttribute;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    // Data saved under highlightedSprite or m_SelectedSprite also loads into this field, so
    // dropping either attribute would lose the sprite wherever that name was used.
    c.Field<&S::m_HighlightedSprite>("m_HighlightedSprite", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("highlightedSprite")
        .Attribute<FormerlySerializedAsAttribute>("m_SelectedSprite");
    c.Field<&S::m_PressedSprite>("m_PressedSprite", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("pressedSprite");
    c.Field<&S::m_DisabledSprite>("m_DisabledSprite", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("disabledSprite");
    c.Method<&S::Equals>("Equals");
    c.Property<&S::get_highlightedSprite, &S::set_highlightedSprite>("highlightedSprite");
    c.Property<&S::get_pressedSprite, &S::set_pressedSprite>("pressedSprite");
    c.Property<&S::get_disabledSprite, &S::set_disabledSprite>("disabledSprite");
}

namespace OrvexEngine::UI
{
// The first pair that differs ends the comparison: with equal highlighted sprites and different
// pressed ones, the disabled pair is not looked at. operator== forwards here, so a sprite added to
// the struct needs its own comparison, or states differing only in it would count as equal.
bool SpriteState::Equals(SpriteState other) const
{
    return OrvexEngine::Object::op_Equality(m_HighlightedSprite, other.m_HighlightedSprite) &&
           OrvexEngine::Object::op_Equality(m_PressedSprite, other.m_PressedSprite) &&
           OrvexEngine::Object::op_Equality(m_DisabledSprite, other.m_DisabledSprite);
}
}
