#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"

class Object;
struct UnusedAssetCollection;

// The marking context handed to every scan: each reference it is given is marked and kept.
class GenericSlowGarbageCollector : public GenerateIDFunctor
{
public:
    explicit GenericSlowGarbageCollector(UnusedAssetCollection& collection) : m_Collection(collection) {}
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t metaFlags) override;
    UnusedAssetCollection& GetCollection() { return m_Collection; }

private:
    UnusedAssetCollection& m_Collection;
};

// Destroys every loaded asset that nothing alive refers to; prints a summary with timings.
// Main thread only.
void GarbageCollectSharedAssets(bool includeManagedHeap);

// Marks the object of `instanceID` as reachable (ignored when it is no candidate).
void MarkInstanceID(int32_t instanceID, GenericSlowGarbageCollector& markingContext);

// The managed runtime's share of a collection. The scripting bridge installs it; without it the
// managed heap adds no roots and script objects are unloaded without notice.
struct ManagedHeapCollector
{
    // Starts the liveness scan for at most `maximumCount` engine objects, each one reached
    // marked through the context; false when no scan can run (nothing else is called then).
    bool (*begin)(GenericSlowGarbageCollector& markingContext, int32_t maximumCount);
    // A script component or script object: marks its script and walks from its managed instance.
    void (*markScriptObject)(Object& scriptObject, GenericSlowGarbageCollector& markingContext);
    void (*walkStatics)();
    void (*end)();
    // A script object about to be unloaded hears it first.
    void (*willUnloadScriptObject)(Object& scriptObject);
};
void SetManagedHeapCollector(const ManagedHeapCollector* collector);

// The materials subsystem scans its materials (shader and textures) through this; without it a
// material is scanned through its stored references like any other object.
using MaterialCollectorScan = void (*)(Object& material, GenericSlowGarbageCollector& markingContext);
void SetMaterialCollectorScan(MaterialCollectorScan scan);
