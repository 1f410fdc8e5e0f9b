/*
 * Tests how the persistent manager names files, hands out instance IDs, loads and sweeps streams,
 * lists a file's objects and admits external references. Tests that need a file write one into the
 * fixture's temporary folder and reach it by relative name, because that folder is the current
 * directory while they run. Dereferencing an instance ID made from a path and a path ID loads the
 * object; deleting it then changes what the file offers. The two remapper tests use no files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/ObjectModel/InstanceIDRemapper.h"
#include "Runtime/ObjectModel/Tests/SerializedFileTestClasses.h"

namespace
{
using PersistentManagerFilesTest = PersistentManagerTest;

// Writes assets with path IDs 1 to objectCount, each storing its path ID as m_Value; externals
// become the file's references in the given order. It returns void because ASSERT_TRUE leaves with
// a plain return, so a failed write ends this helper but not the calling test.
void WriteAssetFile(const std::string& path, int objectCount, const std::vector<std::string>& externals = {})
{
    SerializedFileBuilder builder;
    for (const std::string& external : externals)
        builder.AddExternalReference(external);
    std::vector<Object*> objects;
    for (int i = 1; i <= objectCount; ++i)
    {
        Object* object = Object::Produce(StoredTestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        static_cast<StoredTestAsset*>(object)->m_Value = i;
        builder.AddObject(i, *object);
        objects.push_back(object);
    }
    ASSERT_TRUE(builder.WriteFile(path));
    for (Object* object : objects)
        DeleteObject(object);
}
}  // namespace

TEST_F(PersistentManagerFilesTest, PathsAreKeyedIgnoringLetterCaseAndKeepTheirFirstSpelling)
{
    PersistentManager& manager = GetPersistentManager();
    int index = manager.InsertPathName("Assets/Level.Asset", true);
    EXPECT_EQ(index, manager.InsertPathName("assets/level.asset", true));
    EXPECT_EQ(index, manager.InsertPathName("ASSETS/LEVEL.ASSET", false));
    EXPECT_EQ("Assets/Level.Asset", manager.GetPathName(index));
    EXPECT_EQ(-1, manager.InsertPathName("other", false));
    // The failed look-up above, made with false, took no index: the next new name gets the one
    // right after the first.
    EXPECT_EQ(index + 1, manager.InsertPathName("other", true));
}

TEST(InstanceIDRemapperTest, PreallocatedRangesMapByArithmetic)
{
    InstanceIDRemapper remapper;
    // An ID in the range is its start plus twice the path ID, so path ID 7 of file 3 gives 10002 +
    // 2 * 7 = 10016, and the way back halves the distance from the start.
    remapper.SetPreallocatedRange(10002, 10002 + 2 * 100, 3);
    EXPECT_EQ(10016, remapper.SerializedObjectIdentifierToInstanceID({3, 7}));
    SerializedObjectIdentifier identifier;
    ASSERT_TRUE(remapper.InstanceIDToSerializedObjectIdentifier(10016, identifier));
    EXPECT_EQ(3, identifier.serializedFileIndex);
    EXPECT_EQ(7, identifier.localIdentifierInFile);
    // No map entry was made: other files still count up from the highest ID.
    EXPECT_EQ(2, remapper.SerializedObjectIdentifierToInstanceID({4, 1}));
    remapper.ClearPreallocatedRange();
    // With the range gone nothing answers for 10016, and the failed look-up resets the file index
    // to -1 instead of leaving the 3 from before.
    EXPECT_FALSE(remapper.InstanceIDToSerializedObjectIdentifier(10016, identifier));
    EXPECT_EQ(-1, identifier.serializedFileIndex);
    EXPECT_EQ(0, remapper.SerializedObjectIdentifierToInstanceID({-1, 5}));

    std::vector<int32_t> removed;
    // IDs go up in steps of two: {4, 1} had 2, so these get 4 and 6. Removing file 4 reports 2 and
    // 4 and leaves file 5's 6 in place.
    remapper.SerializedObjectIdentifierToInstanceID({4, 2});
    remapper.SerializedObjectIdentifierToInstanceID({5, 1});
    remapper.RemoveFile(4, &removed);
    EXPECT_EQ((std::vector<int32_t>{2, 4}), removed);
    EXPECT_FALSE(remapper.InstanceIDToSerializedObjectIdentifier(2, identifier));
    EXPECT_TRUE(remapper.InstanceIDToSerializedObjectIdentifier(6, identifier));
}

// A reference naming an identifier the range does not hold (a damaged or hand-edited file)
// must not compute the ID of another load's object, nor one below the range.
TEST(InstanceIDRemapperTest, IdentifiersOutsideThePreallocatedRangeGetMappingsOfTheirOwn)
{
    InstanceIDRemapper remapper;
    // Without this the count would start from zero, as in the test above, and the strays would get
    // IDs below the range instead of above 10202.
    remapper.SetHighestInstanceID(10002 + 2 * 100);
    remapper.SetPreallocatedRange(10002, 10002 + 2 * 100, 3);
    EXPECT_EQ(10002, remapper.SerializedObjectIdentifierToInstanceID({3, 0}));
    EXPECT_EQ(10202, remapper.SerializedObjectIdentifierToInstanceID({3, 100}));
    // Each stray would break the plain arithmetic in its own way: 101 would give 10204, just past
    // the range, and -1 would give 10000, just below it. Twice 1 << 31 is 2^32, which cut to 32
    // bits is 0 and would land on 10002, the ID of path ID 0; twice INT64_MAX does not even fit 64
    // bits.
    for (int64_t stray : {int64_t(101), int64_t(-1), int64_t(1) << 31, INT64_MAX})
    {
        const int32_t instanceID = remapper.SerializedObjectIdentifierToInstanceID({3, stray});
        EXPECT_GT(instanceID, 10202) << stray;
        SerializedObjectIdentifier identifier;
        ASSERT_TRUE(remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier)) << stray;
        EXPECT_EQ(3, identifier.serializedFileIndex);
        EXPECT_EQ(stray, identifier.localIdentifierInFile);
        EXPECT_EQ(instanceID, remapper.SerializedObjectIdentifierToInstanceID({3, stray}));
    }
}

TEST_F(PersistentManagerFilesTest, MinimumInstanceIDsStartPersistentIDsAbove10000)
{
    PersistentManager& manager = GetPersistentManager();
    EXPECT_EQ(2, manager.PathAndLocalIDToInstanceID("a", 1));
    manager.SetMinimumInstanceIDs();
    EXPECT_EQ(10002, manager.PathAndLocalIDToInstanceID("a", 2));
    // The raised minimum affects new mappings only: the pair mapped before it keeps 2, here asked
    // for in the other letter case.
    EXPECT_EQ(2, manager.PathAndLocalIDToInstanceID("A", 1));
}

TEST_F(PersistentManagerFilesTest, ExternalStreamsLoadOnceUnderTheirPathName)
{
    WriteAssetFile(PathOf("bundle.bin"), 2);
    PersistentManager& manager = GetPersistentManager();
    LogCapture log;
    EXPECT_FALSE(manager.LoadExternalStream("archive:/cab/missing", PathOf("missing.bin"), 0, 0, -1));
    ASSERT_TRUE(manager.LoadExternalStream("archive:/cab/cab", PathOf("bundle.bin"), 0, 0, -1));
    EXPECT_TRUE(manager.IsExternalStreamPath("archive:/cab/cab"));
    EXPECT_TRUE(manager.IsStreamLoaded("ARCHIVE:/cab/cab"));
    // Loading the same name again is refused with an error, and the stream that is already open
    // stays loaded.
    EXPECT_FALSE(manager.LoadExternalStream("archive:/cab/cab", PathOf("bundle.bin"), 0, 0, -1));
    EXPECT_TRUE(log.Contains("Tryng to load a stream which is already loaded.", kLogTypeError));

    // External streams survive the unused-file sweep; UnloadStream closes them.
    manager.UnloadNonDirtyStreams();
    EXPECT_TRUE(manager.IsStreamLoaded("archive:/cab/cab"));
    manager.UnloadStream("archive:/cab/cab", true);
    EXPECT_FALSE(manager.IsStreamLoaded("archive:/cab/cab"));
    EXPECT_FALSE(manager.IsExternalStreamPath("archive:/cab/cab"));
}

TEST_F(PersistentManagerFilesTest, UnusedFileSweepKeepsFilesWithDestroyedObjects)
{
    WriteAssetFile(PathOf("kept.asset"), 2);
    WriteAssetFile(PathOf("closed.asset"), 1);
    PersistentManager& manager = GetPersistentManager();
    int destroyedID = manager.PathAndLocalIDToInstanceID("kept.asset", 2);
    Object* destroyed = PPtrDereference(destroyedID);
    ASSERT_NE(nullptr, destroyed);
    // This object stays alive, yet its file is closed below: a living object does not hold its
    // file open, a destroyed one does.
    ASSERT_NE(nullptr, PPtrDereference(manager.PathAndLocalIDToInstanceID("closed.asset", 1)));
    DeleteObject(destroyed);

    LogCapture log;
    manager.UnloadNonDirtyStreams();
    EXPECT_TRUE(log.Contains("Unloading 1 Unused Serialized files (Serialized files now loaded: 1)\n", kLogTypeLog));
    EXPECT_TRUE(manager.IsStreamLoaded("kept.asset"));
    EXPECT_FALSE(manager.IsStreamLoaded("closed.asset"));
    // The destroyed object is no longer offered by its file.
    std::vector<int64_t> locals;
    manager.GetObjectLocalIDs("kept.asset", locals);
    EXPECT_EQ((std::vector<int64_t>{1}), locals);
}

// The listing skips whatever of the file was destroyed, in whatever order that happened, and
// objects of classes without a factory; it adds to lists that already hold entries.
TEST_F(PersistentManagerFilesTest, ListingAFileSkipsDestroyedObjectsInAnyOrder)
{
    SerializedFileBuilder builder;
    for (int64_t pathID = 1; pathID <= 9; ++pathID)
    {
        if (pathID == 4)
        {
            builder.AddRawObject(pathID, 104, std::vector<uint8_t>(4, 0));   // no class in this binary
            continue;
        }
        Object* object = Object::Produce(StoredTestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        // The builder needs the object only during this call, so it can be deleted before the file
        // is written.
        builder.AddObject(pathID, *object);
        DeleteObject(object);
    }
    ASSERT_TRUE(builder.WriteFile(PathOf("listed.asset")));

    PersistentManager& manager = GetPersistentManager();
    // 2 comes twice: the second time its object is already destroyed, so the dereference can give
    // null and the check below is needed. Of 1 to 9 this leaves 1, 3, 6 and 7, with 4 dropped for
    // its class.
    for (int64_t pathID : {8, 2, 9, 5, 2})
    {
        Object* loaded = PPtrDereference(manager.PathAndLocalIDToInstanceID("listed.asset", pathID));
        if (loaded != nullptr)
            DeleteObject(loaded);
    }
    std::vector<int64_t> locals{-1};
    std::vector<int> classIDs{-2};
    manager.GetObjectsOfFile("listed.asset", locals, classIDs);
    EXPECT_EQ((std::vector<int64_t>{-1, 1, 3, 6, 7}), locals);
    EXPECT_EQ((std::vector<int>{-2, StoredTestAsset::kClassID, StoredTestAsset::kClassID, StoredTestAsset::kClassID,
                                StoredTestAsset::kClassID}),
              classIDs);
    locals.clear();
    manager.GetObjectLocalIDs("listed.asset", locals);
    EXPECT_EQ((std::vector<int64_t>{1, 3, 6, 7}), locals);
}

// A listing judges each class once (these three share no place in its cache) and keeps, in table
// order, what GetObjectsOfFile would list minus the classes it leaves out, each with its value for
// the class.
TEST_F(PersistentManagerFilesTest, ListingByClassKeepsTheTableOrderAndTheValuesOfTheClasses)
{
    SerializedFileBuilder builder;
    const int classes[] = {StoredTestAsset::kClassID, StoredTestRenderer::kClassID, StoredTestPreloadData::kClassID};
    for (int64_t pathID = 1; pathID <= 9; ++pathID)
    {
        if (pathID == 5)
        {
            builder.AddRawObject(pathID, 104, std::vector<uint8_t>(4, 0));   // no class in this binary
            continue;
        }
        Object* object = Object::Produce(classes[pathID % 3], 0, kMemBaseObject, kCreateObjectDefault);
        builder.AddObject(pathID, *object);
        DeleteObject(object);
    }
    ASSERT_TRUE(builder.WriteFile(PathOf("classes.asset")));
    PersistentManager& manager = GetPersistentManager();
    DeleteObject(PPtrDereference(manager.PathAndLocalIDToInstanceID("classes.asset", 6)));

    // Being static, the array can be used by the lambda without a capture; only a lambda without
    // captures converts to a plain function pointer. The index is the class ID, so the size must
    // exceed every ID offered, here at most 150.
    static int askedPerClass[1024];
    std::fill(std::begin(askedPerClass), std::end(askedPerClass), 0);
    auto listing = [](int classID) -> uint8_t {
        ++askedPerClass[classID];
        if (classID == StoredTestRenderer::kClassID)
            return PersistentManager::kClassNotListed;
        // Zero is an ordinary value: preload data is listed with 0, and only kClassNotListed
        // leaves a class out.
        return classID == StoredTestAsset::kClassID ? 7 : 0;
    };
    std::vector<int64_t> locals;
    std::vector<uint8_t> listings;
    manager.ListObjectsOfFile("classes.asset", listing, locals, listings);
    // Path IDs 3 and 9 are assets (6 was destroyed), 2 and 8 preload data; 1, 4 and 7 renderers,
    // 5 of no class here.
    EXPECT_EQ((std::vector<int64_t>{2, 3, 8, 9}), locals);
    EXPECT_EQ((std::vector<uint8_t>{0, 7, 0, 7}), listings);
    // Checked before the second listing, so the counts belong to one call: three renderers in the
    // table still ask only once.
    for (int classID : classes)
        EXPECT_EQ(1, askedPerClass[classID]) << classID;
    EXPECT_EQ(0, askedPerClass[104]) << "a class without a factory is never offered";

    // A second listing into the same lists comes after the first, whatever was skipped.
    manager.ListObjectsOfFile("classes.asset", listing, locals, listings);
    EXPECT_EQ((std::vector<int64_t>{2, 3, 8, 9, 2, 3, 8, 9}), locals);
    EXPECT_EQ((std::vector<uint8_t>{0, 7, 0, 7, 0, 7, 0, 7}), listings);
}

TEST_F(PersistentManagerFilesTest, ExternalReferencesStayInsideTheDataFolder)
{
    WriteAssetFile(PathOf("target.asset"), 1);
    // Three of these five are refused: the full path, even though it points at a file inside the
    // folder, the one starting with two dots, and the one that climbs out after entering sub.
    WriteAssetFile(PathOf("refers.asset"), 1,
                   {"target.asset", PathOf("target.asset"), "../target.asset", "sub/../../etc/passwd", "remapped"});
    PersistentManager& manager = GetPersistentManager();
    // Set before the file is opened, because its references are checked then. The name is accepted
    // although its target is a full path.
    manager.SetPathRemap("Remapped", PathOf("target.asset"));
    LogCapture log;
    ASSERT_NE(nullptr, manager.GetSerializedFileByPath("refers.asset"));
    EXPECT_EQ(3u, log.Count());
    EXPECT_TRUE(log.ContainsSubstring("'../target.asset', which lies outside the data folder"));
    EXPECT_GE(manager.InsertPathName("target.asset", false), 0);
    EXPECT_GE(manager.InsertPathName("remapped", false), 0);
    EXPECT_EQ(-1, manager.InsertPathName(PathOf("target.asset"), false));
    EXPECT_EQ(-1, manager.InsertPathName("../target.asset", false));
    EXPECT_EQ(PathOf("target.asset"), manager.RemapToAbsolutePath("REMAPPED"));
    manager.SetPathRemap("remapped", "");
    EXPECT_NE(PathOf("target.asset"), manager.RemapToAbsolutePath("remapped"));
}
