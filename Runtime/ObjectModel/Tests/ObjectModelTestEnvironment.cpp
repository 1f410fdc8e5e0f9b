// Starts the object model the way engine initialisation does, once for the whole test binary.
#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"

#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/InstanceIDMap.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Tests/ObjectModelTestClasses.h"

namespace
{
// The runtime start-up of this test binary creates the file system as the player's does.
struct ObjectModelTestFileSystemHooks
{
    ObjectModelTestFileSystemHooks() { InstallRuntimeFileSystemHooks(); }
};
// Constructed during static initialisation, so the hooks are in place before SetUp runs.
ObjectModelTestFileSystemHooks gObjectModelTestFileSystemHooks;

class ObjectModelTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        BindObjectModelTestClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        InstallObjectModelTestServices();

        // Must be read before the first Produce call below, or the count would no longer describe
        // an untouched registry.
        gInitialInstanceIDMapBuckets = GetInstanceIDMap() ? GetInstanceIDMap()->bucket_count() : 0;
        for (int& instanceID : gFirstRunTimeInstanceIDs)
        {
            Object* object = Object::Produce(TestNamedAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
            // The ID is read before the object is deleted. The second object is made after the
            // first is gone, so the pair also shows that a freed ID is not handed out again.
            instanceID = object ? object->GetInstanceID() : 0;
            DeleteObject(object);
        }
        // The two deletions above left cleanup records.
        RecordedCalls().clear();
    }

    void TearDown() override { Object::CleanupAllClasses(); }
};

// GoogleTest takes ownership of the environment and deletes it itself.
testing::Environment* const gObjectModelTestEnvironment =
    testing::AddGlobalTestEnvironment(new ObjectModelTestEnvironment);
}
