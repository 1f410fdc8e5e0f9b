/*
 * Registers the script attributes with the runtime as sealed classes derived from
 * System::Attribute. The markers carry no data, so one macro defines them all, while
 * FormerlySerializedAsAttribute is written out because it holds a name.
 */
#include "Managed/EngineAPI/ScriptAttributes.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

// Marker attributes: sealed, no fields of their own.
#define ORVEX_DEFINE_MARKER_ATTRIBUTE(Name)                                                                \
    XELCOR_DEFINE_CLASS(OrvexEngine::Name, OrvexEngine::kEngineImageName, "OrvexEngine", #Name, System::Attribute) \
    {                                                                                                      \
        c.Flags(kTypeAttributePublic | kTypeAttributeSealed);                                              \
    }

// The macro turns its argument into the managed class name as well, so renaming a struct here also
// renames the class that scripts see.
ORVEX_DEFINE_MARKER_ATTRIBUTE(SerializeField)
ORVEX_DEFINE_MARKER_ATTRIBUTE(SerializePrivateVariables)
ORVEX_DEFINE_MARKER_ATTRIBUTE(HideInInspector)
ORVEX_DEFINE_MARKER_ATTRIBUTE(RPC)
ORVEX_DEFINE_MARKER_ATTRIBUTE(SharedBetweenAnimatorsAttribute)
ORVEX_DEFINE_MARKER_ATTRIBUTE(ImageEffectOpaque)
ORVEX_DEFINE_MARKER_ATTRIBUTE(ImageEffectTransformsToLDR)
ORVEX_DEFINE_MARKER_ATTRIBUTE(AssemblyIsEditorAssembly)

XELCOR_DEFINE_CLASS(OrvexEngine::Serialization::FormerlySerializedAsAttribute, OrvexEngine::kEngineImageName,
                    "OrvexEngine.Serialization", "FormerlySerializedAsAttribute", System::Attribute)
{
    using OrvexEngine::Serialization::FormerlySerializedAsAttribute;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // The field is private to managed code, which sets it through the constructor and reads it
    // through the property; there is no setter.
    c.Field<&FormerlySerializedAsAttribute::m_oldName>("m_oldName", kFieldPrivate);
    c.Constructor<&FormerlySerializedAsAttribute::_ctor>();
    c.Property<&FormerlySerializedAsAttribute::get_oldName>("oldName");
}
