/*
 * Registers the attribute classes that scripts put on their types, methods and fields, giving the
 * runtime their flags, fields and constructors. The code here is metadata only: the constructors
 * and accessors it binds are defined elsewhere, and other code acts on the stored values.
 * AttributeHelperEngine, for example, reads the required types and tests for the single-instance
 * and edit-mode markers. Field and class names are strings that managed metadata is matched
 * against, so they must follow any rename with care.
 */
#include "Managed/EngineAPI/ComponentAttributes.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"

XELCOR_DEFINE_CLASS(OrvexEngine::RequiredComponentAttribute, OrvexEngine::kEngineImageName, "OrvexEngine", "RequiredComponentAttribute",
                    System::Attribute)
{
    using OrvexEngine::RequiredComponentAttribute;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // Three separate slots, not an array; an unused slot is null. AttributeHelperEngine reads all
    // three by position, and its short path returns them in this order.
    c.Field<&RequiredComponentAttribute::requiredType0>("requiredType0");
    c.Field<&RequiredComponentAttribute::requiredType1>("requiredType1");
    c.Field<&RequiredComponentAttribute::requiredType2>("requiredType2");
    c.Constructor<&RequiredComponentAttribute::_ctor>();
}

// A pure marker without fields: its presence on a class is the whole message, and
// AttributeHelperEngine only checks that at least one instance is found.
XELCOR_DEFINE_CLASS(OrvexEngine::SingleInstanceComponentAttribute, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "SingleInstanceComponentAttribute", System::Attribute)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Constructor<&OrvexEngine::SingleInstanceComponentAttribute::_ctor>();
}

// Also a marker without data. CheckIsEditorScript accepts it on the class or on any base below
// MonoBehaviour, so derived scripts are covered too.
XELCOR_DEFINE_CLASS(OrvexEngine::RunInEditModeAttribute, OrvexEngine::kEngineImageName, "OrvexEngine", "RunInEditModeAttribute",
                    System::Attribute)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Constructor<&OrvexEngine::RunInEditModeAttribute::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::ComponentMenuAttribute, OrvexEngine::kEngineImageName, "OrvexEngine", "ComponentMenuAttribute",
                    System::Attribute)
{
    using OrvexEngine::ComponentMenuAttribute;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&ComponentMenuAttribute::menuPath>("menuPath", kFieldPrivate);
    c.Field<&ComponentMenuAttribute::menuOrder>("menuOrder", kFieldPrivate);
    // The two constructors differ in whether an order is given along with the path. The casts
    // choose the overload, since both share the C++ name _ctor.
    c.Constructor<static_cast<void (ComponentMenuAttribute::*)(System::String*)>(&ComponentMenuAttribute::_ctor)>();
    c.Constructor<static_cast<void (ComponentMenuAttribute::*)(System::String*, int32_t)>(&ComponentMenuAttribute::_ctor)>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::RuntimeInitializeOnLoadAttribute, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "RuntimeInitializeOnLoadAttribute", System::Attribute)
{
    using OrvexEngine::RuntimeInitializeOnLoadAttribute;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // The managed field is called m_LoadType although the C++ member is loadType. The plain name
    // is taken by the public property registered below, through which callers read and write this
    // private field.
    c.Field<&RuntimeInitializeOnLoadAttribute::loadType>("m_LoadType", kFieldPrivate);
    c.Constructor<&RuntimeInitializeOnLoadAttribute::_ctor>();
    c.Property<&RuntimeInitializeOnLoadAttribute::get_loadType, &RuntimeInitializeOnLoadAttribute::set_loadType>("loadType");
}

XELCOR_DEFINE_CLASS(OrvexEngine::InspectorPropertyAttribute, OrvexEngine::kEngineImageName, "OrvexEngine", "InspectorPropertyAttribute",
                    System::Attribute)
{
    // Abstract, so it is never applied directly; it gives the space, text area and tooltip
    // attributes below a common base by which they can be recognised.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
}

XELCOR_DEFINE_CLASS(OrvexEngine::ValueRangeAttribute, OrvexEngine::kEngineImageName, "OrvexEngine", "ValueRangeAttribute", System::Attribute)
{
    using OrvexEngine::ValueRangeAttribute;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // Init-only fields can be assigned in a constructor but not afterwards, so the range is fixed
    // once the attribute has been built.
    c.Field<&ValueRangeAttribute::min>("min", kFieldPublic | kFieldInitOnly);
    c.Field<&ValueRangeAttribute::max>("max", kFieldPublic | kFieldInitOnly);
    c.Constructor<&ValueRangeAttribute::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::InspectorSpaceAttribute, OrvexEngine::kEngineImageName, "OrvexEngine", "InspectorSpaceAttribute",
                    OrvexEngine::InspectorPropertyAttribute)
{
    using OrvexEngine::InspectorSpaceAttribute;
    // Left unsealed, unlike the text area and tooltip attributes, so scripts may derive their own
    // spacing attribute from it.
    c.Flags(kTypeAttributePublic);
    c.Field<&InspectorSpaceAttribute::height>("height", kFieldPublic | kFieldInitOnly);
    // The parameterless form lets the attribute be written without a height; the other takes the
    // height as a float.
    c.Constructor<static_cast<void (InspectorSpaceAttribute::*)()>(&InspectorSpaceAttribute::_ctor)>();
    c.Constructor<static_cast<void (InspectorSpaceAttribute::*)(float)>(&InspectorSpaceAttribute::_ctor)>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::TextAreaAttribute, OrvexEngine::kEngineImageName, "OrvexEngine", "TextAreaAttribute",
                    OrvexEngine::InspectorPropertyAttribute)
{
    using OrvexEngine::TextAreaAttribute;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // Both line counts are public and init-only: readers take them straight from the fields, and
    // no property is registered for them.
    c.Field<&TextAreaAttribute::minLines>("minLines", kFieldPublic | kFieldInitOnly);
    c.Field<&TextAreaAttribute::maxLines>("maxLines", kFieldPublic | kFieldInitOnly);
    c.Constructor<&TextAreaAttribute::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::InspectorTooltipAttribute, OrvexEngine::kEngineImageName, "OrvexEngine", "InspectorTooltipAttribute",
                    OrvexEngine::InspectorPropertyAttribute)
{
    using OrvexEngine::InspectorTooltipAttribute;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // The text is held as a managed string reference, set once through the constructor below.
    c.Field<&InspectorTooltipAttribute::tooltip>("tooltip", kFieldPublic | kFieldInitOnly);
    c.Constructor<&InspectorTooltipAttribute::_ctor>();
}
