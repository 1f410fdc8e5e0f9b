#pragma once

// The start-up that tests of persistent objects share: the process file system, the object
// model's classes and the persistent manager, made once per test binary as engine start-up
// makes them. A binary registers it in one of its files:
//
//     RuntimeFileSystemHooksBeforeMain gFileSystemHooks;
//     testing::Environment* const gEnvironment =
//         testing::AddGlobalTestEnvironment(new PersistentObjectsTestEnvironment);

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PersistentManager.h"

// Runtime start-up (before main) then creates the file system as the player's does.
struct RuntimeFileSystemHooksBeforeMain
{
    RuntimeFileSystemHooksBeforeMain() { InstallRuntimeFileSystemHooks(); }
};

class PersistentObjectsTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreatePersistentManager();
    }
    void TearDown() override
    {
        DestroyPersistentManager();
        Object::CleanupAllClasses();
    }
};
