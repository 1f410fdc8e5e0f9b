#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/ImmediatePtr.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

// Persistent stand-ins for classes of later subsystems, bound to their class IDs in this test
// binary, with fields of every kind the readers handle.

// "TextAsset": an asset (an early after-load group).
class StoredTestAsset : public Object
{
    ORVEX_DECLARE_OBJECT_CLASS(StoredTestAsset, Object, 49)
public:
    StoredTestAsset(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void AfterLoad(int mode) override;

    int32_t m_Value = 0;
    std::string m_Text;
    PPtr<Object> m_Other;

    // Called from inside every read of this class, when set.
    static void (*s_OnRead)(StoredTestAsset& asset);
};

// "MeshRenderer": a component (a later after-load group): three int32 and a reference resolved
// while reading, which pulls its target into the same load.
class StoredTestRenderer : public Object
{
    ORVEX_DECLARE_OBJECT_CLASS(StoredTestRenderer, Object, 23)
public:
    StoredTestRenderer(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void AfterLoad(int mode) override;

    int32_t m_A = 0;
    int32_t m_B = 0;
    int32_t m_C = 0;
    ImmediatePtr<Object> m_Asset;

    // Called from inside every read of this class, when set.
    static void (*s_OnRead)(StoredTestRenderer& renderer);
};

// "PreloadData".
class StoredTestPreloadData : public Object
{
    ORVEX_DECLARE_OBJECT_CLASS(StoredTestPreloadData, Object, 150)
public:
    StoredTestPreloadData(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    std::string m_Name;
    std::vector<PPtr<Object>> m_Assets;
};

#define STORED_TEST_GLOBAL_MANAGER(ClassName, ClassIDValue)                                         \
    class ClassName : public GlobalGameManager                                                      \
    {                                                                                               \
        ORVEX_DECLARE_OBJECT_CLASS(ClassName, GlobalGameManager, ClassIDValue)                     \
    public:                                                                                         \
        ClassName(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}   \
        template <class TransferFunction>                                                           \
        void Transfer(TransferFunction& transfer)                                                   \
        {                                                                                           \
            Super::Transfer(transfer);                                                              \
        }                                                                                           \
    };

STORED_TEST_GLOBAL_MANAGER(StoredTestPlayerSettings, 129)
STORED_TEST_GLOBAL_MANAGER(StoredTestInputManager, 13)
STORED_TEST_GLOBAL_MANAGER(StoredTestBuildSettings, 141)
STORED_TEST_GLOBAL_MANAGER(StoredTestGraphicsSettings, 30)
STORED_TEST_GLOBAL_MANAGER(StoredTestQualitySettings, 47)
STORED_TEST_GLOBAL_MANAGER(StoredTestRuntimeInitializeManager, 300)
STORED_TEST_GLOBAL_MANAGER(StoredTestAudioManager, 11)

// (instance ID, class ID) of every after-load call of the stored stand-ins, in call order.
std::vector<std::pair<int, int>>& StoredTestAfterLoadCalls();

// A fresh persistent manager (and read manager) for each test; files go to a temporary folder
// that is the current directory, as the data folder is for the player.
class PersistentManagerTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::string PathOf(const std::string& name) const { return m_Folder.Child(name); }
    // Objects the test created or loaded are deleted in TearDown.
    template <class T>
    T* NewUnregistered()
    {
        Object* object = Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        m_Created.push_back(object->GetInstanceID());
        return static_cast<T*>(object);
    }
    void DeleteLater(int instanceID) { m_Created.push_back(instanceID); }

    TemporaryFolder m_Folder;
    std::vector<int> m_Created;
};
