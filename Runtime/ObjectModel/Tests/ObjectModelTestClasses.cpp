#include "Runtime/ObjectModel/Tests/ObjectModelTestClasses.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(TestNamedAsset)
ORVEX_IMPLEMENT_OBJECT_CLASS(TestTimeManager)

int gFirstRunTimeInstanceIDs[2];
size_t gInitialInstanceIDMapBuckets;

std::vector<RecordedCall>& RecordedCalls()
{
    static std::vector<RecordedCall> calls;
    return calls;
}

void TestNamedAsset::CleanupBeforeDestroy()
{
    RecordedCalls().push_back({GetInstanceID(), kRecordedCleanupBeforeDestroy});
}

void TestNamedAsset::AfterLoad(int mode)
{
    RecordedCalls().push_back({GetInstanceID(), mode});
}

void TestTimeManager::AfterLoad(int mode)
{
    RecordedCalls().push_back({GetInstanceID(), mode});
}

void BindObjectModelTestClasses()
{
    RegisterNativeClass<TestNamedAsset>(nullptr, nullptr, nullptr);
    RegisterNativeClass<TestTimeManager>(nullptr, nullptr, nullptr);
}
