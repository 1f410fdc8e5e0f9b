/*
 * Describes the listener enums and the class that stores a persistent listener's fixed argument,
 * and implements the trimming of its type name. The argument class has a separate field for each
 * kind of value, plus the type name that goes with the object argument. That name is kept as text,
 * and TrimTypeName cuts it down so that it no longer depends on an assembly's version.
 */
#include "Managed/EngineAPI/Events/ListenerArguments.h"

#include <algorithm>

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ISerializationCallbackReceiver.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_ENUM(OrvexEngine::Events::ListenerMode, OrvexEngine::kEngineImageName, "OrvexEngine.Events", "ListenerMode")
{
    c.EnumValue("EventDefined", 0).EnumValue("Void", 1).EnumValue("Object", 2).EnumValue("Int", 3);
    c.EnumValue("Float", 4).EnumValue("String", 5).EnumValue("Bool", 6);
}

XELCOR_DEFINE_ENUM(OrvexEngine::Events::ListenerCallState, OrvexEngine::kEngineImageName, "OrvexEngine.Events", "ListenerCallState")
{
    c.EnumValue("Off", 0).EnumValue("EditorAndRuntime", 1).EnumValue("RuntimeOnly", 2);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Events::ListenerArguments, OrvexEngine::kEngineImageName, "OrvexEngine.Events", "ListenerArguments",
                    System::Object)
{
    using OrvexEngine::SerializeField;
    using OrvexEngine::Events::ListenerArguments;
    using OrvexEngine::Serialization::FormerlySerializedAsAttribute;
    c.Flags(kTypeAttributeSerializable);
    c.Implements<OrvexEngine::ISerializationCallbackReceiver>();
    // The field is private, so SerializeField is what gets it stored. The former name lets data
    // saved under "objectArgument" still load, so neither string may change without losing saved
    // values. The fields below follow the same pattern.
    c.Field<&ListenerArguments::m_ObjectArgument>("m_ObjectArgument", kFieldPrivate)
        .Attribute<FormerlySerializedAsAttribute>("objectArgument")
        .Attribute<SerializeField>();
    c.Field<&ListenerArguments::m_ObjectArgumentAssemblyTypeName>("m_ObjectArgumentAssemblyTypeName", kFieldPrivate)
        .Attribute<FormerlySerializedAsAttribute>("objectArgumentAssemblyTypeName")
        .Attribute<SerializeField>();
    c.Field<&ListenerArguments::m_IntArgument>("m_IntArgument", kFieldPrivate)
        .Attribute<FormerlySerializedAsAttribute>("intArgument")
        .Attribute<SerializeField>();
    c.Field<&ListenerArguments::m_FloatArgument>("m_FloatArgument", kFieldPrivate)
        .Attribute<FormerlySerializedAsAttribute>("floatArgument")
        .Attribute<SerializeField>();
    c.Field<&ListenerArguments::m_StringArgument>("m_StringArgument", kFieldPrivate)
        .Attribute<FormerlySerializedAsAttribute>("stringArgument")
        .Attribute<SerializeField>();
    // This field has no former name, so it is found under its present name only.
    c.Field<&ListenerArguments::m_BoolArgument>("m_BoolArgument", kFieldPrivate).Attribute<SerializeField>();
    c.Constructor<&ListenerArguments::_ctor>();
    c.Method<&ListenerArguments::TrimTypeName>("TrimTypeName");
    c.Virtual<&ListenerArguments::OnBeforeSerialize>("OnBeforeSerialize");
    c.Virtual<&ListenerArguments::OnAfterDeserialize>("OnAfterDeserialize");
}

namespace OrvexEngine::Events
{
void ListenerArguments::TrimTypeName()
{
    if (System::String::IsNullOrEmpty(m_ObjectArgumentAssemblyTypeName))
        return;
    std::u16string_view name = m_ObjectArgumentAssemblyTypeName->View();
    // The search returns npos for an absent marker, and npos is the largest size_t, so the minimum
    // ignores it. The cut ends up at the earliest marker present, whatever order the markers come
    // in.
    size_t cut = std::u16string_view::npos;
    for (std::u16string_view marker : {std::u16string_view(u", Version="), std::u16string_view(u", Culture="),
                                       std::u16string_view(u", PublicKeyToken=")})
        cut = std::min(cut, name.find(marker));
    // Without a marker the string object stays as it is, so trimming an already trimmed name
    // changes nothing and allocates nothing.
    if (cut != std::u16string_view::npos)
        m_ObjectArgumentAssemblyTypeName = System::String::New(name.substr(0, cut));
}
}
