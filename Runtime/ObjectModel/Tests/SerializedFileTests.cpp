#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/ObjectModel/SerializedObjectReadRun.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Tests/SerializedFileTestClasses.h"

namespace
{
class SerializedFileTest : public PersistentManagerTest
{
protected:
    // Opens a file directly, without the persistent manager's name spaces.
    int Open(const std::string& path, uint32_t flags = 0)
    {
        Close();
        m_File = NewLabeled<SerializedFile>(kMemSerialization);
        return m_File->InitializeRead(path, nullptr, kSerializedFileCacheBlockSize, flags, 0, -1);
    }
    void Close()
    {
        if (m_File != nullptr)
            m_File->Release();
        m_File = nullptr;
    }
    void TearDown() override
    {
        Close();
        PersistentManagerTest::TearDown();
    }
    std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::string path = PathOf(name);
        EXPECT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), path));
        return path;
    }

    SerializedFile* m_File = nullptr;
};

// An asset with a text and a reference to a second asset of the same file.
std::vector<uint8_t> BuildTwoAssets(const SerializedFileBuildOptions& options)
{
    SerializedFileBuilder builder(options);
    Object* first = Object::Produce(StoredTestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    Object* second = Object::Produce(StoredTestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    StoredTestAsset& a = static_cast<StoredTestAsset&>(*first);
    StoredTestAsset& b = static_cast<StoredTestAsset&>(*second);
    a.m_Value = 0x01020304;
    a.m_Text = "first asset";
    a.m_Other = PPtr<Object>(b.GetInstanceID());
    b.m_Value = -7;
    b.m_Text = "b";
    builder.AddObject(20, b);
    builder.AddObject(3, a);
    std::vector<uint8_t> bytes = builder.Build();
    DeleteObject(first);
    DeleteObject(second);
    return bytes;
}

uint32_t BigEndianWordAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    return (uint32_t(bytes[offset]) << 24) | (uint32_t(bytes[offset + 1]) << 16) | (uint32_t(bytes[offset + 2]) << 8) |
           bytes[offset + 3];
}
}  // namespace

TEST_F(SerializedFileTest, EveryWrittenLayoutReadsBackTheSameFields)
{
    for (uint32_t version : {8u, 9u, 13u, 14u, 15u})
    {
        for (bool bigEndian : {false, true})
        {
            for (bool typeTrees : {true, false})
            {
                SCOPED_TRACE(testing::Message() << "version " << version << " big " << bigEndian << " trees " << typeTrees);
                SerializedFileBuildOptions options;
                options.version = version;
                options.bigEndian = bigEndian;
                options.typeTrees = typeTrees;
                std::string name = "layout" + std::to_string(version) + (bigEndian ? "b" : "l") + (typeTrees ? "t" : "n");
                std::string path = WriteBytes(name, BuildTwoAssets(options));
                ASSERT_EQ(kSerializedFileOpened, Open(path));
                EXPECT_EQ(bigEndian, m_File->IsSwapped());
                EXPECT_EQ(typeTrees, m_File->HasTypeTrees());
                EXPECT_EQ(20, m_File->GetHighestPathID());
                EXPECT_EQ(StoredTestAsset::kClassID, m_File->GetClassID(3));
                EXPECT_EQ(-1, m_File->GetClassID(4));

                LogCapture log;
                StoredTestAsset* read = NewUnregistered<StoredTestAsset>();
                bool checked = true;
                m_File->ReadObject(3, false, true, nullptr, &checked, *read);
                EXPECT_EQ(0u, log.Count());
                EXPECT_FALSE(checked);
                EXPECT_EQ(0x01020304, read->m_Value);
                EXPECT_EQ("first asset", read->m_Text);
                // Outside the manager's name spaces a reference resolves to nothing.
                EXPECT_EQ(0, read->m_Other.GetInstanceID());

                // Through the manager, the same object with its reference resolved.
                PersistentManager& manager = GetPersistentManager();
                auto* loaded = static_cast<StoredTestAsset*>(PPtrDereference(manager.PathAndLocalIDToInstanceID(name, 3)));
                ASSERT_NE(nullptr, loaded);
                EXPECT_EQ("first asset", loaded->m_Text);
                EXPECT_EQ(manager.PathAndLocalIDToInstanceID(name, 20), loaded->m_Other.GetInstanceID());
                EXPECT_EQ(0u, log.Count());
                EXPECT_TRUE(read->IsPersistent());
            }
        }
    }
}

