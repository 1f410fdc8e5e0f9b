/*
 * Tests path lookups through ResourceManager and name lookups through BuiltinResourceManager
 * against serialized files that the fixtures write themselves. Each fixture creates live objects,
 * writes them under known path IDs and deletes them, so what a lookup returns has to come from the
 * file by way of the persistent manager. The recorded classes push their names onto one shared
 * list in AfterLoad, which shows a test what was loaded and in which order. The base fixture's
 * SetUp has to run first, since it creates the persistent manager, and its TearDown last, since it
 * destroys it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/SceneGraph/Scenes/ResourceManager.h"
#include "Runtime/SceneGraph/Tests/SceneManagerTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
// Shared by the recorded classes and the tests, so it is cleared before a sequence is checked. The
// function-local static is built on first use, which keeps it independent of static initialisation
// order.
std::vector<std::string>& LoadedNames()
{
    static std::vector<std::string> names;
    return names;
}

// Assets that note their name when they are loaded, as plain assets and as scripts.
#define ORVEX_RECORDED_ASSET(ClassName, ClassIDValue)                                        \
    class ClassName : public NamedObject                                                     \
    {                                                                                        \
        ORVEX_DECLARE_OBJECT_CLASS(ClassName, NamedObject, ClassIDValue)                    \
    public:                                                                                  \
        ClassName(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}  \
        template <class TransferFunction>                                                    \
        void Transfer(TransferFunction& transfer)                                            \
        {                                                                                    \
            Super::Transfer(transfer);                                                       \
        }                                                                                    \
        void AfterLoad(int) override { LoadedNames().push_back(GetName()); }               \
    };                                                                                       \
    ORVEX_IMPLEMENT_OBJECT_CLASS(ClassName)

ORVEX_RECORDED_ASSET(RecordedShaderStandIn, 48)
ORVEX_RECORDED_ASSET(RecordedScriptStandIn, 115)
ORVEX_RECORDED_ASSET(RecordedFontStandIn, 128)

const bool gRecordedAssetsBound = [] {
    // The lambda runs during static initialisation, so these classes are bound before the global
    // test environment registers all classes in its SetUp.
    RegisterNativeClass<RecordedShaderStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<RecordedScriptStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<RecordedFontStandIn>(nullptr, nullptr, nullptr);
    return true;
}();

template <class T>
T* ProduceNamed(const char* name)
{
    T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->SetName(name);
    return object;
}

// The objects written to a file, each at a path ID of its own, then deleted.
class StoredObjects
{
public:
    // Holds the object until Write deletes it. The path ID follows from the position: with a first
    // path ID of 1, the third object added gets 3 + 1 - 1 = 3.
    int64_t Add(Object* object)
    {
        m_Objects.push_back(object);
        return int64_t(m_Objects.size()) + m_FirstPathID - 1;
    }
    PPtr<Object> Ref(size_t index) const { return PPtr<Object>(m_Objects[index]); }
    void Write(const std::string& path)
    {
        SerializedFileBuilder builder;
        // All IDs are mapped before any object is added, because an object may refer to one that
        // comes later: the resource table at path ID 1 points at the assets at 2 to 8.
        for (size_t i = 0; i < m_Objects.size(); ++i)
            builder.MapInstanceID(m_Objects[i]->GetInstanceID(), 0, int64_t(i) + m_FirstPathID);
        for (size_t i = 0; i < m_Objects.size(); ++i)
            builder.AddObject(int64_t(i) + m_FirstPathID, *m_Objects[i]);
        ASSERT_TRUE(builder.WriteFile(path));
        for (Object* object : m_Objects)
            DeleteObject(object);
        m_Objects.clear();
    }
    void SetFirstPathID(int64_t pathID) { m_FirstPathID = pathID; }

private:
    std::vector<Object*> m_Objects;
    int64_t m_FirstPathID = 1;
};

// A resource table stored with its assets in one file, read back through the persistent
// manager and installed in its manager slot.
class ResourceManagerTest : public SceneManagerTest
{
protected:
    // Positions in the order of the Add calls in SetUp; both have to change together, since Ref
    // indexes by them. The path ID is one higher, so kB is 2 and its object sits at path ID 3.
    enum Stored : size_t
    {
        kManager, kRoot, kB, kC, kScript1, kScript2, kStone, kUpper,
    };

    void SetUp() override
    {
        SceneManagerTest::SetUp();
        LoadedNames().clear();
        StoredObjects stored;
        auto* manager = static_cast<ResourceManager*>(
            Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        stored.Add(manager);
        stored.Add(ProduceNamed<RecordedShaderStandIn>("Root"));
        stored.Add(ProduceNamed<RecordedShaderStandIn>("B"));
        stored.Add(ProduceNamed<RecordedShaderStandIn>("C"));
        stored.Add(ProduceNamed<RecordedScriptStandIn>("S1"));
        stored.Add(ProduceNamed<RecordedScriptStandIn>("S2"));
        stored.Add(ProduceNamed<Texture2DStandIn>("Stone"));
        stored.Add(ProduceNamed<Texture2DStandIn>("Upper"));
        // Filled only after the Add calls, as Ref needs the objects in the list. The key "shared"
        // occurs twice, for assets of different classes, and the dependency rows are out of order,
        // with path IDs 4, 2 and 3.
        manager->m_Container = {
            {"textures/stone", stored.Ref(kStone)},
            {"Textures/Upper", stored.Ref(kUpper)},
            {"shared", stored.Ref(kC)},
            {"shared", stored.Ref(kStone)},
            {"deps", stored.Ref(kRoot)},
        };
        // Cycles: B and C refer back up the chain.
        manager->m_DependentAssets = {
            {stored.Ref(kC), {stored.Ref(kScript2), stored.Ref(kB)}},
            {stored.Ref(kRoot), {stored.Ref(kB), stored.Ref(kScript1)}},
            {stored.Ref(kB), {stored.Ref(kC), stored.Ref(kRoot)}},
        };
        stored.Write(PathOf("resources.assets"));

        // Dereferencing loads the table itself, which was added first and so has path ID 1. The
        // recorded assets it points at stay unloaded until a lookup asks for them.
        Object* loaded = PPtrDereference(GetPersistentManager().PathAndLocalIDToInstanceID("resources.assets", 1));
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->GetClassID(), ResourceManager::kClassID);
        SetManagerInContext(kResourceManager, loaded);
        LoadedNames().clear();
    }

    void TearDown() override
    {
        // The objects are collected, then the slot is emptied, then they are deleted, so the
        // manager context never points at a deleted table. Textures are left to the base TearDown,
        // which deletes them by class.
        std::vector<Object*> loaded;
        for (int classID : {RecordedShaderStandIn::kClassID, RecordedScriptStandIn::kClassID, RecordedFontStandIn::kClassID,
                            ResourceManager::kClassID})
            Object::FindObjectsOfType(classID, loaded, false);
        SetManagerInContext(kResourceManager, nullptr);
        for (Object* object : loaded)
            DeleteObject(object);
        SceneManagerTest::TearDown();
    }

    static std::string NameOf(Object* object) { return object != nullptr ? object->GetName() : "(null)"; }
};
}  // namespace

TEST_F(ResourceManagerTest, ReadingKeepsEqualKeysInStoredOrderAndSortsTheDependencies)
{
    ResourceManager* manager = GetResourceManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->m_Container.size(), 5u);
    // The key is stored as "shared", so the query is normalised too. Both entries come back, and C
    // is first because it was stored before Stone.
    ResourceManager::Range shared = manager->GetPathRange("SHARED");
    ASSERT_EQ(std::distance(shared.first, shared.second), 2);
    EXPECT_EQ(NameOf(shared.first->second), "C");
    ASSERT_EQ(manager->m_DependentAssets.size(), 3u);
    // Whatever order the rows were stored in, after reading they have to be in strictly rising
    // order of instance ID, which also rules out two rows for one object.
    for (size_t i = 1; i < manager->m_DependentAssets.size(); ++i)
        EXPECT_LT(manager->m_DependentAssets[i - 1].m_Object.GetInstanceID(),
                  manager->m_DependentAssets[i].m_Object.GetInstanceID());
}

// Backslashes and upper case are normalised on the way in; a key stored in upper case is never
// found. Among entries of one path the requested class picks.
TEST_F(ResourceManagerTest, PathsAreNormalisedAndTheRequestedClassPicksTheEntry)
{
    struct Case
    {
        const char* path;
        int classID;
        const char* found;
    };
    const Case kCases[] = {
        {"textures/stone", Texture2DStandIn::kClassID, "Stone"},
        {"Textures\\Stone", Texture2DStandIn::kClassID, "Stone"},
        {"TEXTURES\\STONE", Texture2DStandIn::kClassID, "Stone"},
        {"textures/stone.png", Texture2DStandIn::kClassID, "(null)"},
        {"Textures/Upper", Texture2DStandIn::kClassID, "(null)"},
        {"textures/upper", Texture2DStandIn::kClassID, "(null)"},
        {"shared", RecordedShaderStandIn::kClassID, "C"},
        {"shared", Texture2DStandIn::kClassID, "Stone"},
        {"shared", RecordedFontStandIn::kClassID, "(null)"},
        {"missing", Texture2DStandIn::kClassID, "(null)"},
    };
    LogCapture log;
    for (const Case& c : kCases)
        EXPECT_EQ(NameOf(LoadResourceOfClass(c.path, c.classID)), c.found) << c.path << " " << c.classID;
    EXPECT_EQ(log.Count(), 0u);
}

// Each pass visits an object once, so the cycles end; the scripts of the whole closure load
// before any other dependency, and the object itself was loaded by the lookup.
TEST_F(ResourceManagerTest, DependencyCyclesEndAndScriptsLoadFirst)
{
    EXPECT_EQ(NameOf(LoadResourceOfClass("deps", RecordedShaderStandIn::kClassID)), "Root");
    // The expected order fits two depth-first walks over Root to B and S1, B to C, and C to S2.
    // The script walk meets S2 through B and C before it meets S1, and the second walk loads B on
    // the way to C.
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Root", "S2", "S1", "B", "C"}));

    LoadedNames().clear();
    // Path ID 3 is B. Its closure leads through C and Root to the assets loaded above, so nothing
    // is loaded again.
    GetResourceManager()->PreloadDependencies(GetPersistentManager().PathAndLocalIDToInstanceID("resources.assets", 3));
    EXPECT_TRUE(LoadedNames().empty());
}

namespace
{
// A built-in resource file that holds the font, material and texture of "Arial.ttf" and, where
// the table expects the cube mesh, a texture.
class BuiltinResourceManagerTest : public SceneManagerTest
{
protected:
    void SetUp() override
    {
        SceneManagerTest::SetUp();
        StoredObjects stored;
        SerializedFileBuilder builder;
        struct Entry
        {
            Object* object;
            int64_t localFileID;
        };
        const Entry entries[] = {
            {ProduceNamed<RecordedFontStandIn>("Arial"), 10102},
            {ProduceNamed<Texture2DStandIn>("Font Texture"), 10103},
            {ProduceNamed<MaterialStandIn>("Font Material"), 10100},
            {ProduceNamed<Texture2DStandIn>("Not A Cube"), 10202},
        };
        for (const Entry& entry : entries)
            builder.AddObject(entry.localFileID, *entry.object);
        ASSERT_TRUE(builder.WriteFile(PathOf("default resources")));
        for (const Entry& entry : entries)
            DeleteObject(entry.object);
        // Sends the library path to the file in the test folder, so that GetResource reads these
        // four objects.
        GetPersistentManager().SetPathRemap("library/orvex default resources", PathOf("default resources"));
        m_Manager.InitializeResources();
    }

    void TearDown() override
    {
        // Runs while the persistent manager still exists. A test may have unloaded already, so a
        // second call has to cope with an empty table.
        m_Manager.UnloadAllResources();
        SceneManagerTest::TearDown();
    }

    BuiltinResourceManager m_Manager;
};
}  // namespace

TEST_F(BuiltinResourceManagerTest, TheTableIsSortedAndMapsRowsWithoutLoading)
{
    const std::vector<BuiltinResourceManager::Row>& rows = m_Manager.GetRows();
    // The specified rows, the sky and cube-map shaders of the lighting, the deferred paths'
    // shaders (the reflections' too) and the UI's default shader.
    ASSERT_EQ(rows.size(), 80u);
    for (size_t i = 1; i < rows.size(); ++i)
    {
        // Rows are ordered by name, then by class ID. A name may occur once per class, as
        // "Arial.ttf" does for font, texture and material, but the strict comparisons rule out an
        // equal pair.
        const int order = std::string(rows[i - 1].name).compare(rows[i].name);
        EXPECT_TRUE(order < 0 || (order == 0 && rows[i - 1].classID < rows[i].classID)) << rows[i].name;
    }
    // The file holds no object with ID 10001, yet the row has a non-zero instance ID: the ID comes
    // from path and local ID, and the object is not looked for until it is loaded. A class without
    // a row for the name gives 0.
    const int32_t soft = m_Manager.GetResourceInstanceID(Texture2DStandIn::kClassID, "Soft.psd");
    EXPECT_EQ(soft, GetPersistentManager().PathAndLocalIDToInstanceID("Library/orvex default resources", 10001));
    EXPECT_NE(soft, 0);
    EXPECT_EQ(Object::IDToPointer(soft), nullptr);
    EXPECT_EQ(m_Manager.GetResourceInstanceID(RecordedFontStandIn::kClassID, "Soft.psd"), 0);
}

TEST_F(BuiltinResourceManagerTest, ResourcesResolveByClassAndNameOrLogTheirError)
{
    struct Case
    {
        int classID;
        const char* name;
        const char* found;   // null: the error
    };
    const Case kCases[] = {
        {RecordedFontStandIn::kClassID, "Arial.ttf", "Arial"},
        {Texture2DStandIn::kClassID, "Arial.ttf", "Font Texture"},
        {MaterialStandIn::kClassID, "Arial.ttf", "Font Material"},
        {Texture2DStandIn::kClassID, "Soft.psd", nullptr},          // not in the file
        {43, "Cube.fbx", nullptr},                                   // in the file as another class
        {RecordedFontStandIn::kClassID, "Comic.ttf", nullptr},       // not in the table
    };
    for (const Case& c : kCases)
    {
        LogCapture log;
        // A row is not enough: the one for the cube leads to local ID 10202, where the file holds
        // a texture, so the class does not match and the result is null.
        Object* object = m_Manager.GetResource(c.classID, c.name);
        if (c.found != nullptr)
        {
            ASSERT_NE(object, nullptr) << c.name;
            EXPECT_STREQ(object->GetName(), c.found);
            EXPECT_EQ(log.Count(), 0u);
        }
        else
        {
            EXPECT_EQ(object, nullptr) << c.name;
            EXPECT_TRUE(log.Contains(std::string("The resource ") + c.name + " could not be loaded from the resource file!",
                                     kLogTypeError))
                << c.name;
        }
    }

    // The ID is fetched first, because the table is empty after unloading. The loop has loaded the
    // font, and IDToPointer finds only loaded objects, so null shows that unloading deleted it.
    const int32_t fontID = m_Manager.GetResourceInstanceID(RecordedFontStandIn::kClassID, "Arial.ttf");
    m_Manager.UnloadAllResources();
    EXPECT_EQ(Object::IDToPointer(fontID), nullptr);
    EXPECT_TRUE(m_Manager.GetRows().empty());
}
