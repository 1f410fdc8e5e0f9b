/*
 * Collects objects as finished byte blocks and lays them out as one serialized file. Adding an
 * object runs its field routine through the stream writer straight away, resolves its references
 * through a table shared with a global hook, and records a type tree for its type ID. Build then
 * computes the object offsets, writes the metadata that lists them, and fills in the header. The
 * stored version decides both the metadata fields and whether metadata comes before or after the
 * object data. Mappings must therefore be in place before the objects that use them are added,
 * while options, externals and script types are read only at build time or, for the byte order,
 * also on adding.
 */
#include "Tools/DataBuilder/SerializedFileBuilder.h"

#include <cstring>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/SwapEndianBytes.h"
#include "Tools/DataBuilder/StoredByteOrder.h"

namespace
{
// The hook is a plain function without a context argument, so the table in use is passed through
// this global. It is set only while a ScopedBuilderReferenceHooks exists; a nested scope would
// clear it for the outer one.
std::map<int, SerializedReference>* gBuilderReferences = nullptr;

SerializedReference BuilderInstanceIDToReference(int32_t instanceID)
{
    // ID 0 and IDs nobody mapped both come out as (0, 0), so a forgotten mapping gives a null
    // reference and no error.
    if (instanceID == 0 || gBuilderReferences == nullptr)
        return SerializedReference{0, 0};
    auto found = gBuilderReferences->find(instanceID);
    return found != gBuilderReferences->end() ? found->second : SerializedReference{0, 0};
}

// Installs the builder's reference table while objects are written, then gives the hooks
// back to the persistent manager (or to nobody).
class ScopedBuilderReferenceHooks
{
public:
    explicit ScopedBuilderReferenceHooks(std::map<int, SerializedReference>& references)
    {
        gBuilderReferences = &references;
        SetSerializedReferenceHooks(&BuilderInstanceIDToReference, nullptr);
    }
    ~ScopedBuilderReferenceHooks()
    {
        gBuilderReferences = nullptr;
        if (GetPersistentManagerPtr() != nullptr)
            InstallPersistentManagerReferenceHooks();
        else
            SetSerializedReferenceHooks(nullptr, nullptr);
    }
};

std::vector<uint8_t> WriteWithStreamWriter(const std::function<void(StreamWriteTransfer&)>& routine)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter sink(bytes);
    // The type trees are generated with the same transfer option; bytes and layout have to agree
    // on how references are stored.
    StreamWriteTransfer writer(kTransferOptionFileReferences);
    writer.GetStream().Init(sink);
    routine(writer);
    // The writer is finished before the bytes are copied out, since output may still be held in
    // its cache until then.
    writer.GetStream().Finish();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Little helpers for metadata in the file's byte order.
class MetadataWriter
{
public:
    explicit MetadataWriter(bool bigEndian) : m_BigEndian(bigEndian) {}

    template <class T>
    void Write(T value)
    {
        // The value is the function's own copy, so swapping it in place does not touch the
        // caller's data.
        if (m_BigEndian)
            SwapEndianBytes(value);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + sizeof(T));
    }
    void WriteBytes(const void* data, size_t size)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + size);
    }
    // The terminating zero is stored too and marks the end of the text: "ab" takes 3 bytes.
    void WriteString(const std::string& text) { WriteBytes(text.c_str(), text.size() + 1); }
    void WriteGUID(const uint8_t guid[16])
    {
        // The GUID goes out as four 32-bit words, so its byte order follows the file's: the bytes
        // 00 01 02 03 become 03 02 01 00 in a big-endian file.
        for (int i = 0; i < 4; ++i)
        {
            uint32_t word;
            std::memcpy(&word, guid + i * 4, 4);
            Write(word);
        }
    }
    // Padding to a multiple of 4 from the start of the metadata.
    void Align() { m_Bytes.resize((m_Bytes.size() + 3) & ~size_t(3), 0); }
    std::vector<uint8_t>& Bytes() { return m_Bytes; }

