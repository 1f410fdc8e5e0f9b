#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/ObjectModel/Serialize/CacheStreamReader.h"

class Object;
class TypeTree;
class FileCacherRead;
class ResourceImageBuffer;
class SerializedObjectReadRun;
class StreamReadTransfer;

// Format versions this reader understands.
constexpr uint32_t kSerializedFileOldestVersion = 2;
constexpr uint32_t kSerializedFileNewestVersion = 15;
constexpr uint32_t kSerializedFileHeaderSize = 20;
// The only build target files for this player may name.
constexpr int32_t kSerializedFileTargetPlatform = 9;
constexpr size_t kSerializedFileCacheBlockSize = 7168;

// Results of SerializedFile::InitializeRead.
constexpr int kSerializedFileOpened = 0;
constexpr int kSerializedFileNewerFormat = 1;
constexpr int kSerializedFileFailed = -1;

// The engine version text written into files and compared with stored files that carry no
// type trees; a stored text with a line feed is compared, after it, with the build identity.
const char* GetOrvexEngineVersionText();
const char* GetOrvexBuildIdentityText();

struct SerializedTypeRecord
{
    uint8_t scriptID[16] = {};
    uint8_t typeHash[16] = {};
    TypeTree* typeTree = nullptr;   // owned, may be null
    int32_t equalState = -1;        // -1 not compared, 0 equal to the reading code's tree, 1 different
    // The stored tree had no root node: the type's layout is unknown, so its objects are not read.
    bool rootlessTree = false;
};

// One entry of a file's object table; a scene's table holds tens of thousands of them while it
// loads. The stripped flags, rarely set, are kept beside the table (SerializedFile::IsStripped).
struct SerializedObjectInfo
{
    // Left unset: a table of tens of thousands of entries is sized and then written whole.
    SerializedObjectInfo() {}

    int64_t pathID;
    uint32_t byteStart;   // absolute within the serialized file (data offset included)
    uint32_t byteSize;
    uint32_t typeID;
    int16_t classID;
    int16_t scriptTypeIndex;
};
static_assert(sizeof(SerializedObjectInfo) == 24, "the object table is sized for large scenes");

struct ExternalReference
{
    std::string pathName;
    int32_t type = 0;
    uint8_t guid[16] = {};
};

struct LocalScriptReference
{
    int32_t localFileIndex;
    int64_t localIdentifier;
};

struct SerializedObjectDescription
{
    int classID;
    LocalScriptReference script;   // (-1, 0) without a script
    MemoryLabel label;
};

// One serialized file opened for reading: header and metadata are parsed once; objects are
// read one at a time on request. Every count, size and offset taken from the file is checked
// against what the file holds before it is used, so a damaged file fails to open instead of
// reading out of range.
class SerializedFile
{
public:
    SerializedFile();
    // Holders call Release instead.
    ~SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    // images: GPU ("resG"), default ("res") and streamed, each may be null; the file takes them.
    // endOffset -1 means the end of the underlying file.
    int InitializeRead(const std::string& path, ResourceImageBuffer* images[kResourceImageKindCount], size_t blockSize,
                       uint32_t readFlags, int32_t readOffset, int32_t endOffset);

    void Retain() { m_ReferenceCount.fetch_add(1); }
    // Destroys the file with the last reference.
    void Release();

    bool HasObject(int64_t pathID) const { return FindObject(pathID) != nullptr; }
    int GetClassID(int64_t pathID) const;
    // Inline: a load asks it for every object it is about to produce.
    bool GetObjectInfo(int64_t pathID, SerializedObjectDescription& description) const
    {
        const SerializedObjectInfo* info = FindObject(pathID);
        if (info == nullptr)
            return false;
        Describe(*info, description);
        return true;
    }
    // The table entry of pathID, or null. Most files number their objects without gaps: the path
    // ID is then the place in the table, answered inline; other tables are searched.
    const SerializedObjectInfo* FindObject(int64_t pathID) const
    {
        const uint64_t dense = uint64_t(pathID) - uint64_t(m_Objects.empty() ? 0 : m_Objects.front().pathID);
        if (dense < m_Objects.size() && m_Objects[size_t(dense)].pathID == pathID)
            return &m_Objects[size_t(dense)];
        return SearchObject(pathID);
    }
    // The memory label every object of the file is made under.
    MemoryLabel GetObjectLabel() const { return m_ObjectLabel; }
    // The same for an entry of GetObjects(), for a walk that found it there itself.
    void Describe(const SerializedObjectInfo& info, SerializedObjectDescription& description) const
    {
        description.classID = info.classID;
        description.label = m_ObjectLabel;
        description.script = LocalScriptReference{-1, 0};
        if (info.scriptTypeIndex >= 0 && size_t(info.scriptTypeIndex) < m_ScriptTypes.size())
            description.script = m_ScriptTypes[size_t(info.scriptTypeIndex)];
    }
    int64_t GetHighestPathID() const { return m_Objects.empty() ? 0 : m_Objects.back().pathID; }
    // The entry's stripped flag as stored (formats that carry it); not used by reading.
    bool IsStripped(int64_t pathID) const;
    // Path IDs of entries whose class has a factory.
    void GetProducibleObjectIDs(std::vector<int64_t>& pathIDs) const;