// Objects are found by path ID whether the file numbers them without gaps, with gaps, or from
// below zero; an ID between, before or after them finds nothing.
TEST_F(SerializedFileTest, ObjectsAreFoundByPathIDInDenseAndGappedNumberings)
{
    struct Case
    {
        std::vector<int64_t> stored;
        std::vector<int64_t> absent;
    };
    const Case kCases[] = {
        {{1, 2, 3, 4}, {0, 5, -1, INT64_MIN, INT64_MAX}},
        {{2, 3, 7, 8, 100}, {1, 4, 6, 9, 99, 101}},
        {{-5, -4, 1, 2}, {-6, -3, 0, 3, INT64_MIN}},
        {{INT64_MIN, 0, INT64_MAX}, {1, -1, INT64_MIN + 1, INT64_MAX - 1}},
    };
    int index = 0;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(index);
        SerializedFileBuilder builder;
        StoredTestAsset* asset = NewUnregistered<StoredTestAsset>();
        for (int64_t pathID : c.stored)
            builder.AddObject(pathID, *asset);
        const std::string path = PathOf("numbered" + std::to_string(index++));
        ASSERT_TRUE(builder.WriteFile(path));
        ASSERT_EQ(kSerializedFileOpened, Open(path));
        // Twice, in both orders: the look-ups remember where the last one ended.
        for (int pass = 0; pass < 2; ++pass)
        {
            for (size_t i = 0; i < c.stored.size(); ++i)
            {
                int64_t pathID = c.stored[pass == 0 ? i : c.stored.size() - 1 - i];
                EXPECT_TRUE(m_File->HasObject(pathID)) << pathID;
                EXPECT_EQ(StoredTestAsset::kClassID, m_File->GetClassID(pathID)) << pathID;
            }
            for (int64_t pathID : c.absent)
                EXPECT_FALSE(m_File->HasObject(pathID)) << pathID;
        }
    }
}

TEST_F(SerializedFileTest, HeaderVersionsOutsideTheReadableRangeAreRefused)
{
    std::vector<uint8_t> bytes = BuildTwoAssets(SerializedFileBuildOptions());
    std::vector<uint8_t> newer = bytes;
    newer[11] = 16;
    EXPECT_EQ(kSerializedFileNewerFormat, Open(WriteBytes("newer.asset", newer)));
    std::vector<uint8_t> oldest = bytes;
    oldest[11] = 1;
    EXPECT_EQ(kSerializedFileFailed, Open(WriteBytes("old.asset", oldest)));

    // Through the manager the newer format gets its own wording.
    LogCapture log;
    EXPECT_EQ(nullptr, GetPersistentManager().GetSerializedFileByPath("newer.asset"));
    EXPECT_EQ("Failed to load 'newer.asset' because its serialized file version is higher than what this version of "
              "Orvex supports.",
              GetPersistentManager().GetLoadErrorMessage("newer.asset"));
    EXPECT_EQ(nullptr, GetPersistentManager().GetSerializedFileByPath("old.asset"));
    EXPECT_EQ("Unknown error occurred while loading 'old.asset'.", GetPersistentManager().GetLoadErrorMessage("old.asset"));
}

TEST_F(SerializedFileTest, AnotherBuildTargetIsRefusedWithItsNumber)
{
    SerializedFileBuildOptions options;
    options.targetPlatform = 5;
    LogCapture log;
    EXPECT_EQ(kSerializedFileFailed, Open(WriteBytes("target.asset", BuildTwoAssets(options))));
    EXPECT_TRUE(log.Contains("The file can not be loaded because it was created for another build target that is not "
                             "compatible with this platform.\nPlease make sure to build AssetBundles using the build "
                             "target platform that it is used by.\nFile's Build target is: 5\n",
                             kLogTypeError));
}

