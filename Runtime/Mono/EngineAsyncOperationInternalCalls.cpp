/*
 * Gives managed code access to native asynchronous operations through handles that store a raw
 * pointer and own one reference. CreateManagedAsyncOperation fills a handle, the calls reach the
 * operation again through GetRef, and InternalDestroy gives the reference back. The asset bundle
 * calls go one step further and check the operation's dynamic type before using it. Objects they
 * return are handed out as managed wrappers, with null standing for no object.
 */
#include "Runtime/Mono/EngineAsyncOperationInternalCalls.h"

#include <iterator>

#include "Managed/EngineAPI/AsyncOperationInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/AssetBundleLoading/AssetBundleLoadFromAsyncOperation.h"
#include "Runtime/AssetBundleLoading/AssetBundleRequestOperation.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/SceneGraph/Scenes/AsyncOperation.h"

namespace
{
// The managed handle keeps the operation right after the object header.
struct ManagedAsyncOperationLayout
{
    void* klass;
    void* monitor;
    // Must stay third: GetRef and CreateManagedAsyncOperation reach it by casting the managed
    // object, so its offset, two pointers in (16 bytes on a 64-bit build), has to match the
    // managed class.
    AsyncOperation* nativeOperation;
};

// A null handle and a handle whose field was never filled raise the same exception. The
// dereference at the end relies on the raise not returning.
AsyncOperation& GetRef(XelcorObject* handle)
{
    AsyncOperation* operation = handle != nullptr ? reinterpret_cast<ManagedAsyncOperationLayout*>(handle)->nativeOperation : nullptr;
    if (operation == nullptr)
        RaiseNullReferenceException("GetRef");
    return *operation;
}

// The field keeps its value: a second release is the finalizer's business, which runs once.
void AsyncOperation_InternalDestroy(XelcorObject* self) { GetRef(self).Release(); }
bool AsyncOperation_get_isDone(XelcorObject* self) { return GetRef(self).IsDone(); }
float AsyncOperation_get_progress(XelcorObject* self) { return GetRef(self).GetProgress(); }
int32_t AsyncOperation_get_priority(XelcorObject* self) { return GetRef(self).GetPriority(); }
// Goes through the checking function, unlike the other accessors, which call the operation
// directly.
void AsyncOperation_set_priority(XelcorObject* self, int32_t priority) { SetAsyncOperationPriorityChecked(GetRef(self), priority); }
bool AsyncOperation_get_allowSceneActivation(XelcorObject* self) { return GetRef(self).GetAllowSceneActivation(); }
void AsyncOperation_set_allowSceneActivation(XelcorObject* self, bool allow) { GetRef(self).SetAllowSceneActivation(allow); }

// GetRef rejects null first; the cast then turns an operation of another kind into null, so a
// wrong handle raises the same exception as an empty one.
AssetBundleLoadFromAsyncOperation& BundleLoadOf(XelcorObject* handle)
{
    auto* load = dynamic_cast<AssetBundleLoadFromAsyncOperation*>(&GetRef(handle));
    if (load == nullptr)
        RaiseNullReferenceException("GetRef");
    return *load;
}

XelcorObject* AssetBundleCreateRequest_get_assetBundle(XelcorObject* self)
{
    // The load gives an instance ID, not a pointer, and 0 means no bundle. The ID is resolved on
    // each call, so an ID that no longer leads to an object yields null.
    const int32_t bundle = BundleLoadOf(self).GetAssetBundleInstanceID();
    Object* object = bundle != 0 ? Object::IDToPointer(bundle) : nullptr;
    return object != nullptr ? GetOrCreateManagedWrapper(object) : nullptr;
}

void AssetBundleCreateRequest_DisableCompatibilityChecks(XelcorObject* self)
{
    BundleLoadOf(self).SetCompatibilityChecks(false);
}

// Same two-stage check as BundleLoadOf, for the request that loads assets out of a bundle.
AssetBundleRequestOperation& AssetRequestOf(XelcorObject* handle)
{
    auto* request = dynamic_cast<AssetBundleRequestOperation*>(&GetRef(handle));
    if (request == nullptr)
        RaiseNullReferenceException("GetRef");
    return *request;
}

// An asset belongs to the request when its managed wrapper is of the requested class or derives
// from it; an object without a wrapper is skipped.
bool IsOfRequestedClass(Object& asset, const void* requestedClass)
{
    // The test needs the managed class, so merely examining an asset can create its wrapper.
    ScriptingObjectPtr wrapper = GetOrCreateManagedWrapper(&asset);
    if (wrapper == nullptr || requestedClass == nullptr)
        return false;
    // The request passes the class as an untyped const pointer; the casts only restore the type
    // that the scripting call expects.
    auto klass = static_cast<ScriptingClassPtr>(const_cast<void*>(requestedClass));
    return ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), klass);
}

XelcorObject* AssetBundleRequest_get_asset(XelcorObject* self)
{
    // The request does the searching and calls back into IsOfRequestedClass, which keeps managed
    // class checks on this side.
    Object* asset = AssetRequestOf(self).GetAsset(&IsOfRequestedClass);
    return asset != nullptr ? GetOrCreateManagedWrapper(asset) : nullptr;
}

XelcorObject* AssetBundleRequest_get_allAssets(XelcorObject* self)
{
    const std::vector<Object*> assets = AssetRequestOf(self).GetAllAssets(&IsOfRequestedClass);
    // The array's element class is the one registered for class ID 0, whatever class was
    // requested; the filter affects the contents only.
    ScriptingClassPtr objectClass = GetMonoManager().GetScriptingClassForClassID(0);
    ScriptingArrayPtr array = ScriptingArrayNew(objectClass, sizeof(void*), assets.size());
    // A null asset keeps its slot: three results with a null in the middle give an array of length
    // 3 whose element 1 is null.
    for (size_t index = 0; index < assets.size(); ++index)
        ScriptingArraySetReference(array, int32_t(index), assets[index] != nullptr ? GetOrCreateManagedWrapper(assets[index]) : nullptr);
    return reinterpret_cast<XelcorObject*>(array);
}

const xelcor::InternalCallEntry kEngineAsyncOperationCalls[] = {ORVEX_ASYNC_OPERATION_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

const xelcor::InternalCallEntry* GetEngineAsyncOperationInternalCalls(size_t& count)
{
    count = std::size(kEngineAsyncOperationCalls);
    return kEngineAsyncOperationCalls;
}

// Ownership passes on entry, whether or not a handle comes back, so the caller must not release
// that reference again.
ScriptingObjectPtr CreateManagedAsyncOperation(AsyncOperation* operation, ScriptingClassPtr klass)
{
    if (operation == nullptr)
        return nullptr;
    ScriptingObjectPtr handle = ScriptingObjectNew(klass != nullptr ? klass : GetCoreScriptingClasses().asyncOperation);
    if (handle == nullptr)
    {
        // Without a handle no finalizer would ever give the reference back, so it is dropped here.
        operation->Release();
        return nullptr;
    }
    reinterpret_cast<ManagedAsyncOperationLayout*>(handle)->nativeOperation = operation;
    return handle;
}
