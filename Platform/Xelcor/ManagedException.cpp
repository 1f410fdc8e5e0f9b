/*
 * Carries a managed exception through C++ frames behind a collector handle. Each copy opens its
 * own handle and each destructor frees one, so a copy stays valid after its source is destroyed.
 */
#include "Platform/Xelcor/ManagedException.h"

#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/ShadowStack.h"

namespace xelcor
{
ManagedException::ManagedException(XelcorObject* exception) : m_Handle(NewHandle(exception))
{
}

ManagedException::ManagedException(const ManagedException& other) : m_Handle(NewHandle(other.Exception()))
{
}

ManagedException::~ManagedException()
{
    FreeHandle(m_Handle);
}

XelcorObject* ManagedException::Exception() const
{
    return HandleTarget(m_Handle);
}

void Raise(XelcorObject* exception)
{
    if (exception == nullptr)
        RaiseNullReference();  // `throw null`
    auto* managed = reinterpret_cast<System::Exception*>(exception);
    // An exception raised again keeps its first trace, which shows where it was originally raised.
    if (managed != nullptr && managed->_stackTraceString == nullptr)
        managed->_stackTraceString = System::String::FromUtf8(CurrentStackTrace());
    throw ManagedException(exception);
}
}