// Built by hand so that the expected layout does not come from the builder.
TEST_F(SerializedFileTest, Version14PadsObjectEntriesFromTheMetadataStart)
{
    std::vector<uint8_t> metadata;
    auto put = [&](const void* data, size_t size) {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        metadata.insert(metadata.end(), bytes, bytes + size);
    };
    auto put32 = [&](uint32_t value) { put(&value, 4); };
    put("1.0.0r1", 8);     // offset 0..7
    put32(9);              // platform, 8..11
    metadata.push_back(0); // no type trees, 12
    put32(0);              // no types, 13..16
    put32(1);              // one object, 17..20
    ASSERT_EQ(21u, metadata.size());
    metadata.insert(metadata.end(), 3, 0xEE);  // padding to 24
    int64_t pathID = 5;
    put(&pathID, 8);
    put32(0);   // start
    put32(24);  // size
    put32(23);  // type
    uint16_t classID = 23;
    put(&classID, 2);
    int16_t script = -1;
    put(&script, 2);
    metadata.push_back(0);  // stripped (not read before 15 but harmless here: version 14 ignores it)
    metadata.pop_back();
    put32(0);  // script types
    put32(0);  // externals
    metadata.push_back(0);

    std::vector<uint8_t> file(20, 0);
    file.insert(file.end(), metadata.begin(), metadata.end());
    size_t dataOffset = (file.size() + 15) & ~size_t(15);
    file.resize(dataOffset, 0);
    int32_t values[6] = {11, 22, 33, 0, 0, 0};   // three fields and a null reference
    file.insert(file.end(), reinterpret_cast<uint8_t*>(values), reinterpret_cast<uint8_t*>(values) + 24);
    auto word = [&](size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[offset + i] = uint8_t(value >> (24 - 8 * i));
    };
    word(0, uint32_t(metadata.size()));
    word(4, uint32_t(file.size()));
    word(8, 14);
    word(12, uint32_t(dataOffset));

    ASSERT_EQ(kSerializedFileOpened, Open(WriteBytes("padded.asset", file)));
    ASSERT_TRUE(m_File->HasObject(5));
    StoredTestRenderer* read = NewUnregistered<StoredTestRenderer>();
    LogCapture log;
    m_File->ReadObject(5, false, false, nullptr, nullptr, *read);
    EXPECT_EQ(0u, log.Count());
    EXPECT_EQ(22, read->m_B);
    EXPECT_EQ(33, read->m_C);
}

TEST_F(SerializedFileTest, Version8KeepsItsMetadataBehindTheObjects)
{
    SerializedFileBuildOptions options;
    options.version = 8;
    options.bigEndian = true;
    std::vector<uint8_t> bytes = BuildTwoAssets(options);
    uint32_t metadataSize = BigEndianWordAt(bytes, 0);
    ASSERT_EQ(bytes.size(), BigEndianWordAt(bytes, 4));
    EXPECT_EQ(1, bytes[bytes.size() - metadataSize]);  // the endianness byte leads the metadata
    ASSERT_EQ(kSerializedFileOpened, Open(WriteBytes("v8.asset", bytes)));
    EXPECT_TRUE(m_File->IsSwapped());
    for (const SerializedObjectInfo& info : m_File->GetObjects())
        EXPECT_LE(info.byteStart + info.byteSize, bytes.size() - metadataSize);
}

TEST_F(SerializedFileTest, ObjectShorterThanItsClassReadsPostsTheBuiltinMismatch)
{
    SerializedFileBuildOptions options;
    options.typeTrees = false;
    SerializedFileBuilder builder(options);
    builder.AddRawObject(1, StoredTestRenderer::kClassID, std::vector<uint8_t>(12, 1));
    ASSERT_EQ(kSerializedFileOpened, Open(WriteBytes("short.asset", builder.Build())));
    StoredTestRenderer* read = NewUnregistered<StoredTestRenderer>();
    LogCapture log;
    m_File->ReadObject(1, false, true, nullptr, nullptr, *read);
    EXPECT_TRUE(log.ContainsSubstring("Mismatched serialization in the builtin class 'MeshRenderer'. (Read 24 bytes but "
                                      "expected 12 bytes)"));
    EXPECT_EQ(0x01010101, read->m_A);
}

// A stored layout that lists the fields in another order takes the checked reader, which finds
// them by name; an equal layout takes the stream reader.
struct ReorderedStoredAsset
{
    std::string m_Text;
    int32_t m_Value = 0;
    PPtr<Object> m_Other;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Text, "m_Text");
        transfer.Transfer(m_Value, "m_Value");
        transfer.Transfer(m_Other, "m_Other");
    }
};

TEST_F(SerializedFileTest, EachTypeRecordTakesTheReaderItsLayoutNeeds)
{
    for (bool bigEndian : {false, true})
    {
        SerializedFileBuildOptions options;
        options.bigEndian = bigEndian;
        SerializedFileBuilder builder(options);
        ReorderedStoredAsset old;
        old.m_Text = "by name";
        old.m_Value = 99;
        builder.AddValue(1, StoredTestAsset::kClassID, old, "TextAsset");
        StoredTestRenderer* renderer = NewUnregistered<StoredTestRenderer>();
        renderer->m_B = 5;
        builder.AddObject(2, *renderer);
        ASSERT_EQ(kSerializedFileOpened, Open(WriteBytes("mixed.asset", builder.Build())));

        LogCapture log;
        StoredTestAsset* asset = NewUnregistered<StoredTestAsset>();
        bool checked = false;
        const TypeTree* stored = nullptr;
        m_File->ReadObject(1, false, true, &stored, &checked, *asset);
        EXPECT_TRUE(checked);
        ASSERT_NE(nullptr, stored);
        EXPECT_STREQ("m_Text", stored->Root().FirstChild().GetName());
        EXPECT_EQ(99, asset->m_Value);
        EXPECT_EQ("by name", asset->m_Text);

        StoredTestRenderer* read = NewUnregistered<StoredTestRenderer>();
        m_File->ReadObject(2, false, true, nullptr, &checked, *read);
        EXPECT_FALSE(checked);
        EXPECT_EQ(5, read->m_B);
        EXPECT_EQ(0u, log.Count());
    }
}

