/*
 * Keeps the exception types and message texts of the generic collections in one place, outside the
 * templates, so each instantiation only calls a function. Every function ends by raising through
 * RaiseCorlibException with a namespace and a class name, and none returns to its caller.
 */
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/CollectionErrors.h"

#include "Platform/Xelcor/SemanticChecks.h"

#include <string>

namespace System::Collections::Generic
{
void RaiseCollectionModified()
{
    xelcor::RaiseCorlibException("System", "InvalidOperationException",
                                 "Collection was modified; enumeration operation may not execute.");
}

void RaiseArgumentOutOfRange(const char* parameter)
{
    // The caller's parameter name completes the second line: passing index gives "Parameter name:
    // index".
    std::string message = std::string("Index was out of range. Must be non-negative and less than the size of the collection.\n"
                                      "Parameter name: ") + parameter;
    xelcor::RaiseCorlibException("System", "ArgumentOutOfRangeException", message.c_str());
}

void RaiseCollectionEmpty()
{
    xelcor::RaiseCorlibException("System", "InvalidOperationException", "The collection is empty.");
}

void RaiseKeyNotFound()
{
    xelcor::RaiseCorlibException("System.Collections.Generic", "KeyNotFoundException",
                                 "The given key was not present in the dictionary.");
}

void RaiseDuplicateKey()
{
    xelcor::RaiseCorlibException("System", "ArgumentException", "An item with the same key has already been added.");
}

void RaiseNullKey()
{
    xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: key");
}
}
