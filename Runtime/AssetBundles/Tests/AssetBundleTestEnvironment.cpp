// Starts the object model and the persistent manager once for this test binary.
#include "Runtime/AssetBundles/Tests/PersistentObjectsTestEnvironment.h"

namespace
{
RuntimeFileSystemHooksBeforeMain gFileSystemHooks;
testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new PersistentObjectsTestEnvironment);
}