TEST_F(SerializedFileTest, BuiltinResourcesOpenWithoutTypeTreesFromAnyEngineVersion)
{
    SerializedFileBuildOptions options;
    options.typeTrees = false;
    options.engineVersion = "0.9.0r3";
    std::string path = WriteBytes("builtin.asset", BuildTwoAssets(options));
    {
        LogCapture log;
        EXPECT_EQ(kSerializedFileFailed, Open(path));
        EXPECT_TRUE(log.Contains(std::string("Invalid serialized file version. File: \"") + path +
                                     "\". Expected version: 1.0.0r1. Actual version: 0.9.0r3.",
                                 kLogTypeError));
    }
    ASSERT_EQ(kSerializedFileOpened, Open(path, kTransferOptionBuiltinResource));
    StoredTestAsset* read = NewUnregistered<StoredTestAsset>();
    m_File->ReadObject(3, false, true, nullptr, nullptr, *read);
    EXPECT_EQ("first asset", read->m_Text);
    EXPECT_EQ(0x3fu, read->GetHideFlags());

    // A text with a line feed is compared after it with the build identity.
    options.engineVersion = std::string("whatever\n") + GetOrvexBuildIdentityText();
    EXPECT_EQ(kSerializedFileOpened, Open(WriteBytes("identity.asset", BuildTwoAssets(options))));
}

// Any damage gives an error result, never a read outside the file (ASan) or a hang.
TEST_F(SerializedFileTest, TruncatedAndDamagedFilesFailCleanly)
{
    for (uint32_t version : {8u, 9u, 15u})
    {
        SerializedFileBuildOptions options;
        options.version = version;
        std::vector<uint8_t> bytes = BuildTwoAssets(options);
        LogCapture log;
        for (size_t length = 0; length < bytes.size(); length += 3)
        {
            std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + length);
            EXPECT_EQ(kSerializedFileFailed, Open(WriteBytes("cut.asset", truncated))) << "length " << length;
        }
        // Each byte of the header and metadata replaced in turn: open (or fail) and read.
        size_t metadataEnd = version >= 9 ? 20 + BigEndianWordAt(bytes, 0) : bytes.size();
        for (size_t offset = version >= 9 ? 0 : bytes.size() - BigEndianWordAt(bytes, 0); offset < metadataEnd; ++offset)
        {
            for (uint8_t value : {uint8_t(0xff), uint8_t(0x7f)})
            {
                std::vector<uint8_t> damaged = bytes;
                damaged[offset] = value;
                if (Open(WriteBytes("damaged.asset", damaged)) != kSerializedFileOpened)
                    continue;
                for (const SerializedObjectInfo& info : m_File->GetObjects())
                {
                    EXPECT_LE(uint64_t(info.byteStart) + info.byteSize, damaged.size());
                    if (m_File->GetClassID(info.pathID) != StoredTestAsset::kClassID)
                        continue;
                    StoredTestAsset* read = NewUnregistered<StoredTestAsset>();
                    m_File->ReadObject(info.pathID, false, true, nullptr, nullptr, *read);
                }
            }
        }
    }
}

// The object table's room is checked once for all its entries: metadata that the header says
// ends anywhere inside the table, or after it before the last field, refuses the file, in the
// packed and both padded entry layouts and in both byte orders.
TEST_F(SerializedFileTest, MetadataCutShortAnywhereRefusesTheFile)
{
    for (uint32_t version : {9u, 14u, 15u})
    {
        for (bool bigEndian : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "version " << version << " big " << bigEndian);
            SerializedFileBuildOptions options;
            options.version = version;
            options.bigEndian = bigEndian;
            options.typeTrees = false;
            SerializedFileBuilder builder(options);
            for (int64_t pathID : {2, 3, 5, 8, 13})
                builder.AddRawObject(pathID, StoredTestRenderer::kClassID, std::vector<uint8_t>(16, uint8_t(pathID)));
            std::vector<uint8_t> bytes = builder.Build();
            ASSERT_EQ(kSerializedFileOpened, Open(WriteBytes("whole.asset", bytes)));
            ASSERT_EQ(5u, m_File->GetObjects().size());
            EXPECT_EQ(13, m_File->GetHighestPathID());

            // The last field is a text that may run to the end of the metadata: every shorter
            // cut loses at least its terminator and a count before it.
            const uint32_t metadataSize = BigEndianWordAt(bytes, 0);
            for (uint32_t cut = 0; cut + 1 < metadataSize; ++cut)
            {
                std::vector<uint8_t> damaged = bytes;
                for (int i = 0; i < 4; ++i)
                    damaged[size_t(i)] = uint8_t(cut >> (24 - 8 * i));
                EXPECT_EQ(kSerializedFileFailed, Open(WriteBytes("cut.asset", damaged))) << "metadata of " << cut;
            }
        }
    }
}

