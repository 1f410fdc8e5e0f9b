#pragma once

#include <vector>

#include "Runtime/ObjectModel/Object.h"

// Stand-ins for classes of later subsystems, bound to their real class IDs for this test binary.
class TestNamedAsset : public Object
{
    ORVEX_DECLARE_OBJECT_CLASS(TestNamedAsset, Object, 28)   // registered as "Texture2D"
public:
    TestNamedAsset(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
};

class TestTimeManager : public Object
{
    ORVEX_DECLARE_OBJECT_CLASS(TestTimeManager, Object, 5)   // registered as "TimeManager"
public:
    TestTimeManager(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
    void AfterLoad(int mode) override;
};

// Order of calls the fakes saw, as (instance ID, what) pairs.
struct RecordedCall
{
    int instanceID;
    int what;
    bool operator==(const RecordedCall& other) const { return instanceID == other.instanceID && what == other.what; }
};
std::vector<RecordedCall>& RecordedCalls();
constexpr int kRecordedCleanupBeforeDestroy = 1000;

void BindObjectModelTestClasses();

// Instance IDs of the first two objects created in this process, recorded before any test ran.
extern int gFirstRunTimeInstanceIDs[2];
// Bucket count of the object registry before any object was created.
extern size_t gInitialInstanceIDMapBuckets;
