#pragma once

#include <cstdint>
#include <list>

// One named component message; its index is fixed when the message handler starts.
struct MessageIdentifier
{
    enum Options : int32_t
    {
        kSendToScripts = 0x1,            // also delivered to script components
        kNotInHandlerTable = 0x2,        // keeps index -1 and is never dispatched
        kNotToDisabledScripts = 0x4,     // script components with a disabled behaviour skip it
    };

    // Parameter kinds beyond native class IDs.
    enum ParameterKind : int32_t
    {
        kNoParameter = 0,
        kIntParameter = 100000,
        kBoolParameter = 100001,
        kFloatParameter = 100002,
        kManagedObjectParameter = 100003,
        kCollisionParameter = 100004,
        kCollision2DParameter = 100007,
    };

    const char* name;
    const char* parameterClassName;   // only where scripts receive an enumeration value
    int32_t messageIndex;
    int32_t parameterClassID;
    int32_t options;
};

// Every message in table order, from start-up to shutdown.
using MessageIdentifierList = std::list<MessageIdentifier*>;
const MessageIdentifierList& GetMessageIdentifierList();