// A stored layout without a root node says nothing about the bytes: the file opens, but the
// objects of that type are refused with an error instead of being compared or read.
TEST_F(SerializedFileTest, StoredTypeTreeWithoutNodesRefusesItsObjects)
{
    for (bool bigEndian : {false, true})
    {
        SerializedFileBuildOptions options;
        options.bigEndian = bigEndian;
        SerializedFileBuilder builder(options);
        StoredTestRenderer* renderer = NewUnregistered<StoredTestRenderer>();
        renderer->m_B = 5;
        builder.AddObject(1, *renderer);
        StoredTestAsset* asset = NewUnregistered<StoredTestAsset>();
        asset->m_Text = "kept";
        builder.AddObject(2, *asset);
        TypeTree rootless;
        rootless.Nodes().clear();
        builder.SetStoredTypeTree(StoredTestRenderer::kClassID, rootless);
        std::string path = WriteBytes(bigEndian ? "rootless-big.asset" : "rootless.asset", builder.Build());
        ASSERT_EQ(kSerializedFileOpened, Open(path));

        LogCapture log;
        StoredTestRenderer* read = NewUnregistered<StoredTestRenderer>();
        const TypeTree* stored = nullptr;
        m_File->ReadObject(1, false, true, &stored, nullptr, *read);
        EXPECT_TRUE(log.Contains("The type tree of 'MeshRenderer' in the file '" + path +
                                     "' has no root node; the object 1 can not be loaded.",
                                 kLogTypeError));
        EXPECT_EQ(nullptr, stored);
        EXPECT_EQ(0, read->m_B);

        StoredTestAsset* other = NewUnregistered<StoredTestAsset>();
        m_File->ReadObject(2, false, true, nullptr, nullptr, *other);
        EXPECT_EQ("kept", other->m_Text);
        EXPECT_EQ(1u, log.Count());
    }
}

TEST_F(SerializedFileTest, ObjectRangesThatOverflowOrLeaveTheFileAreRefused)
{
    SerializedFileBuildOptions options;
    options.typeTrees = false;
    SerializedFileBuilder builder(options);
    builder.AddRawObject(1, StoredTestRenderer::kClassID, std::vector<uint8_t>(16, 0));
    std::vector<uint8_t> bytes = builder.Build();
    // Version 15 without type trees: text, platform, flag, type count, the one type (4 + 16),
    // object count, then the entry at a 4-aligned offset.
    size_t entry = 20 + 8 + 4 + 1 + 4 + 20 + 4;
    entry = 20 + ((entry - 20 + 3) & ~size_t(3));
    int64_t pathID;
    std::memcpy(&pathID, bytes.data() + entry, 8);
    ASSERT_EQ(1, pathID);
    struct Case
    {
        uint32_t start;
        uint32_t size;
    };
    for (Case c : {Case{0xfffffff0u, 0x20u}, Case{0u, 0xffffffffu}, Case{uint32_t(bytes.size()), 1u}})
    {
        std::vector<uint8_t> damaged = bytes;
        std::memcpy(damaged.data() + entry + 8, &c.start, 4);
        std::memcpy(damaged.data() + entry + 12, &c.size, 4);
        EXPECT_EQ(kSerializedFileFailed, Open(WriteBytes("range.asset", damaged))) << c.start << " " << c.size;
    }
}

namespace
{
struct StoredScriptComponent
{
    uint8_t m_Enabled = 1;
    PPtr<Object> m_Script;
    int32_t m_Value = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Enabled, "m_Enabled", kMetaFlagAlignBytes);
        transfer.Transfer(m_Script, "m_Script");
        transfer.Transfer(m_Value, "m_Value");
    }
};

struct StoredWithoutScript
{
    int32_t m_Value = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Value, "m_Value");
    }
};
}  // namespace

