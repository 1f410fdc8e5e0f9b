#pragma once

// OrvexEngine.Events.ListenerArguments: the stored constants a persistent listener passes in the
// modes that take one (an engine object, an int, a float, a string or a bool), and the type name
// that an object argument is meant for.

#include "Managed/EngineAPI/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine::Events
{
enum class ListenerMode : int32_t
{
    EventDefined = 0,
    Void = 1,
    Object = 2,
    Int = 3,
    Float = 4,
    String = 5,
    Bool = 6,
};

// 1 and 2 are both on; 2 is what a new listener holds.
enum class ListenerCallState : int32_t
{
    Off = 0,
    EditorAndRuntime = 1,
    RuntimeOnly = 2,
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::Events::ListenerMode);
XELCOR_MANAGED_ENUM(OrvexEngine::Events::ListenerCallState);

namespace OrvexEngine::Events
{
struct ListenerArguments : System::Object
{
    OrvexEngine::Object* m_ObjectArgument;
    System::String* m_ObjectArgumentAssemblyTypeName;
    int32_t m_IntArgument;
    float m_FloatArgument;
    System::String* m_StringArgument;
    bool m_BoolArgument;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}
    static ListenerArguments* New() { return xelcor::New<ListenerArguments>(); }

    // Cuts the type name before its first ", Version=", ", Culture=" or ", PublicKeyToken=".
    void TrimTypeName();
    void OnBeforeSerialize() { TrimTypeName(); }
    void OnAfterDeserialize() { TrimTypeName(); }
};
}