private:
    bool m_BigEndian;
    std::vector<uint8_t> m_Bytes;
};

// Writes a node and then its subtree, depth first. The child count stands before the children,
// which is how the nesting can be rebuilt from a flat run of records.
void WriteTypeTreeRecord(MetadataWriter& writer, const TypeTreeIterator& node)
{
    const TypeTreeNode& data = node.GetNode();
    writer.WriteString(node.GetType());
    writer.WriteString(node.GetName());
    writer.Write<int32_t>(data.m_ByteSize);
    writer.Write<int32_t>(data.m_Index);
    writer.Write<int32_t>(data.m_IsArray);
    writer.Write<int32_t>(data.m_Version);
    writer.Write<int32_t>(int32_t(data.m_MetaFlag));
    int32_t childCount = 0;
    for (TypeTreeIterator child = node.FirstChild(); child; child = child.NextSibling())
        ++childCount;
    writer.Write<int32_t>(childCount);
    for (TypeTreeIterator child = node.FirstChild(); child; child = child.NextSibling())
        WriteTypeTreeRecord(writer, child);
}

void WriteTypeTree(MetadataWriter& writer, const TypeTree& tree, uint32_t version)
{
    // Version 10 and versions from 12 on use the flat node table; version 11 and those before 10
    // use the nested records.
    if (version == 10 || version > 11)
    {
        // The const_cast only reaches the Nodes accessor; the nodes are read and not changed.
        const auto& nodes = const_cast<TypeTree&>(tree).Nodes();
        writer.Write<int32_t>(int32_t(nodes.size()));
        writer.Write<int32_t>(int32_t(tree.StringBuffer().size()));
        for (const TypeTreeNode& node : nodes)
        {
            // A node takes 2 + 1 + 1 + 5 * 4 = 24 bytes here. Its level gives the nesting, in
            // place of the child counts of the nested form, and the string buffer follows the last
            // node.
            writer.Write<int16_t>(node.m_Version);
            writer.Write<uint8_t>(node.m_Level);
            writer.Write<uint8_t>(node.m_IsArray);
            writer.Write<uint32_t>(node.m_Type);
            writer.Write<uint32_t>(node.m_Name);
            writer.Write<int32_t>(node.m_ByteSize);
            writer.Write<int32_t>(node.m_Index);
            writer.Write<uint32_t>(node.m_MetaFlag);
        }
        writer.WriteBytes(tree.StringBuffer().data(), tree.StringBuffer().size());
        return;
    }
    WriteTypeTreeRecord(writer, tree.Root());
}

// Used for the header words, which are big-endian whatever byte order the rest of the file has.
// The four bytes from offset on must already exist.
void PutBigEndianWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    bytes[offset] = uint8_t(value >> 24);
    bytes[offset + 1] = uint8_t(value >> 16);
    bytes[offset + 2] = uint8_t(value >> 8);
    bytes[offset + 3] = uint8_t(value);
}

size_t AlignTo(size_t value, size_t alignment)
{
    // Rounds up by integer division, so the alignment need not be a power of two: 13 aligned to 8
    // gives 20 / 8 * 8 = 16, and 16 stays 16.
    return (value + alignment - 1) / alignment * alignment;
}
}  // namespace

std::vector<uint8_t> StoredTypeTreeBytes(const TypeTree& tree, uint32_t version)
{
    // The result is little-endian in each case, whichever byte order a builder is set to.
    MetadataWriter writer(false);
    WriteTypeTree(writer, tree, version);
    return writer.Bytes();
}

SerializedFileBuilder::SerializedFileBuilder(const SerializedFileBuildOptions& options) : m_Options(options) {}