// Files before version 11 carry no script type indices: they come from each script component's
// stored m_Script, found through its type tree.
TEST_F(SerializedFileTest, OldFilesTakeScriptReferencesFromTheStoredComponents)
{
    SerializedFileBuildOptions options;
    options.version = 9;
    SerializedFileBuilder builder(options);
    int defaults = builder.AddExternalReference("library/orvex default resources");
    const int kLocalScriptID = 1001, kDefaultScriptID = 1002;
    builder.MapInstanceID(kLocalScriptID, 0, 5);
    builder.MapInstanceID(kDefaultScriptID, defaults, 12000);
    StoredScriptComponent local, builtin;
    local.m_Script = PPtr<Object>(kLocalScriptID);
    builtin.m_Script = PPtr<Object>(kDefaultScriptID);
    builder.AddValue(1, 114, local, "MonoBehaviour");
    builder.AddValue(2, 114, builtin, "MonoBehaviour");
    for (auto stored : std::vector<std::pair<int, int>>{{241, 240}, {243, 273}, {245, 272}, {1012, 1011}})
        builder.AddRawObject(10 + stored.first, stored.first, {});
    ASSERT_EQ(kSerializedFileOpened, Open(WriteBytes("scripts.asset", builder.Build())));

    SerializedObjectDescription description{};
    ASSERT_TRUE(m_File->GetObjectInfo(1, description));
    EXPECT_EQ(114, description.classID);
    EXPECT_EQ(0, description.script.localFileIndex);
    EXPECT_EQ(5, description.script.localIdentifier);
    // A component of the default resources' script is the class that replaced it.
    ASSERT_TRUE(m_File->GetObjectInfo(2, description));
    EXPECT_EQ(218, description.classID);
    EXPECT_EQ(-1, description.script.localFileIndex);
    for (auto renamed : std::vector<std::pair<int, int>>{{241, 240}, {243, 273}, {245, 272}, {1012, 1011}})
        EXPECT_EQ(renamed.second, m_File->GetClassID(10 + renamed.first));

    SerializedFileBuilder broken(options);
    StoredWithoutScript withoutScript;
    broken.AddValue(1, 114, withoutScript, "MonoBehaviour");
    LogCapture log;
    EXPECT_EQ(kSerializedFileFailed, Open(WriteBytes("noscript.asset", broken.Build())));
    EXPECT_TRUE(log.Contains("Script extraction failure", kLogTypeError));
}

// Every layout of the object table, in either byte order, gives the classes that replaced the
// stored ones and the objects' own bytes, whether its entries are read field by field or copied
// whole.
TEST_F(SerializedFileTest, ReplacedClassIDsAndObjectBytesInEveryEntryLayout)
{
    const std::pair<int, int> kReplaced[] = {{240, 240}, {241, 240}, {243, 273}, {245, 272}, {1012, 1011}, {1013, 1013}};
    for (uint32_t version : {9u, 13u, 14u, 15u})
    {
        for (bool bigEndian : {false, true})
        {
            SerializedFileBuildOptions options;
            options.version = version;
            options.bigEndian = bigEndian;
            options.typeTrees = false;
            SerializedFileBuilder builder(options);
            for (const auto& [stored, current] : kReplaced)
                builder.AddRawObject(stored, stored, std::vector<uint8_t>(8, uint8_t(stored)));
            const std::string name = "replaced" + std::to_string(version) + (bigEndian ? "b" : "l") + ".asset";
            const std::vector<uint8_t> bytes = builder.Build();
            ASSERT_EQ(kSerializedFileOpened, Open(WriteBytes(name, bytes))) << version << " " << bigEndian;
            ASSERT_EQ(std::size(kReplaced), m_File->GetObjects().size());
            for (const SerializedObjectInfo& info : m_File->GetObjects())
            {
                const auto [stored, current] = kReplaced[&info - m_File->GetObjects().data()];
                EXPECT_EQ(stored, info.pathID);
                EXPECT_EQ(current, info.classID) << version << " " << bigEndian << " " << stored;
                EXPECT_EQ(current, m_File->GetClassID(stored));
                ASSERT_EQ(8u, info.byteSize);
                ASSERT_LE(size_t(info.byteStart) + 8, bytes.size());
                EXPECT_EQ(std::vector<uint8_t>(8, uint8_t(stored)),
                          std::vector<uint8_t>(bytes.begin() + info.byteStart, bytes.begin() + info.byteStart + 8));
            }
        }
    }
}

