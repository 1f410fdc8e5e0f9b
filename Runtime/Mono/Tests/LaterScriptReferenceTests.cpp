/*
 * A scene file and a second file are built, written to a temporary folder and loaded through the
 * persistent manager, to check how script references resolve when their targets are read later.
 * The Stored structs describe what is written, and the managed classes with the same field names
 * receive it. References in a file are plain numbers that the file's own map turns into a file
 * index and path ID. The fixture's Load writes both files, reads the scene and integrates its
 * objects, after which the test compares each managed field with the wrapper of the expected
 * native object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Managed/EngineAPI/Transform.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/Mono/Tests/MonoBehaviourTestSupport.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "Tools/DataBuilder/StoredSceneObjects.h"
#include "Platform/Xelcor/Runtime.h"

// A scene file whose first script component refers to objects stored after it in the same file
// (the transform of its game object, a second script component and a list of both), to an object
// of a file not loaded yet and to an object no file has. A read in progress loads nothing, so
// these resolve once the file's objects are all read.
namespace LaterReferenceFixture
{
// The mark shows that the peer was filled with its own data, not merely created as a target for
// the reference.
struct Peer : OrvexEngine::MonoBehaviour
{
    int32_t mark;
    XELCOR_MANAGED_CLASS();
};

struct ReferenceHolder : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Transform* transformTarget;
    Peer* peer;
    OrvexEngine::Object* missing;
    OrvexEngine::Object* elsewhere;
    System::SZArray<OrvexEngine::Object*>* targets;
    XELCOR_MANAGED_CLASS();
};
}  // namespace LaterReferenceFixture

XELCOR_DEFINE_CLASS(LaterReferenceFixture::Peer, kFixtureImage, "LaterReferenceFixture", "Peer", OrvexEngine::MonoBehaviour)
{
    c.Field<&LaterReferenceFixture::Peer::mark>("mark");
}

XELCOR_DEFINE_CLASS(LaterReferenceFixture::ReferenceHolder, kFixtureImage, "LaterReferenceFixture", "ReferenceHolder", OrvexEngine::MonoBehaviour)
{
    // These names must equal the ones StoredHolder::Transfer writes, since they are what ties a
    // stored value to its managed field.
    c.Field<&LaterReferenceFixture::ReferenceHolder::transformTarget>("transformTarget");
    c.Field<&LaterReferenceFixture::ReferenceHolder::peer>("peer");
    c.Field<&LaterReferenceFixture::ReferenceHolder::missing>("missing");
    c.Field<&LaterReferenceFixture::ReferenceHolder::elsewhere>("elsewhere");
    c.Field<&LaterReferenceFixture::ReferenceHolder::targets>("targets");
}

namespace
{
using namespace LaterReferenceFixture;

constexpr int64_t kHolderScriptPath = 1;
constexpr int64_t kPeerScriptPath = 2;
constexpr int64_t kHolderPath = 3;  // read first: everything it refers to comes later
constexpr int64_t kGameObjectPath = 4;
constexpr int64_t kTransformPath = 5;
constexpr int64_t kPeerPath = 6;
constexpr int64_t kMissingPath = 40;  // mapped, but no object of the file has it
// A game object of another file, not loaded when the scene is.
constexpr const char* kOtherFile = "other.asset";
constexpr int64_t kOtherGameObjectPath = 1;
constexpr int64_t kOtherTransformPath = 2;
// Lies 100000 above kReferenceBase, so with these small path IDs the two number ranges cannot
// meet.
constexpr int kOtherFileReferenceBase = 4100000;

constexpr int kReferenceBase = 4000000;
// Gives the number by which the scene file refers to one of its own objects: path 5 becomes
// 4000005. MapInstanceID must know that number for the reference to lead back to the path.
int ReferenceTo(int64_t pathID)
{
    return kReferenceBase + int(pathID);
}

struct StoredPeerClass
{
    static const char* GetPPtrTypeString() { return "PPtr<$Peer>"; }
};
struct StoredObjectClass
{
    static const char* GetPPtrTypeString() { return "PPtr<$Object>"; }
};

// The order of the Transfer calls is the order in the file: the common behaviour part first, then
// the script's own fields.
struct StoredHolder
{
    StoredMonoBehaviour behaviour;
    PPtr<StoredTransformClass> transformTarget;
    PPtr<StoredPeerClass> peer;
    PPtr<StoredObjectClass> missing;
    PPtr<StoredObjectClass> elsewhere;
    std::vector<PPtr<StoredObjectClass>> targets;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        behaviour.Transfer(transfer);
        transfer.Transfer(transformTarget, "transformTarget");
        transfer.Transfer(peer, "peer");
        transfer.Transfer(missing, "missing");
        transfer.Transfer(elsewhere, "elsewhere");
        transfer.Transfer(targets, "targets");
    }
};

struct StoredPeer
{
    StoredMonoBehaviour behaviour;
    int32_t mark = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        behaviour.Transfer(transfer);
        transfer.Transfer(mark, "mark");
    }
};

// The fixture's two scripts differ only in class name, which serves as asset name too. Namespace
// and assembly must match the class definitions above for the script to find its class.
void AddScript(SerializedFileBuilder& level, int64_t pathID, const char* className)
{
    StoredMonoScript script;
    script.m_Name = className;
    script.m_ClassName = className;
    script.m_Namespace = "LaterReferenceFixture";
    script.m_AssemblyName = kFixtureImage;
    level.AddValue(pathID, 115, script, "MonoScript");
}

void AddLaterReferenceScene(SerializedFileBuilder& level)
{
    // File index 0 means this file. The missing path is mapped as well, so its reference leads to
    // a valid ID that simply has no object behind it.
    for (int64_t path : {kHolderScriptPath, kPeerScriptPath, kHolderPath, kGameObjectPath, kTransformPath, kPeerPath, kMissingPath})
        level.MapInstanceID(ReferenceTo(path), 0, path);
    // The index comes from the external reference just added, so this number leads to path 1 of
    // the other file instead of path 1 of the scene.
    level.MapInstanceID(kOtherFileReferenceBase, level.AddExternalReference(kOtherFile), kOtherGameObjectPath);
    AddScript(level, kHolderScriptPath, "ReferenceHolder");
    AddScript(level, kPeerScriptPath, "Peer");

    StoredHolder holder;
    holder.behaviour.m_GameObject = PPtr<GameObject>(ReferenceTo(kGameObjectPath));
    holder.behaviour.m_Script = PPtr<StoredMonoScriptClass>(ReferenceTo(kHolderScriptPath));
    holder.transformTarget = PPtr<StoredTransformClass>(ReferenceTo(kTransformPath));
    holder.peer = PPtr<StoredPeerClass>(ReferenceTo(kPeerPath));
    holder.missing = PPtr<StoredObjectClass>(ReferenceTo(kMissingPath));
    holder.elsewhere = PPtr<StoredObjectClass>(kOtherFileReferenceBase);
    holder.targets = {PPtr<StoredObjectClass>(ReferenceTo(kPeerPath)), PPtr<StoredObjectClass>(ReferenceTo(kTransformPath)),
                      PPtr<StoredObjectClass>(ReferenceTo(kMissingPath))};
    // Both script components have type 114 but different fields; the last argument sets them
    // apart, -1 here and -2 for the peer.
    level.AddValue(kHolderPath, 114, holder, "MonoBehaviour", -1);

    StoredGameObject gameObject;
    gameObject.m_Name = "Holder";
    // Each entry pairs a type ID with a reference. The components refer back through m_GameObject,
    // so both directions have to name the same paths.
    gameObject.m_Component = {{4, PPtr<Component>(ReferenceTo(kTransformPath))},
                              {114, PPtr<Component>(ReferenceTo(kHolderPath))},
                              {114, PPtr<Component>(ReferenceTo(kPeerPath))}};
    level.AddValue(kGameObjectPath, 1, gameObject, "GameObject");

    StoredTransform transform;
    transform.m_GameObject = PPtr<GameObject>(ReferenceTo(kGameObjectPath));
    level.AddValue(kTransformPath, 4, transform, "Transform");

    StoredPeer peer;
    peer.behaviour.m_GameObject = PPtr<GameObject>(ReferenceTo(kGameObjectPath));
    peer.behaviour.m_Script = PPtr<StoredMonoScriptClass>(ReferenceTo(kPeerScriptPath));
    // Differs from the default of 0, so reading 7 back proves that the stored value arrived.
    peer.mark = 7;
    level.AddValue(kPeerPath, 114, peer, "MonoBehaviour", -2);
}

void AddOtherFileObjects(SerializedFileBuilder& other)
{
    // Each file has its own map. Here path 1 is number 4100001, while the scene calls the same
    // object 4100000; both lead to the same file and path.
    for (int64_t path : {kOtherGameObjectPath, kOtherTransformPath})
        other.MapInstanceID(kOtherFileReferenceBase + int(path), 0, path);
    StoredGameObject gameObject;
    gameObject.m_Name = "Elsewhere";
    gameObject.m_Component = {{4, PPtr<Component>(kOtherFileReferenceBase + int(kOtherTransformPath))}};
    other.AddValue(kOtherGameObjectPath, 1, gameObject, "GameObject");
    StoredTransform transform;
    transform.m_GameObject = PPtr<GameObject>(kOtherFileReferenceBase + int(kOtherGameObjectPath));
    other.AddValue(kOtherTransformPath, 4, transform, "Transform");
}

// Serialized files are opened through the file system, which the runtime start-up of this test
// binary creates.
struct LaterReferenceFileSystemHooks
{
    LaterReferenceFileSystemHooks() { InstallRuntimeFileSystemHooks(); }
};
// A global, so its constructor installs the hooks during static initialisation, before the test
// binary's start-up code runs.
LaterReferenceFileSystemHooks gLaterReferenceFileSystemHooks;

class LaterScriptReferenceTest : public MonoBehaviourTest
{
protected:
    static void SetUpTestSuite()
    {
        MonoBehaviourTest::SetUpTestSuite();
        xelcor::RegisterAssembly(kFixtureImage, {&Peer::Class, &ReferenceHolder::Class});
        // The tables are rebuilt after the assembly is registered, so that they take in the two
        // new classes.
        GetMonoManager().RebuildClassIDTables();
    }
    void SetUp() override
    {
        MonoBehaviourTest::SetUp();
        CreatePersistentManager();
        // The files are loaded by bare name, so the current directory has to be the folder they
        // are written to.
        SetCurrentDirectory(m_Folder.Path());
    }
    void TearDown() override
    {
        // Instance IDs are looked up through the persistent manager, so it must outlive these
        // loops. The null checks let the clean-up run even when loading failed and nothing exists
        // under an ID.
        for (int gameObjectID : {InstanceIDOf(kGameObjectPath), GetPersistentManager().PathAndLocalIDToInstanceID(kOtherFile, kOtherGameObjectPath)})
            if (Object* gameObject = Object::IDToPointer(gameObjectID))
                DestroyObjectImmediate(gameObject, true);
        // Scripts are deleted after the game objects whose components use them.
        for (int64_t script : {kHolderScriptPath, kPeerScriptPath})
            if (Object* asset = Object::IDToPointer(InstanceIDOf(script)))
                DeleteObject(asset);
        DestroyPersistentManager();
        MonoBehaviourTest::TearDown();
    }

    // Answers for the scene file only; objects of the other file are looked up with kOtherFile.
    int InstanceIDOf(int64_t pathID) { return GetPersistentManager().PathAndLocalIDToInstanceID(m_Path, pathID); }
    ScriptingObjectPtr WrapperOf(int64_t pathID) { return GetOrCreateManagedWrapper(Object::IDToPointer(InstanceIDOf(pathID))); }

    // The holder's managed object, read from the scene file as the player reads a scene.
    ReferenceHolder* Load()
    {
        // Both files must be on disk before loading starts, because the scene's reference pulls in
        // the second one.
        SerializedFileBuilder builder;
        AddLaterReferenceScene(builder);
        EXPECT_TRUE(builder.WriteFile(m_Folder.Child(m_Path)));
        SerializedFileBuilder other;
        AddOtherFileObjects(other);
        EXPECT_TRUE(other.WriteFile(m_Folder.Child(kOtherFile)));
        PersistentManager& manager = GetPersistentManager();
        LogCapture log;
        // False is the expected result here. Objects are looked up only after the integration step
        // that follows.
        EXPECT_FALSE(manager.LoadFileCompletelyThreaded(m_Path, nullptr, nullptr, -1, false, nullptr));
        manager.IntegrateAllThreadedObjects();
        // The reference to the missing object must resolve to null silently; a warning about it
        // would fail here.
        EXPECT_EQ(log.Count(), 0u) << log.ConsoleText();
        // The cast gives null both for an absent object and for one of another type. ASSERT cannot
        // be used in a function that returns a value, so null is passed on and the test asserts on
        // it.
        auto* holder = dynamic_cast<MonoBehaviour*>(Object::IDToPointer(InstanceIDOf(kHolderPath)));
        EXPECT_NE(holder, nullptr);
        return holder != nullptr ? reinterpret_cast<ReferenceHolder*>(holder->GetInstance()) : nullptr;
    }

    TemporaryFolder m_Folder;
    std::string m_Path = "later.asset";
};

TEST_F(LaterScriptReferenceTest, ReferencesToObjectsStoredLaterResolveOnceTheFileIsRead)
{
    ReferenceHolder* holder = Load();
    ASSERT_NE(holder, nullptr);
    // The wrappers are checked for null first; otherwise an unresolved field and a missing object
    // would compare equal as two nulls.
    ASSERT_NE(WrapperOf(kTransformPath), nullptr);
    ASSERT_NE(WrapperOf(kPeerPath), nullptr);
    EXPECT_EQ(reinterpret_cast<ScriptingObjectPtr>(holder->transformTarget), WrapperOf(kTransformPath));
    EXPECT_EQ(reinterpret_cast<ScriptingObjectPtr>(holder->peer), WrapperOf(kPeerPath));
    ASSERT_NE(holder->peer, nullptr);
    EXPECT_EQ(holder->peer->mark, 7) << "the peer's own fields were read";
    EXPECT_EQ(holder->missing, nullptr);
    Object* elsewhere = Object::IDToPointer(GetPersistentManager().PathAndLocalIDToInstanceID(kOtherFile, kOtherGameObjectPath));
    ASSERT_NE(elsewhere, nullptr) << "the other file's object was loaded for the reference";
    EXPECT_EQ(reinterpret_cast<ScriptingObjectPtr>(holder->elsewhere), GetOrCreateManagedWrapper(elsewhere));
    ASSERT_NE(holder->targets, nullptr);
    // An unresolved entry keeps its place: three references give three elements, with null at
    // index 2.
    ASSERT_EQ(holder->targets->get_Length(), 3);
    EXPECT_EQ(reinterpret_cast<ScriptingObjectPtr>(holder->targets->Get(0)), WrapperOf(kPeerPath));
    EXPECT_EQ(reinterpret_cast<ScriptingObjectPtr>(holder->targets->Get(1)), WrapperOf(kTransformPath));
    EXPECT_EQ(holder->targets->Get(2), nullptr);
}

}  // namespace