void SerializedFileBuilder::AddWritten(int64_t pathID, int classID, int32_t typeID, int16_t scriptTypeIndex,
                                       const std::function<void(StreamWriteTransfer&)>& write,
                                       const std::function<void(TypeTree&)>& describe)
{
    // kTypeIDFromClass marks "no type of its own"; the class ID then serves as the type ID.
    WrittenObject object{pathID, classID, typeID != kTypeIDFromClass ? typeID : classID, scriptTypeIndex, {}};
    {
        // The inner block hands the hooks back as soon as the bytes are written, before the layout
        // is described.
        ScopedBuilderReferenceHooks hooks(m_References);
        object.bytes = WriteWithStreamWriter(write);
    }
    TypeTree tree(kMemTypeTree);
    describe(tree);
    // The writer's output is little-endian, and the swap needs the tree to know where each field
    // ends. It uses the tree just described, even when another layout is stored for the type.
    if (m_Options.bigEndian)
        SwapStoredBytesToBigEndian(tree, object.bytes);
    // The first layout of a type ID stays, so one given earlier through SetStoredTypeTree is kept.
    if (m_Types.find(object.typeID) == m_Types.end())
        m_Types.emplace(object.typeID, tree);
    // Adding a path ID a second time replaces the object.
    m_Objects[pathID] = std::move(object);
}

void SerializedFileBuilder::AddObject(int64_t pathID, Object& object, int16_t scriptTypeIndex, int32_t typeID)
{
    // Mapping comes before writing, so an object that refers to itself resolves. Instance ID 0
    // means no object and is left unmapped.
    if (object.GetInstanceID() != 0)
        MapInstanceID(object.GetInstanceID(), 0, pathID);
    Object* target = &object;
    AddWritten(
        pathID, object.GetClassID(), typeID, scriptTypeIndex,
        [target](StreamWriteTransfer& writer) {
            SerializedObjectRoot root{*target};
            writer.TransferRoot(root, target->GetClassName());
        },
        [target](TypeTree& tree) { GenerateObjectTypeTree(*target, tree, kTransferOptionFileReferences); });
}

// No byte swapping happens here: the bytes have to be in the file's byte order already. Without a
// tree, the type keeps any layout it has, or gets an empty one when the metadata is written.
void SerializedFileBuilder::AddRawObject(int64_t pathID, int classID, const std::vector<uint8_t>& bytes,
                                         const TypeTree* tree, int32_t typeID)
{
    WrittenObject object{pathID, classID, typeID != kTypeIDFromClass ? typeID : classID, -1, bytes};
    if (tree != nullptr)
        SetStoredTypeTree(object.typeID, *tree);
    m_Objects[pathID] = std::move(object);
}

void SerializedFileBuilder::SetStoredTypeTree(int32_t typeID, const TypeTree& tree)
{
    // emplace leaves an existing entry alone, so the old layout has to be erased first.
    m_Types.erase(typeID);
    m_Types.emplace(typeID, tree);
}

int SerializedFileBuilder::AddExternalReference(const std::string& pathName, const uint8_t* guid, int32_t type)
{
    ExternalReference reference;
    reference.pathName = pathName;
    reference.type = type;
    if (guid != nullptr)
        std::memcpy(reference.guid, guid, 16);
    m_Externals.push_back(reference);
    // The size after the push is the index: the first external gets 1, because file ID 0 stands
    // for this file.
    return int(m_Externals.size());
}

int SerializedFileBuilder::AddScriptType(int32_t localFileIndex, int64_t localIdentifier)
{
    m_ScriptTypes.push_back(LocalScriptReference{localFileIndex, localIdentifier});
    // Counts from 0, unlike the external index; objects carry it as their scriptTypeIndex, with -1
    // for none.
    return int(m_ScriptTypes.size() - 1);
}

void SerializedFileBuilder::MapInstanceID(int instanceID, int32_t fileID, int64_t pathID)
{
    // A later mapping of the same ID wins, but it affects only objects added after it, as earlier
    // ones are already bytes.
    m_References[instanceID] = SerializedReference{fileID, pathID};
}

