// What scripts pay for diagnostics and bundle requests, each against the native work it wraps.
// - A stack trace taken twelve managed frames deep, against a native walk of the same shadow
//   stack writing the same frame lines into a string. Target: within 1.5x.
// - The allAssets of a done request over a bundle of 2,000 assets, against the native request's
//   assets wrapped one by one into a new managed array. Target: within 1.2x.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Managed/EngineAPI/AsyncOperation.h"
#include "Managed/EngineAPI/StackTraceUtility.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ShadowStack.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/AssetBundleLoading/AssetBundleRequestOperation.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/EngineAsyncOperationInternalCalls.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/Mono/TextAsset.h"

namespace
{
constexpr int kCallDepth = 12;
constexpr int kBundleAssets = 2000;

// Twelve distinct engine methods, one per frame of the chain.
std::vector<const XelcorMethod*> ChainMethods()
{
    std::vector<const XelcorMethod*> methods;
    void* iterator = nullptr;
    auto* klass = reinterpret_cast<XelcorClass*>(GetMonoManager().GetScriptingClassForClassID(4));  // Transform
    while (methods.size() < size_t(kCallDepth))
    {
        XelcorMethod* method = xelcor_api_class_get_methods(klass, &iterator);
        if (method == nullptr)
            break;
        methods.push_back(method);
    }
    return methods;
}

// Runs `body` with `depth` method frames on the shadow stack, as a managed call chain has them.
template <class Body>
void InsideCallChain(const std::vector<const XelcorMethod*>& methods, size_t depth, const Body& body)
{
    if (depth == 0)
    {
        body();
        return;
    }
    xelcor::ShadowFrame frame(methods[depth - 1]);
    InsideCallChain(methods, depth - 1, body);
}

void BM_ManagedExtractStackTrace(benchmark::State& state)
{
    const std::vector<const XelcorMethod*> methods = ChainMethods();
    InsideCallChain(methods, methods.size(), [&] {
        const int32_t expected = OrvexEngine::StackTraceUtility::ExtractStackTrace()->get_Length();
        for (auto _ : state)
        {
            System::String* trace = OrvexEngine::StackTraceUtility::ExtractStackTrace();
            if (trace->get_Length() != expected)
                state.SkipWithError("a trace missed its frames");
            benchmark::DoNotOptimize(trace);
        }
        state.counters["frames"] = double(methods.size());
    });
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ManagedExtractStackTrace)->Iterations(100000);

void BM_NativeShadowStackLines(benchmark::State& state)
{
    const std::vector<const XelcorMethod*> methods = ChainMethods();
    InsideCallChain(methods, methods.size(), [&] {
        const size_t expected = xelcor::CurrentStackTrace().size();
        for (auto _ : state)
        {
            std::string trace = xelcor::CurrentStackTrace();
            if (trace.size() != expected)
                state.SkipWithError("a trace missed its frames");
            benchmark::DoNotOptimize(trace);
        }
        state.counters["frames"] = double(methods.size());
    });
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NativeShadowStackLines)->Iterations(100000);

// A bundle of text assets and a done request for all of them, kept for the whole run.
struct BundleRequestFixture
{
    BundleRequestFixture()
    {
        bundle = NewLabeled<AssetBundle>(kMemBaseObject, kMemBaseObject, kCreateObjectDefault);
        Object::AssignNewInstanceID(bundle);
        for (int i = 0; i < kBundleAssets; ++i)
        {
            Object* asset = Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
            assets.push_back(asset);
            AssetInfo info;
            info.asset = PPtr<Object>(asset->GetInstanceID());
            bundle->m_Container.emplace("asset" + std::to_string(i), info);
        }
        textAssetClass = GetMonoManager().GetScriptingClassForClassID(TextAsset::kClassID);
        operation = new AssetBundleRequestOperation(*bundle, "", textAssetClass, false);
        operation->SetStatus(kPreloadIntegrated);
        operation->Retain();  // the baseline's own reference
        request = reinterpret_cast<OrvexEngine::AssetBundleRequest*>(
            CreateManagedAsyncOperation(operation, GetCoreScriptingClasses().assetBundleRequest));
        keepRequest = ScriptingGCHandleNew(reinterpret_cast<ScriptingObjectPtr>(request));
    }
    ~BundleRequestFixture()
    {
        // The request lets go of its reference here, not in a finalizer that may never run.
        request->nativeOperation = nullptr;
        ScriptingGCHandleFree(keepRequest);
        operation->Release();
        operation->Release();
        for (Object* asset : assets)
            DeleteObject(asset);
        DeleteObject(bundle);
    }
    AssetBundle* bundle = nullptr;
    std::vector<Object*> assets;
    ScriptingClassPtr textAssetClass = nullptr;
    AssetBundleRequestOperation* operation = nullptr;
    OrvexEngine::AssetBundleRequest* request = nullptr;
    uint32_t keepRequest = 0;
};
std::unique_ptr<BundleRequestFixture> gBundle;
BundleRequestFixture& Bundle()
{
    if (gBundle == nullptr)
        gBundle = std::make_unique<BundleRequestFixture>();
    return *gBundle;
}

void BM_ManagedAllAssets(benchmark::State& state)
{
    OrvexEngine::AssetBundleRequest* request = Bundle().request;
    for (auto _ : state)
    {
        System::SZArray<OrvexEngine::Object*>* assets = request->get_allAssets();
        if (assets->Length() != kBundleAssets)
            state.SkipWithError("the request missed assets");
        benchmark::DoNotOptimize(assets);
    }
    state.SetItemsProcessed(state.iterations() * kBundleAssets);
}
BENCHMARK(BM_ManagedAllAssets);

bool IsTextAsset(Object& asset, const void* klass)
{
    ScriptingObjectPtr wrapper = GetOrCreateManagedWrapper(&asset);
    return wrapper != nullptr &&
           ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), static_cast<ScriptingClassPtr>(const_cast<void*>(klass)));
}

void BM_NativeAllAssetsIntoAManagedArray(benchmark::State& state)
{
    BundleRequestFixture& fixture = Bundle();
    ScriptingClassPtr objectClass = GetMonoManager().GetScriptingClassForClassID(0);
    for (auto _ : state)
    {
        const std::vector<Object*> assets = fixture.operation->GetAllAssets(&IsTextAsset);
        ScriptingArrayPtr array = ScriptingArrayNew(objectClass, sizeof(void*), assets.size());
        for (size_t i = 0; i < assets.size(); ++i)
            ScriptingArraySetReference(array, int32_t(i), GetOrCreateManagedWrapper(assets[i]));
        if (assets.size() != size_t(kBundleAssets))
            state.SkipWithError("the request missed assets");
        benchmark::DoNotOptimize(array);
    }
    state.SetItemsProcessed(state.iterations() * kBundleAssets);
}
BENCHMARK(BM_NativeAllAssetsIntoAManagedArray);
}

int main(int argc, char** argv)
{
    StartStandaloneScripting("ManagedDiagnosticsBenchmark", "ManagedDiagnosticsBench.dll", {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gBundle.reset();
    StopScriptingRuntime();
    RuntimeCleanup();
    return 0;
}
