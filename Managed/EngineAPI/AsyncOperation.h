#pragma once

// The managed handles of asynchronous engine operations. The engine creates them, without a
// constructor, and stores the native operation in nativeOperation; the handle owns one reference
// of that reference-counted operation and gives it back when it is finalized.

#include <cstdint>

#include "Managed/EngineAPI/Object.h"
#include "Managed/EngineAPI/YieldBase.h"

namespace System
{
struct String;
struct Type;
}

namespace OrvexEngine
{
struct AsyncOperation : YieldBase
{
    void* nativeOperation;

    XELCOR_MANAGED_CLASS();

    bool get_isDone();
    float get_progress();
    int32_t get_priority();
    // A negative priority is refused with a warning and 0 is set instead.
    void set_priority(int32_t value);
    bool get_allowSceneActivation();
    void set_allowSceneActivation(bool value);
    // Gives the reference back; the base finalizer runs even when that raises.
    void Finalize();
};

struct ResourceRequest : AsyncOperation
{
    System::String* path;
    System::Type* type;

    XELCOR_MANAGED_CLASS();

    // A synchronous load of the path as the type, on every read.
    OrvexEngine::Object* get_asset();
};

struct AssetBundleRequest : AsyncOperation
{
    XELCOR_MANAGED_CLASS();

    // The first asset of the requested type; null until the request is done.
    OrvexEngine::Object* get_asset();
    // Every asset of the requested type in the bundle's order; empty until the request is done.
    System::SZArray<OrvexEngine::Object*>* get_allAssets();
};

// The managed view of a loaded asset bundle; it has no members of its own.
struct AssetBundle : Object
{
    XELCOR_MANAGED_CLASS();
};

struct AssetBundleCreateRequest : AsyncOperation
{
    XELCOR_MANAGED_CLASS();

    // Null while the bundle loads, its wrapper once it has.
    AssetBundle* get_assetBundle();
    // Before the load checks its type hashes: a bundle built for another engine still loads.
    void DisableCompatibilityChecks();
};

static_assert(XELCOR_OFFSETOF(AsyncOperation, nativeOperation) == 16, "native operation right after the header");
}