// The two lists run in parallel: starts[i] belongs to objects[i]. Starts are stored as given, so
// the caller decides what they count from.
std::vector<uint8_t> SerializedFileBuilder::WriteMetadata(const std::vector<const WrittenObject*>& objects,
                                                          const std::vector<uint32_t>& starts) const
{
    const uint32_t version = m_Options.version;
    MetadataWriter writer(m_Options.bigEndian);
    if (version >= 7)
        writer.WriteString(m_Options.engineVersion);
    if (version >= 8)
        writer.Write<int32_t>(m_Options.targetPlatform);

    // Only the types the objects use are stored.
    std::map<int32_t, const TypeTree*> used;
    for (const WrittenObject* object : objects)
    {
        auto found = m_Types.find(object->typeID);
        // The map drops duplicates and sorts by type ID, negative ones first. A type without a
        // known layout is kept as null and gets an empty tree below.
        used[object->typeID] = found != m_Types.end() ? &found->second : nullptr;
    }
    // From version 13 on the types are listed even without trees, and a flag tells which it is.
    // Before that, leaving out the trees means a count of 0 and no entries.
    if (version >= 13)
    {
        writer.Write<uint8_t>(m_Options.typeTrees ? 1 : 0);
        writer.Write<int32_t>(int32_t(used.size()));
        for (const auto& type : used)
        {
            writer.Write<int32_t>(type.first);
            uint8_t zeros[16] = {};
            // Negative type IDs carry a second 16-byte block: ahead of its tree, type -1 takes 4 +
            // 32 = 36 bytes and type 114 takes 4 + 16 = 20.
            if (type.first < 0)
                writer.WriteBytes(zeros, 16);
            writer.WriteBytes(zeros, 16);
            if (m_Options.typeTrees)
            {
                TypeTree empty(kMemTypeTree);
                WriteTypeTree(writer, type.second ? *type.second : empty, version);
            }
        }
    }
    else
    {
        writer.Write<int32_t>(m_Options.typeTrees ? int32_t(used.size()) : 0);
        if (m_Options.typeTrees)
        {
            for (const auto& type : used)
            {
                writer.Write<int32_t>(type.first);
                TypeTree empty(kMemTypeTree);
                WriteTypeTree(writer, type.second ? *type.second : empty, version);
            }
        }
    }
    if (version >= 7 && version <= 13)
        writer.Write<int32_t>(0);

    writer.Write<int32_t>(int32_t(objects.size()));
    for (size_t i = 0; i < objects.size(); ++i)
    {
        const WrittenObject& object = *objects[i];
        if (version >= 14)
        {
            // The 64-bit ID is aligned within the metadata, so padding can occur between entries.
            // Before version 14 the ID is cut to 32 bits and has to fit in them.
            writer.Align();
            writer.Write<int64_t>(object.pathID);
        }
        else
        {
            writer.Write<int32_t>(int32_t(object.pathID));
        }
        writer.Write<uint32_t>(starts[i]);
        writer.Write<uint32_t>(uint32_t(object.bytes.size()));
        writer.Write<uint32_t>(uint32_t(object.typeID));
        writer.Write<uint16_t>(uint16_t(object.classID));
        writer.Write<int16_t>(version >= 11 ? object.scriptTypeIndex : int16_t(-1));
        if (version >= 15)
            writer.Write<uint8_t>(0);
    }
    if (version >= 11)
    {
        writer.Write<int32_t>(int32_t(m_ScriptTypes.size()));
        for (const LocalScriptReference& script : m_ScriptTypes)
        {
            writer.Write<int32_t>(script.localFileIndex);
            if (version >= 14)
            {
                writer.Align();
                writer.Write<int64_t>(script.localIdentifier);
            }
            else
            {
                writer.Write<int32_t>(int32_t(script.localIdentifier));
            }
        }
    }
    writer.Write<int32_t>(int32_t(m_Externals.size()));
    for (const ExternalReference& external : m_Externals)
    {
        if (version >= 6)
            writer.WriteString("");
        if (version >= 5)
        {
            writer.WriteGUID(external.guid);
            writer.Write<int32_t>(external.type);
        }
        writer.WriteString(external.pathName);
    }
    if (version >= 5)
        writer.WriteString("");
    // Bytes returns a reference, so without the move the whole buffer would be copied.
    return std::move(writer.Bytes());
}