// The table keeps 24 bytes an entry; the stripped flag lives beside it, and path IDs keep their
// full 64 bits, so entries past 32 bits are found, read and loaded like any other.
TEST_F(SerializedFileTest, StrippedFlagsAndWidePathIDsSurviveTheCompactTable)
{
    SerializedFileBuildOptions options;
    options.typeTrees = false;
    SerializedFileBuilder builder(options);
    const int64_t kPathIDs[] = {1, int64_t(1) << 40, INT64_MAX};
    for (size_t i = 0; i < 3; ++i)
        builder.AddRawObject(kPathIDs[i], StoredTestRenderer::kClassID, std::vector<uint8_t>(24, uint8_t(i + 1)));
    std::vector<uint8_t> bytes = builder.Build();
    // Version 15 without type trees: text, platform, flag, type count, the one type, object
    // count, then 4-aligned entries of 25 bytes; the stripped flag is an entry's last byte.
    size_t first = 20 + 8 + 4 + 1 + 4 + 20 + 4;
    first = 20 + ((first - 20 + 3) & ~size_t(3));
    const size_t kEntryStride = 28;
    for (size_t i = 0; i < 3; ++i)
    {
        int64_t stored;
        std::memcpy(&stored, bytes.data() + first + i * kEntryStride, 8);
        ASSERT_EQ(kPathIDs[i], stored);
    }
    bytes[first + kEntryStride + 24] = 1;
    const std::string name = "stripped.asset";
    ASSERT_EQ(kSerializedFileOpened, Open(WriteBytes(name, bytes)));
    EXPECT_FALSE(m_File->IsStripped(kPathIDs[0]));
    EXPECT_TRUE(m_File->IsStripped(kPathIDs[1]));
    EXPECT_FALSE(m_File->IsStripped(kPathIDs[2]));
    EXPECT_FALSE(m_File->IsStripped(2));
    EXPECT_FALSE(m_File->HasObject(kPathIDs[1] & 0xffffffff));

    LogCapture log;
    for (size_t i = 0; i < 3; ++i)
    {
        StoredTestRenderer* read = NewUnregistered<StoredTestRenderer>();
        m_File->ReadObject(kPathIDs[i], false, true, nullptr, nullptr, *read);
        EXPECT_EQ(int32_t(0x01010101u * uint32_t(i + 1)), read->m_A) << kPathIDs[i];
    }
    PersistentManager& manager = GetPersistentManager();
    auto* loaded = static_cast<StoredTestRenderer*>(PPtrDereference(manager.PathAndLocalIDToInstanceID(name, kPathIDs[2])));
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(0x03030303, loaded->m_A);
    EXPECT_EQ(0u, log.Count());
}

// A run shares one stream reader among its objects: a damaged object leaves nothing behind for
// the next, and a run moved to another file reads that file's objects.
TEST_F(SerializedFileTest, ObjectsReadInOneRunEachReadAsOnTheirOwn)
{
    SerializedFileBuildOptions options;
    options.typeTrees = false;
    auto writeFile = [&](const std::string& name, const char* text) {
        SerializedFileBuilder builder(options);
        // A text length far past the object: the read runs out of its range.
        std::vector<uint8_t> damaged = {5, 0, 0, 0, 0xe8, 0x03, 0, 0};
        builder.AddRawObject(1, StoredTestAsset::kClassID, damaged);
        StoredTestAsset* asset = NewUnregistered<StoredTestAsset>();
        asset->m_Value = 2;
        asset->m_Text = text;
        builder.AddObject(2, *asset);
        return WriteBytes(name, builder.Build());
    };
    ASSERT_EQ(kSerializedFileOpened, Open(writeFile("runB.asset", "in the other file")));
    SerializedFile* other = m_File;
    m_File = nullptr;
    ASSERT_EQ(kSerializedFileOpened, Open(writeFile("runA.asset", "intact")));

    SerializedObjectReadRun run(*m_File, false, true);
    LogCapture log;
    StoredTestAsset* damaged = NewUnregistered<StoredTestAsset>();
    m_File->ReadObject(run, 1, nullptr, nullptr, *damaged);
    EXPECT_TRUE(log.ContainsSubstring("[Position out of bounds!]"));
    const size_t damageMessages = log.Count();

    StoredTestAsset* intact = NewUnregistered<StoredTestAsset>();
    m_File->ReadObject(run, 2, nullptr, nullptr, *intact);
    EXPECT_EQ(2, intact->m_Value);
    EXPECT_EQ("intact", intact->m_Text);

    run.SetFile(*other);
    StoredTestAsset* fromOther = NewUnregistered<StoredTestAsset>();
    other->ReadObject(run, 2, nullptr, nullptr, *fromOther);
    EXPECT_EQ("in the other file", fromOther->m_Text);

    run.SetFile(*m_File);
    StoredTestAsset* again = NewUnregistered<StoredTestAsset>();
    m_File->ReadObject(run, 2, nullptr, nullptr, *again);
    EXPECT_EQ("intact", again->m_Text);
    EXPECT_TRUE(again->IsPersistent());
    EXPECT_EQ(damageMessages, log.Count());
    other->Release();
}

