#pragma once

// The typed component queries shared by GameObject and Component: the single query that hands
// its result back through a word on the caller's stack, and the casts of untyped results.

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace OrvexEngine
{
struct Component;

// The engine writes the found component into the word just before the marker whose address it
// gets; the record lives on the caller's stack, so the query allocates nothing.
struct ComponentFastPathResult
{
    XelcorObject* found = nullptr;
    void* marker = nullptr;
};

// An array result cast as a whole; null stays null.
template <typename T>
System::SZArray<T*>* CastComponentArray(XelcorObject* array)
{
    return xelcor::CastClass<System::SZArray<T*>>(array);
}
}
