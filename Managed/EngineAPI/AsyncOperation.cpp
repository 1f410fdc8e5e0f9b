/*
 * Describes the engine's asynchronous operations to the managed runtime and forwards their members
 * to internal calls. The base class owns the handle to the native operation, reports progress and
 * releases the operation in its finalizer; the request classes derive from it and add only access
 * to their result. Each result is fetched from the engine when the property is read, and none is
 * cached here.
 */
#include "Managed/EngineAPI/AsyncOperation.h"

#include "Managed/EngineAPI/AsyncOperationInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/Object.h"
#include "Managed/EngineAPI/ResourcesInternalCalls.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
// Two lists are expanded because ResourceRequest reads its asset through Resources_Load, which is
// not an AsyncOperation call.
ORVEX_ASYNC_OPERATION_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_RESOURCES_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::AsyncOperation, OrvexEngine::kEngineImageName, "OrvexEngine", "AsyncOperation",
                    OrvexEngine::YieldBase)
{
    using OrvexEngine::AsyncOperation;
    // Not sealed, since the three request classes below derive from it.
    c.Flags(kTypeAttributePublic);
    c.Field<&AsyncOperation::nativeOperation>("nativeOperation", kFieldPrivate);
    // The request classes register no finalizer of their own, so this one releases the native
    // operation for them as well.
    c.Virtual<&AsyncOperation::Finalize>("Finalize", kMethodFamily);
    c.Property<&AsyncOperation::get_isDone>("isDone");
    c.Property<&AsyncOperation::get_progress>("progress");
    c.Property<&AsyncOperation::get_priority, &AsyncOperation::set_priority>("priority");
    c.Property<&AsyncOperation::get_allowSceneActivation, &AsyncOperation::set_allowSceneActivation>("allowSceneActivation");
}

XELCOR_DEFINE_CLASS(OrvexEngine::ResourceRequest, OrvexEngine::kEngineImageName, "OrvexEngine", "ResourceRequest",
                    OrvexEngine::AsyncOperation)
{
    using OrvexEngine::ResourceRequest;
    c.Flags(kTypeAttributePublic);
    // The path and type are kept for the whole life of the request, because get_asset needs them
    // again at every read.
    c.Field<&ResourceRequest::path>("path", kFieldPrivate);
    c.Field<&ResourceRequest::type>("type", kFieldPrivate);
    c.Property<&ResourceRequest::get_asset>("asset");
}

XELCOR_DEFINE_CLASS(OrvexEngine::AssetBundleRequest, OrvexEngine::kEngineImageName, "OrvexEngine", "AssetBundleRequest",
                    OrvexEngine::AsyncOperation)
{
    using OrvexEngine::AssetBundleRequest;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Property<&AssetBundleRequest::get_asset>("asset");
    c.Property<&AssetBundleRequest::get_allAssets>("allAssets");
}

XELCOR_DEFINE_CLASS(OrvexEngine::AssetBundle, OrvexEngine::kEngineImageName, "OrvexEngine", "AssetBundle",
                    OrvexEngine::Object)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}

XELCOR_DEFINE_CLASS(OrvexEngine::AssetBundleCreateRequest, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "AssetBundleCreateRequest", OrvexEngine::AsyncOperation)
{
    using OrvexEngine::AssetBundleCreateRequest;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&AssetBundleCreateRequest::DisableCompatibilityChecks>("DisableCompatibilityChecks");
    c.Property<&AssetBundleCreateRequest::get_assetBundle>("assetBundle");
}

namespace OrvexEngine
{
using namespace InternalCalls;

bool AsyncOperation::get_isDone() { return AsyncOperation_get_isDone::Invoke(this); }
float AsyncOperation::get_progress() { return AsyncOperation_get_progress::Invoke(this); }
int32_t AsyncOperation::get_priority() { return AsyncOperation_get_priority::Invoke(this); }
void AsyncOperation::set_priority(int32_t value) { AsyncOperation_set_priority::Invoke(this, value); }
bool AsyncOperation::get_allowSceneActivation() { return AsyncOperation_get_allowSceneActivation::Invoke(this); }
void AsyncOperation::set_allowSceneActivation(bool value) { AsyncOperation_set_allowSceneActivation::Invoke(this, value); }

AssetBundle* AssetBundleCreateRequest::get_assetBundle()
{
    return ManagedAs<AssetBundle>(AssetBundleCreateRequest_get_assetBundle::Invoke(this));
}

void AssetBundleCreateRequest::DisableCompatibilityChecks()
{
    AssetBundleCreateRequest_DisableCompatibilityChecks::Invoke(this);
}

OrvexEngine::Object* AssetBundleRequest::get_asset()
{
    return ManagedAs<OrvexEngine::Object>(AssetBundleRequest_get_asset::Invoke(this));
}

System::SZArray<OrvexEngine::Object*>* AssetBundleRequest::get_allAssets()
{
    // The cast changes only the static type and checks nothing at run time, so the engine has to
    // return an array whose elements are OrvexEngine objects, or null.
    return reinterpret_cast<System::SZArray<OrvexEngine::Object*>*>(AssetBundleRequest_get_allAssets::Invoke(this));
}

OrvexEngine::Object* ResourceRequest::get_asset()
{
    // Unlike the bundle requests, this does not pass the request itself to the engine: it issues
    // an ordinary load with the stored path and type. Every read makes that call again, and isDone
    // is not consulted first.
    return ManagedAs<OrvexEngine::Object>(Resources_Load::Invoke(RawString(path), reinterpret_cast<XelcorObject*>(type)));
}

void AsyncOperation::Finalize()
{
    // Plays the part of the finally block in a managed finalizer: the destructor runs the base
    // finalizer when the function is left, whether normally or by an exception from the call
    // below. It must be declared before that call, or an exception would skip it.
    struct BaseFinalizer
    {
        AsyncOperation* self;
        // The qualified name calls YieldBase's version directly; a virtual call would come back to
        // this finalizer and recurse.
        ~BaseFinalizer() { self->YieldBase::Finalize(); }
    } base{this};
    // Releases the native operation first; the base finalizer follows as the local object goes out
    // of scope.
    AsyncOperation_InternalDestroy::Invoke(this);
}
}
