/*
 * Declares the attribute classes, nearly all of them empty types whose presence on a script
 * element is the whole message. Only FormerlySerializedAsAttribute carries a value, a string given
 * at construction.
 */
#pragma once

// Attributes the engine reads off script classes, fields and methods: serialization, the
// inspector, remote calls, state machines and image effects.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
// Declaring the name suffices, since only pointers to String are used here.
struct String;
}

namespace OrvexEngine
{
struct SerializeField : System::Attribute
{
    XELCOR_MANAGED_CLASS();
};

struct SerializePrivateVariables : System::Attribute
{
    XELCOR_MANAGED_CLASS();
};

struct HideInInspector : System::Attribute
{
    XELCOR_MANAGED_CLASS();
};

struct RPC : System::Attribute
{
    XELCOR_MANAGED_CLASS();
};

struct SharedBetweenAnimatorsAttribute : System::Attribute
{
    XELCOR_MANAGED_CLASS();
};

struct ImageEffectOpaque : System::Attribute
{
    XELCOR_MANAGED_CLASS();
};

struct ImageEffectTransformsToLDR : System::Attribute
{
    XELCOR_MANAGED_CLASS();
};

struct AssemblyIsEditorAssembly : System::Attribute
{
    XELCOR_MANAGED_CLASS();
};

namespace Serialization
{
struct FormerlySerializedAsAttribute : System::Attribute
{
    System::String* m_oldName;

    XELCOR_MANAGED_CLASS();
    // Keeps the reference as given, without a check or a copy, so a null name is returned as null
    // by get_oldName.
    void _ctor(System::String* oldName) { m_oldName = oldName; }
    System::String* get_oldName() { return m_oldName; }
};
}
}
