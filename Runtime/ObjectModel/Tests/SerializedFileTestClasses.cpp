/*
 * Gives the stored test classes their transfer code, binds all ten to the object system, and
 * prepares and clears the surroundings of each test. A read fills an object through its Transfer,
 * which ends by calling the class's read hook if it has one and it is set. The AfterLoad overrides
 * append to one shared call list, which SetUp empties.
 */
#include "Runtime/ObjectModel/Tests/SerializedFileTestClasses.h"

#include <algorithm>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

template <class TransferFunction>
void StoredTestAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_Text, "m_Text");
    transfer.Transfer(m_Other, "m_Other");
    // Only reading instantiations contain this call, and it follows the last field, so the hook
    // sees the values just read.
    if constexpr (TransferFunction::IsReading())
    {
        if (s_OnRead != nullptr)
            s_OnRead(*this);
    }
}

// Neither SetUp nor TearDown touches this pointer, so a test that sets the hook must put it back
// to null.
void (*StoredTestAsset::s_OnRead)(StoredTestAsset& asset) = nullptr;

template <class TransferFunction>
void StoredTestRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_A, "m_A");
    transfer.Transfer(m_B, "m_B");
    transfer.Transfer(m_C, "m_C");
    // Reading this reference pulls in its target, by which time the three integers before it are
    // already filled.
    transfer.Transfer(m_Asset, "m_Asset");
    if constexpr (TransferFunction::IsReading())
    {
        if (s_OnRead != nullptr)
            s_OnRead(*this);
    }
}

void (*StoredTestRenderer::s_OnRead)(StoredTestRenderer& renderer) = nullptr;

template <class TransferFunction>
void StoredTestPreloadData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(m_Assets, "m_Assets");
}

std::vector<std::pair<int, int>>& StoredTestAfterLoadCalls()
{
    static std::vector<std::pair<int, int>> calls;
    return calls;
}

void StoredTestAsset::AfterLoad(int mode)
{
    StoredTestAfterLoadCalls().push_back({GetInstanceID(), kClassID});
}

void StoredTestRenderer::AfterLoad(int mode)
{
    StoredTestAfterLoadCalls().push_back({GetInstanceID(), kClassID});
}

// The Transfer templates of the first three classes are defined only in this source file, so
// whatever instantiates them has to stand here too.
ORVEX_IMPLEMENT_OBJECT_CLASS(StoredTestAsset)
ORVEX_IMPLEMENT_OBJECT_CLASS(StoredTestRenderer)
ORVEX_IMPLEMENT_OBJECT_CLASS(StoredTestPreloadData)
ORVEX_IMPLEMENT_OBJECT_CLASS(StoredTestPlayerSettings)
ORVEX_IMPLEMENT_OBJECT_CLASS(StoredTestInputManager)
ORVEX_IMPLEMENT_OBJECT_CLASS(StoredTestBuildSettings)
ORVEX_IMPLEMENT_OBJECT_CLASS(StoredTestGraphicsSettings)
ORVEX_IMPLEMENT_OBJECT_CLASS(StoredTestQualitySettings)
ORVEX_IMPLEMENT_OBJECT_CLASS(StoredTestRuntimeInitializeManager)
ORVEX_IMPLEMENT_OBJECT_CLASS(StoredTestAudioManager)

namespace
{
// Bound before the test environment registers the classes.
struct StoredTestClassBindings
{
    StoredTestClassBindings()
    {
        RegisterNativeClass<StoredTestAsset>(nullptr, nullptr, nullptr);
        RegisterNativeClass<StoredTestRenderer>(nullptr, nullptr, nullptr);
        RegisterNativeClass<StoredTestPreloadData>(nullptr, nullptr, nullptr);
        RegisterNativeClass<StoredTestPlayerSettings>(nullptr, nullptr, nullptr);
        RegisterNativeClass<StoredTestInputManager>(nullptr, nullptr, nullptr);
        RegisterNativeClass<StoredTestBuildSettings>(nullptr, nullptr, nullptr);
        RegisterNativeClass<StoredTestGraphicsSettings>(nullptr, nullptr, nullptr);
        RegisterNativeClass<StoredTestQualitySettings>(nullptr, nullptr, nullptr);
        RegisterNativeClass<StoredTestRuntimeInitializeManager>(nullptr, nullptr, nullptr);
        RegisterNativeClass<StoredTestAudioManager>(nullptr, nullptr, nullptr);
    }
};
// Its constructor runs during static initialization, which is what puts the bindings ahead of the
// registration.
StoredTestClassBindings gStoredTestClassBindings;
}  // namespace

void PersistentManagerTest::SetUp()
{
    CreatePersistentManager();
    SetCurrentDirectory(m_Folder.Path());
    StoredTestAfterLoadCalls().clear();
}

void PersistentManagerTest::TearDown()
{
    ResetCurrentDirectory();
    // Everything loaded from this test's files goes, so later tests start from an empty registry.
    std::vector<Object*> loaded;
    // These are the IDs of the ten stored test classes; a new class needs its ID here and a line
    // in StoredTestClassBindings.
    for (int classID : {49, 23, 150, 129, 13, 141, 30, 47, 300, 11})
        Object::FindObjectsOfType(classID, loaded, false);
    // IDs are kept instead of pointers, so an object the test already deleted is simply not found.
    for (int instanceID : m_Created)
    {
        if (Object* object = Object::IDToPointer(instanceID))
            loaded.push_back(object);
    }
    // An object from NewUnregistered can be listed twice, by its class and by its ID; without this
    // it would be deleted twice.
    std::sort(loaded.begin(), loaded.end());
    loaded.erase(std::unique(loaded.begin(), loaded.end()), loaded.end());
    for (Object* object : loaded)
        DeleteObject(object);
    DestroyPersistentManager();
}
