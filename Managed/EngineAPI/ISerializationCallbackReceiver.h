#pragma once

// OrvexEngine.ISerializationCallbackReceiver: a script class that implements it is told before
// its fields are written (OnBeforeSerialize) and after they were read (OnAfterDeserialize), so it
// can keep data the serializer cannot hold in fields it can. The C++ bodies only run when a class
// fails to implement the interface.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct ISerializationCallbackReceiver : System::Object
{
    XELCOR_MANAGED_CLASS();

    void OnBeforeSerialize();
    void OnAfterDeserialize();
};
}
