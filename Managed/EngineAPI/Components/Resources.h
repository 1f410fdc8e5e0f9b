#pragma once

// OrvexEngine.Resources: assets by resource path. Paths use '/', and the engine also accepts
// '\\' and compares ASCII letters without case.

#include "Managed/EngineAPI/Object.h"

namespace OrvexEngine
{
struct AsyncOperation;

struct Resources : System::Object
{
    XELCOR_MANAGED_CLASS();

    // The first resource at the path whose class is the type or derives from it; for a game
    // object that is not of the type, its component of the type. Null when nothing matches; a
    // null type raises NullReferenceException.
    static OrvexEngine::Object* Load(System::String* path, System::Type* systemTypeInstance);
    static OrvexEngine::Object* Load(System::String* path) { return Load(path, System::Type::Of<OrvexEngine::Object>()); }
    static AsyncOperation* UnloadUnusedAssets();
};
}
