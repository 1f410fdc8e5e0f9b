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

// The materials subsystem scans its materials (shader and textures) through this; without it a
// material is scanned through its stored references like any other object.
using MaterialCollectorScan = void (*)(Object& material, GenericSlowGarbageCollector& markingContext);
void SetMaterialCollectorScan(MaterialCollectorScan scan);