// A run handed the table entry of an object (as a load that located it already does) reads that
// entry's bytes, in a table numbered with gaps too, the first time through the general way and
// then straight from the stream, and tells the stored layout as a read by path ID does.
TEST_F(SerializedFileTest, ARunReadsTheTableEntryItIsHanded)
{
    ASSERT_EQ(kSerializedFileOpened, Open(WriteBytes("entries.asset", BuildTwoAssets(SerializedFileBuildOptions{}))));
    const std::vector<SerializedObjectInfo>& entries = m_File->GetObjects();
    ASSERT_EQ(2u, entries.size());
    SerializedObjectReadRun run(*m_File, false, false);
    LogCapture log;
    for (size_t pass = 0; pass < 4; ++pass)
    {
        const SerializedObjectInfo& entry = entries[pass % 2 == 0 ? 1 : 0];
        SCOPED_TRACE(entry.pathID);
        StoredTestAsset* asset = NewUnregistered<StoredTestAsset>();
        asset->SetIsPersistent(true);
        const SerializedObjectReadResult read = run.Read(*m_File, entry, *asset);
        EXPECT_EQ(entry.pathID == 3 ? "first asset" : "b", asset->m_Text);
        EXPECT_EQ(entry.pathID == 3 ? 0x01020304 : -7, asset->m_Value);
        EXPECT_FALSE(asset->IsPersistent());
        EXPECT_FALSE(read.usedCheckedReader);
        EXPECT_EQ(m_File->FindTypeRecord(StoredTestAsset::kClassID)->typeTree, read.storedTree);
        EXPECT_NE(nullptr, read.storedTree);
    }
    EXPECT_EQ(0u, log.Count());
}

// A run remembers which types of its file read streamed and reads their next objects straight
// from the stream: what it remembers belongs to that file alone (the same type may need the
// checked reader in another), and objects of built-in resources keep being marked one by one.
TEST_F(SerializedFileTest, ARunRemembersHowEachTypeOfItsOwnFileReads)
{
    SerializedFileBuilder streamedBuilder{SerializedFileBuildOptions{}};
    StoredTestAsset* stored = NewUnregistered<StoredTestAsset>();
    stored->m_Value = 7;
    stored->m_Text = "own layout";
    streamedBuilder.AddObject(1, *stored);
    streamedBuilder.AddObject(2, *stored);
    ASSERT_EQ(kSerializedFileOpened, Open(WriteBytes("ownLayout.asset", streamedBuilder.Build())));
    SerializedFile* ownLayout = m_File;
    m_File = nullptr;

    SerializedFileBuilder checkedBuilder{SerializedFileBuildOptions{}};
    ReorderedStoredAsset old;
    old.m_Text = "by name";
    old.m_Value = 99;
    checkedBuilder.AddValue(1, StoredTestAsset::kClassID, old, "TextAsset");
    ASSERT_EQ(kSerializedFileOpened, Open(WriteBytes("oldLayout.asset", checkedBuilder.Build())));

    LogCapture log;
    SerializedObjectReadRun run(false, true);
    auto read = [&](SerializedFile& file, int64_t pathID, bool expectChecked) {
        StoredTestAsset* asset = NewUnregistered<StoredTestAsset>();
        bool checked = !expectChecked;
        const TypeTree* tree = nullptr;
        run.Read(file, pathID, &tree, &checked, *asset);
        EXPECT_EQ(expectChecked, checked);
        EXPECT_EQ(file.FindTypeRecord(StoredTestAsset::kClassID)->typeTree, tree);
        EXPECT_TRUE(asset->IsPersistent());
        return asset;
    };
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        EXPECT_EQ("own layout", read(*ownLayout, 1, false)->m_Text);
        EXPECT_EQ("own layout", read(*ownLayout, 2, false)->m_Text);
        StoredTestAsset* byName = read(*m_File, 1, true);
        EXPECT_EQ("by name", byName->m_Text);
        EXPECT_EQ(99, byName->m_Value);
    }
    ownLayout->Release();

    SerializedFileBuildOptions builtinOptions;
    builtinOptions.typeTrees = false;
    ASSERT_EQ(kSerializedFileOpened, Open(WriteBytes("builtinRun.asset", BuildTwoAssets(builtinOptions)),
                                          kTransferOptionBuiltinResource));
    for (int64_t pathID : {3, 20, 3})
    {
        StoredTestAsset* asset = NewUnregistered<StoredTestAsset>();
        run.Read(*m_File, pathID, nullptr, nullptr, *asset);
        EXPECT_EQ(pathID == 3 ? "first asset" : "b", asset->m_Text);
        EXPECT_EQ(0x3fu, asset->GetHideFlags()) << pathID;
    }
    EXPECT_EQ(0u, log.Count());
}