    // Reads the stored data of pathID into object. storedTree receives the stored layout (may be
    // null), usedCheckedReader whether the layout differed from the reading code's.
    void ReadObject(int64_t pathID, bool threaded, bool persistent, const TypeTree** storedTree,
                    bool* usedCheckedReader, Object& object);
    // The same read as one of a run of this file's objects (SerializedObjectReadRun.h).
    void ReadObject(SerializedObjectReadRun& run, int64_t pathID, const TypeTree** storedTree, bool* usedCheckedReader,
                    Object& object);
    // The same for an entry of GetObjects() its caller holds already.
    void ReadObject(SerializedObjectReadRun& run, const SerializedObjectInfo& info, const TypeTree** storedTree,
                    bool* usedCheckedReader, Object& object);

    void AddExternalReference(const ExternalReference& reference) { m_Externals.push_back(reference); }
    const std::vector<ExternalReference>& GetExternalReferences() const { return m_Externals; }
    const std::vector<SerializedObjectInfo>& GetObjects() const { return m_Objects; }
    const std::vector<LocalScriptReference>& GetScriptTypes() const { return m_ScriptTypes; }
    const SerializedTypeRecord* FindTypeRecord(int32_t typeID) const;

    bool IsSwapped() const { return m_Swapped != 0; }
    bool HasTypeTrees() const { return m_HasTypeTrees != 0; }
    uint32_t GetReadOptions() const { return m_ReadOptions; }
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }
    uint32_t GetFormatVersion() const { return m_FormatVersion; }
    bool IsExternalStream() const { return m_IsExternalStream != 0; }
    void SetIsExternalStream(bool external) { m_IsExternalStream = external ? 1 : 0; }
    const std::string& GetPath() const { return m_Path; }
    // The block source the file's objects are read through (only while the file is open).
    const FileCacherRead& GetBlockSource() const { return *m_Reader; }

private:
    friend class SerializedFileMetadataParser;
    friend class SerializedObjectReadRun;

    const SerializedObjectInfo* SearchObject(int64_t pathID) const;
    // The type record of an entry, made empty when the file lists none for it.
    struct TypeRecordCacheEntry;
    SerializedTypeRecord& TypeRecordOf(uint32_t typeID);
    SerializedTypeRecord& CacheTypeRecord(TypeRecordCacheEntry& cached, uint32_t typeID);
    bool ReadHeaderAndMetadata();
    bool ExtractScriptTypeIndices();
    void ApplyClassFixups();
    bool EngineVersionMatches() const;
    void MarkStripped(size_t objectIndex, size_t objectCount);
    __attribute__((noinline)) void ReportMismatch(int classID, uint32_t expected, size_t read, Object& object) const;
    void CompareStoredTypeTree(SerializedTypeRecord& record, Object& object);
    __attribute__((noinline)) void ReportRootlessTree(const SerializedObjectInfo& info) const;
    // The layout that equal trees allow, the way of nearly every object; inline for the run's
    // reads (defined with the run, SerializedObjectReadRun.h).
    template <class Transfer, class StoredObject>
    void ReadStreamed(Transfer& transfer, CacheReaderBase& source, const SerializedObjectInfo& info, size_t position,
                      StoredObject& object);
    // A read that ran out of the object's range wanted what the class writes for the object as
    // it now stands: reported as a mismatch against that.
    __attribute__((noinline)) void ReportStreamedReadEnd(const SerializedObjectInfo& info, size_t consumed,
                                                         Object& object) const;
    // The byte-swapped and the checked reader, kept out of the common path's frame.
    __attribute__((noinline)) void ReadSwapped(const SerializedObjectInfo& info, uint32_t options, size_t position,
                                               Object& object);
    __attribute__((noinline)) void ReadChecked(const SerializedObjectInfo& info, const TypeTree& storedTree,
                                               uint32_t options, size_t position, Object& object);

    std::map<int32_t, SerializedTypeRecord> m_Types;
    // A file's objects share a few types: each record is looked up in the map about once.
    struct TypeRecordCacheEntry
    {
        uint32_t typeID = 0;
        SerializedTypeRecord* record = nullptr;
    };
    static constexpr size_t kTypeRecordCacheSize = 8;
    TypeRecordCacheEntry m_TypeRecordCache[kTypeRecordCacheSize];
    int32_t m_ReadOffset = 0;
    int32_t m_EndOffset = 0;
    std::vector<SerializedObjectInfo> m_Objects;
    // By place in m_Objects; empty while no entry is stripped.
    std::vector<bool> m_Stripped;
    // Where the last look-up ended: files are mostly read in path-ID order, so the next object
    // asked for usually sits there or just after. Only a hint; any thread may move it.
    mutable std::atomic<size_t> m_FindHint{0};
    uint8_t m_Swapped = 0;
    uint8_t m_IsExternalStream = 0;
    uint32_t m_ReadOptions = 0;
    uint8_t m_HasTypeTrees = 0;
    int32_t m_TargetPlatform = -2;
    MemoryLabel m_ObjectLabel = kMemBaseObject;
    std::vector<LocalScriptReference> m_ScriptTypes;
    std::vector<ExternalReference> m_Externals;
    FileCacherRead* m_Reader = nullptr;
    ResourceImageBuffer* m_ResourceImages[kResourceImageKindCount] = {nullptr, nullptr, nullptr};
    std::atomic<int32_t> m_ReferenceCount{1};

    std::string m_Path;
    std::string m_EngineVersion;
    uint32_t m_FormatVersion = 0;
};

// The class name of a script component's script, empty when its script cannot be found; named in
// the layout-mismatch report. Installed by the script component.
using ScriptClassNameFunction = std::string (*)(Object& scriptComponent);
void SetScriptClassNameFunction(ScriptClassNameFunction function);
// Through the installed function; empty without one.
std::string GetScriptClassNameOf(Object& scriptComponent);