void SerializedFileBuilder::CopyObjectBytes(std::vector<uint8_t>& file, size_t offset, const WrittenObject& object)
{
    // An empty vector may return a null data pointer, which memcpy must not be given. The file has
    // to be sized for the object beforehand.
    if (!object.bytes.empty())
        std::memcpy(file.data() + offset, object.bytes.data(), object.bytes.size());
}

std::vector<uint8_t> SerializedFileBuilder::Build() const
{
    std::vector<const WrittenObject*> objects;
    // The map yields the objects in ascending path ID order, whatever order they were added in.
    for (const auto& entry : m_Objects)
        objects.push_back(&entry.second);

    const uint32_t version = m_Options.version;
    // Objects start 8-byte aligned, relative to the data offset.
    std::vector<uint32_t> starts;
    size_t dataSize = 0;
    for (const WrittenObject* object : objects)
    {
        // Objects of 5 and 12 bytes start at 0 and 8 and give a data size of 20; no padding
        // follows the last one.
        dataSize = AlignTo(dataSize, 8);
        starts.push_back(uint32_t(dataSize));
        dataSize += object->bytes.size();
    }

    std::vector<uint8_t> file(kSerializedFileHeaderSize, 0);
    if (version >= 9)
    {
        // The starts count from the data offset, so the metadata can be written before its own
        // size fixes that offset.
        std::vector<uint8_t> metadata = WriteMetadata(objects, starts);
        // Header and metadata of 105 bytes together put the data at 112; the gap is filled with
        // zeros.
        size_t dataOffset = AlignTo(kSerializedFileHeaderSize + metadata.size(), 16);
        file.insert(file.end(), metadata.begin(), metadata.end());
        file.resize(dataOffset, 0);
        file.resize(dataOffset + dataSize, 0);
        for (size_t i = 0; i < objects.size(); ++i)
            CopyObjectBytes(file, dataOffset + starts[i], *objects[i]);
        PutBigEndianWord(file, 0, uint32_t(metadata.size()));
        PutBigEndianWord(file, 4, uint32_t(file.size()));
        PutBigEndianWord(file, 8, version);
        PutBigEndianWord(file, 12, uint32_t(dataOffset));
        file[16] = m_Options.bigEndian ? 1 : 0;
        return file;
    }

    // Older files keep the metadata at the end; object starts count from the file start.
    for (uint32_t& start : starts)
        start += kSerializedFileHeaderSize;
    // The starts must be shifted by the header size before this call, as the metadata records
    // them.
    std::vector<uint8_t> metadata = WriteMetadata(objects, starts);
    file.resize(kSerializedFileHeaderSize + dataSize, 0);
    for (size_t i = 0; i < objects.size(); ++i)
        CopyObjectBytes(file, starts[i], *objects[i]);
    file.push_back(m_Options.bigEndian ? 1 : 0);
    file.insert(file.end(), metadata.begin(), metadata.end());
    // The extra 1 counts the byte-order byte pushed in front of the metadata.
    PutBigEndianWord(file, 0, uint32_t(metadata.size() + 1));
    PutBigEndianWord(file, 4, uint32_t(file.size()));
    PutBigEndianWord(file, 8, version);
    PutBigEndianWord(file, 12, 0);
    return file;
}

bool SerializedFileBuilder::WriteFile(const std::string& path) const
{
    std::vector<uint8_t> bytes = Build();
    return WriteBytesToFile(bytes.data(), bytes.size(), path);
}

bool WriteCompanionFile(const std::string& serializedFilePath, const char* extension, const std::vector<uint8_t>& bytes)
{
    return WriteBytesToFile(bytes.data(), bytes.size(), AppendPathExtension(serializedFilePath, extension));
}
