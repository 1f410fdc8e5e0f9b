/*
 * Nests four records, transferred from the outside in: an event holds a group, the group a vector
 * of listeners, and a listener its target, method name, mode and arguments. Each of the four gives
 * its stored type name through GetTypeString, since the C++ names differ from those in the data.
 * Field names are part of the format too, which is why some have the m_ prefix and others do not.
 */
#pragma once

// The stored form of a serializable event with persistent listeners, under the field names that
// data written before the event's fields were renamed carries (the engine's script serializer
// reads them through the older names its event classes declare).

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/PPtr.h"

struct StoredScriptObjectClass
{
    static const char* GetPPtrTypeString() { return "PPtr<$Object>"; }
};

// Has one slot per kind of argument, and every slot is transferred whatever the listener's mode,
// so the layout stays the same for all listeners.
struct StoredListenerArguments
{
    PPtr<StoredScriptObjectClass> objectArgument;
    std::string objectArgumentAssemblyTypeName;
    int32_t intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    bool m_BoolArgument = false;

    static const char* GetTypeString() { return "ArgumentCache"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(objectArgument, "objectArgument");
        transfer.Transfer(objectArgumentAssemblyTypeName, "objectArgumentAssemblyTypeName");
        transfer.Transfer(intArgument, "intArgument");
        transfer.Transfer(floatArgument, "floatArgument");
        transfer.Transfer(stringArgument, "stringArgument");
        transfer.Transfer(m_BoolArgument, "m_BoolArgument");
        // The bool takes one byte, and the listener's m_Enabled, a four-byte number, comes
        // straight after this record.
        transfer.Align();
    }
};

struct StoredPersistentListener
{
    PPtr<StoredScriptObjectClass> instance;
    std::string methodName;
    int32_t mode = 0;
    StoredListenerArguments arguments;
    // A four-byte number, not a flag: it defaults to 2, and turning it into a bool would store 1
    // and a different width.
    int32_t m_Enabled = 2;

    static const char* GetTypeString() { return "PersistentCall"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(instance, "instance");
        transfer.Transfer(methodName, "methodName");
        transfer.Transfer(mode, "mode");
        transfer.Transfer(arguments, "arguments");
        transfer.Transfer(m_Enabled, "m_Enabled");
    }
};

struct StoredPersistentListenerGroup
{
    std::vector<StoredPersistentListener> m_Listeners;

    static const char* GetTypeString() { return "PersistentCallGroup"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Listeners, "m_Listeners");
    }
};

struct StoredSerializedEvent
{
    StoredPersistentListenerGroup m_PersistentListeners;
    std::string m_TypeName;  // overwritten by the event when it is loaded

    static const char* GetTypeString() { return "SerializedEvent"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_PersistentListeners, "m_PersistentListeners");
        transfer.Transfer(m_TypeName, "m_TypeName");
    }
};
