/*
 * Opens a serialized file and fills live objects from it. InitializeRead checks the header, loads
 * the metadata block in one piece and lets the parser fill the type, object, script and external
 * tables; formats below 11 then get their script indices out of the object data, and class
 * replacement runs last. An object read finds its entry by path ID, takes the type record and goes
 * one of three ways: through the stored type tree, byte-swapped, or streamed directly. The tree
 * comparison result lives in the type record, so later objects of the type reuse it. Lookups and
 * reads need an InitializeRead that returned kSerializedFileOpened.
 */
#include "Runtime/ObjectModel/SerializedFile.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/ClassRecord.h"
#include "Runtime/ObjectModel/KnownClassIDs.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/ProducibleClassCache.h"
#include "Runtime/ObjectModel/SerializedObjectReadRun.h"
#include "Runtime/ObjectModel/SerializedObjectRoot.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/FileCacherRead.h"
#include "Runtime/ObjectModel/Serialize/ReadTypeTree.h"
#include "Runtime/ObjectModel/Serialize/ResourceImageBuffer.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwapEndianBytes.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
// A read that ran out of the object's range wanted what the class writes for the object as it
// now stands; rare, so kept out of the per-object path.
__attribute__((noinline)) size_t BytesWantedAfterOverrun(size_t consumed, Object& object)
{
    // The stopped stream can't tell how far the class wanted to go, so the object is written to
    // memory and the output measured. With a 40-byte range and a class that writes 52 bytes the
    // result is 52; if it writes only 36, the 40 already consumed win.
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(0);
    writer.GetStream().Init(sink);
    object.TransferWrite(writer);
    writer.GetStream().Finish();
    return std::max(bytes.size(), consumed);
}

// The stream stops at the end of the object's range.
inline size_t ConsumedBytes(CacheStreamReader& stream, size_t start, Object& object)
{
    // Start and End are both positions in the underlying file, so the difference is the object's
    // own byte count. Only an overrun pays for the extra write.
    const size_t consumed = stream.End() - start;
    if (!stream.IsOutOfBounds())
        return consumed;
    return BytesWantedAfterOverrun(consumed, object);
}
}  // namespace

// EngineVersionMatches compares this text for equality with the version stored in a file. Changing
// it changes which files without type trees can be opened.
const char* GetOrvexEngineVersionText()
{
    return "1.0.0r1";
}

// Matched against whatever follows the first line feed of a stored version string, so a file that
// carries a second line is bound to this exact text.
const char* GetOrvexBuildIdentityText()
{
    return "orvex-player-1.0.0r1";
}

namespace
{
// The low six bits. ReadObject sets them on each object it reads from a file opened with
// kTransferOptionBuiltinResource.
constexpr uint32_t kSerializedFileAllHideFlags = 0x3f;
// Compared with a script reference's localIdentifier in ApplyClassFixups; the reference must also
// point at the default resources file to count.
constexpr int kSerializedFileDefaultResourcesScriptID = 12000;

// An uninitialised block under a memory label, freed with the scope.
class LabeledBuffer
{
public:
    // A size of 0 allocates nothing and leaves Data() null, so a caller has to tell an empty
    // buffer from a failed allocation by the size it asked for.
    LabeledBuffer(size_t size, MemoryLabel label)
        : m_Data(size > 0 ? static_cast<uint8_t*>(AllocateLabeled(size, label, 16, __FILE__, __LINE__)) : nullptr),
          m_Label(label)
    {
    }
    ~LabeledBuffer()
    {
        if (m_Data != nullptr)
            FreeLabeled(m_Data, m_Label);
    }
    // A copy would free the same block a second time.
    LabeledBuffer(const LabeledBuffer&) = delete;
    LabeledBuffer& operator=(const LabeledBuffer&) = delete;
    uint8_t* Data() { return m_Data; }

private:
    uint8_t* m_Data;
    // Kept because the block has to be freed under the label it was allocated with.
    MemoryLabel m_Label;
};

// The header words are big-endian whatever the file's endianness byte says, so they are put
// together by shifts and need no swap test: 00 00 00 0E gives 14 on any machine. Each byte is
// widened to unsigned first, as a byte of 0x80 or more shifted by 24 would not fit a signed int.
uint32_t ReadBigEndianWord(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}
}  // namespace

// Bounds-checked reading of the metadata block: any read past its end marks the parse failed
// and yields zeros, so a truncated or lying file can only fail the open.
class SerializedFileMetadataParser
{
public:
    SerializedFileMetadataParser(const uint8_t* begin, size_t size, bool swap)
        : m_Begin(begin), m_Cursor(begin), m_End(begin + size), m_Swap(swap)
    {
    }

    // Nothing resets the flag, so a caller may read several fields in a row and test once before
    // it uses them.
    bool Failed() const { return m_Failed; }
    size_t Left() const { return static_cast<size_t>(m_End - m_Cursor); }
    const uint8_t*& Cursor() { return m_Cursor; }
    const uint8_t* End() const { return m_End; }

    template <class T>
    T Read()
    {
        if (m_Failed || Left() < sizeof(T))
        {
            // Moving the cursor to the end leaves nothing for later reads, so parsing can't resume
            // in the middle of a field.
            m_Failed = true;
            m_Cursor = m_End;
            return T{};
        }
        return ReadChecked<T>();
    }

    // For fixed-size records whose whole length was checked once: no per-field test.
    template <class T>
    T ReadChecked()
    {
        T value;
        // Copied rather than dereferenced, since the packed metadata gives no alignment for T.
        std::memcpy(&value, m_Cursor, sizeof(T));
        m_Cursor += sizeof(T);
        if (m_Swap)
            SwapEndianBytes(value);
        return value;
    }

    // Read as four 32-bit words, each swapped if the file is, and not as 16 raw bytes.
    // ApplyClassFixups relies on this when it compares the result with words in machine order.
    void ReadGUID(uint8_t guid[16])
    {
        for (int i = 0; i < 4; ++i)
        {
            uint32_t word = Read<uint32_t>();
            std::memcpy(guid + i * 4, &word, 4);
        }
    }

    void ReadBytes(uint8_t* destination, size_t size)
    {
        // On failure the destination keeps its old content; callers must test Failed() before
        // using it.
        if (m_Failed || Left() < size)
        {
            m_Failed = true;
            m_Cursor = m_End;
            return;
        }
        std::memcpy(destination, m_Cursor, size);
        m_Cursor += size;
    }

    // To the terminator, or to the end of the metadata.
    std::string ReadString()
    {
        // Running out of data is not a failure here: a missing terminator takes the rest of the
        // block, and a read at the very end gives an empty string. Callers that need more have to
        // notice it on their next fixed-size read.
        const void* terminator = Left() > 0 ? std::memchr(m_Cursor, 0, Left()) : nullptr;
        const uint8_t* stop = terminator ? static_cast<const uint8_t*>(terminator) : m_End;
        std::string text(reinterpret_cast<const char*>(m_Cursor), static_cast<size_t>(stop - m_Cursor));
        m_Cursor = terminator ? stop + 1 : m_End;
        return text;
    }

    // Padding to a multiple of 4 counted from the start of the metadata.
    void AlignFromStart()
    {
        size_t offset = static_cast<size_t>(m_Cursor - m_Begin);
        // At offset 13 the remainder is 1 and the padding 3; at offset 16 the inner result is 4,
        // which the outer mask turns into 0.
        size_t padding = (4 - (offset & 3)) & 3;
        if (padding > Left())
        {
            m_Failed = true;
            m_Cursor = m_End;
            return;
        }
        m_Cursor += padding;
    }

    // A count of entries of at least minimumEntrySize bytes each must fit in what is left.
    bool CountFits(int32_t count, size_t minimumEntrySize)
    {
        // The product is formed in 64 bits, so a huge count can't wrap to a small one. The test
        // bounds what a caller reserves for the count, but entries may be longer than the minimum,
        // so their own reads still need checking.
        if (m_Failed || count < 0 || static_cast<uint64_t>(count) * minimumEntrySize > Left())
        {
            m_Failed = true;
            return false;
        }
        return true;
    }

    void Fail() { m_Failed = true; }

private:
    const uint8_t* m_Begin;
    const uint8_t*& CursorRef() { return m_Cursor; }
    const uint8_t* m_Cursor;
    const uint8_t* m_End;
    bool m_Swap;
    bool m_Failed = false;

public:
    // Fills the tables of file from the metadata; objectLimit bounds the object data.
    bool Parse(SerializedFile& file, uint32_t version, uint32_t dataOffset, uint64_t objectLimit)
    {
        // The sections are read strictly in stored order, each starting where the one before left
        // the cursor. A version that has an extra field must consume it even if the value is not
        // used, or everything after it shifts.
        if (version >= 7)
            file.m_EngineVersion = ReadString();
        if (version >= 8)
        {
            file.m_TargetPlatform = Read<int32_t>();
            // Tested before the comparison below; a truncated block would otherwise yield 0 and be
            // reported as a wrong build target.
            if (Failed())
                return false;
            if (file.m_TargetPlatform != kSerializedFileTargetPlatform)
            {
                ErrorString(FormatString("The file can not be loaded because it was created for another build target that "
                                         "is not compatible with this platform.\nPlease make sure to build AssetBundles "
                                         "using the build target platform that it is used by.\nFile's Build target is: %d\n",
                                         file.m_TargetPlatform));
                return false;
            }
        }
        if (!ParseTypes(file, version))
            return false;
        // Steps over a word that versions 7 to 13 store between the types and the objects.
        if (version >= 7 && version <= 13)
            Read<int32_t>();
        if (!ParseObjects(file, version, dataOffset, objectLimit))
            return false;
        // Without type trees the data can only be read with the layout of the running classes, so
        // the versions must agree. The test comes after ParseObjects because a file without
        // objects is exempt, as are built-in resources.
        if (!file.m_Objects.empty() && !file.m_HasTypeTrees && !(file.m_ReadOptions & kTransferOptionBuiltinResource) &&
            !file.EngineVersionMatches())
        {
            ErrorString(FormatString("Invalid serialized file version. File: \"%s\". Expected version: %s. Actual version: %s.",
                                     file.m_Path.c_str(), GetOrvexEngineVersionText(), file.m_EngineVersion.c_str()));
            return false;
        }
        if (version >= 11 && !ParseScriptTypes(file, version))
            return false;
        if (!ParseExternals(file, version))
            return false;
        // Consumes a trailing string. As ReadString does not fail at the end of the block, a file
        // that stops right before it still opens.
        if (version >= 5)
            ReadString();
        return !Failed();
    }

private:
    bool ParseTypes(SerializedFile& file, uint32_t version)
    {
        if (version >= 13)
            file.m_HasTypeTrees = Read<uint8_t>();
        int32_t count = Read<int32_t>();
        // Versions below 13 have no such byte: each of their type entries carries a tree, so any
        // entry at all means trees are present.
        if (version < 13)
            file.m_HasTypeTrees = count > 0 ? 1 : 0;
        // From 13 on the smallest entry is a 4-byte type ID and a 16-byte hash, 20 in all; before
        // that only the type ID is certain.
        if (!CountFits(count, version >= 13 ? 20 : 4))
            return false;
        for (int32_t i = 0; i < count; ++i)
        {
            int32_t typeID = Read<int32_t>();
            SerializedTypeRecord record;
            if (version >= 13)
            {
                // Negative type IDs have 16 more bytes in front of the hash. Skipping them would
                // shift every later entry.
                if (typeID < 0)
                    ReadBytes(record.scriptID, 16);
                ReadBytes(record.typeHash, 16);
            }
            // Tested before the tree is allocated, so this exit has nothing to free.
            if (Failed())
                return false;
            if (version < 13 || file.m_HasTypeTrees)
            {
                TypeTree* tree = NewLabeled<TypeTree>(kMemTypeTree, kMemTypeTree);
                if (!ReadTypeTree(*tree, m_Cursor, m_End, static_cast<int>(version), m_Swap))
                {
                    DeleteLabeled(tree, kMemTypeTree);
                    return false;
                }
                // A tree without nodes is dropped and only the mark kept; ReadObject refuses
                // objects of such a type instead of reading them as if no tree had been stored.
                if (tree->GetNodeCount() == 0)
                {
                    DeleteLabeled(tree, kMemTypeTree);
                    record.rootlessTree = true;
                }
                else
                {
                    record.typeTree = tree;
                }
            }
            SerializedTypeRecord& stored = file.m_Types[typeID];
            // If a type ID appears twice the later entry wins, and the earlier tree is deleted
            // before its pointer is overwritten. From here the map owns the tree, also when a
            // later step fails the open, and the file's destructor deletes it.
            if (stored.typeTree != nullptr)
                DeleteLabeled(stored.typeTree, kMemTypeTree);
            stored = record;
        }
        return true;
    }

    bool ParseObjects(SerializedFile& file, uint32_t version, uint32_t dataOffset, uint64_t objectLimit)
    {
        int32_t count = Read<int32_t>();
        // 20 bytes is the packed narrow entry, the smallest layout; wide entries take 24 or 25.
        // ParseObjectEntries does the exact check for its layout.
        if (!CountFits(count, 20))
            return false;
        // The byte order becomes a template argument here and the layout one below, so neither is
        // tested again for each entry.
        if (m_Swap)
            return ParseObjectsSwapped<true>(file, count, version, dataOffset, objectLimit);
        return ParseObjectsSwapped<false>(file, count, version, dataOffset, objectLimit);
    }

    // Narrow: int32 path IDs, entries packed. Wide: 4-aligned entries with int64 path IDs, from
    // the next version also a stripped flag.
    enum class ObjectEntryLayout
    {
        kNarrow,
        kWide,
        kWideWithStrippedFlag,
    };

    template <bool kSwap>
    bool ParseObjectsSwapped(SerializedFile& file, int32_t count, uint32_t version, uint32_t dataOffset,
                             uint64_t objectLimit)
    {
        if (version >= 15)
            return ParseObjectEntries<kSwap, ObjectEntryLayout::kWideWithStrippedFlag>(file, count, version, dataOffset,
                                                                                       objectLimit);
        if (version >= 14)
            return ParseObjectEntries<kSwap, ObjectEntryLayout::kWide>(file, count, version, dataOffset, objectLimit);
        return ParseObjectEntries<kSwap, ObjectEntryLayout::kNarrow>(file, count, version, dataOffset, objectLimit);
    }

    template <class T, bool kSwap>
    static T Load(const uint8_t* at)
    {
        T value;
        std::memcpy(&value, at, sizeof(T));
        if constexpr (kSwap)
            SwapEndianBytes(value);
        return value;
    }

    // A scene holds tens of thousands of entries. Wide entries start on a multiple of 4 counted
    // from the metadata start, so after the first one's padding every entry takes its record
    // rounded up to 4: the room of the whole table is known from the count and checked once, and
    // the entries are read at fixed strides without a test of their own.
    template <bool kSwap, ObjectEntryLayout kLayout>
    bool ParseObjectEntries(SerializedFile& file, int32_t count, uint32_t version, uint32_t dataOffset,
                            uint64_t objectLimit)
    {
        constexpr bool kWide = kLayout != ObjectEntryLayout::kNarrow;
        constexpr size_t kIDSize = kWide ? 8 : 4;
        // ID, byte start, byte size, type ID, class ID and script index: 20 bytes narrow, 24 wide,
        // 25 with the stripped flag.
        constexpr size_t kRecordSize = kIDSize + 4 + 4 + 4 + 2 + 2 +
                                       (kLayout == ObjectEntryLayout::kWideWithStrippedFlag ? 1 : 0);
        // 20 and 24 stay as they are, 25 becomes 28.
        constexpr size_t kStride = kWide ? (kRecordSize + 3) & ~size_t(3) : kRecordSize;
        // A wide entry in the machine's byte order is laid out as the table's entry is.
        constexpr bool kCopiedWhole = kWide && !kSwap && std::endian::native == std::endian::little &&
                                      kRecordSize >= sizeof(SerializedObjectInfo) &&
                                      offsetof(SerializedObjectInfo, byteStart) == kIDSize &&
                                      offsetof(SerializedObjectInfo, byteSize) == kIDSize + 4 &&
                                      offsetof(SerializedObjectInfo, typeID) == kIDSize + 8 &&
                                      offsetof(SerializedObjectInfo, classID) == kIDSize + 12 &&
                                      offsetof(SerializedObjectInfo, scriptTypeIndex) == kIDSize + 14;
        std::vector<SerializedObjectInfo>& objects = file.m_Objects;
        objects.clear();
        // An empty table consumes nothing, not even the padding, and the count - 1 below needs at
        // least one entry.
        if (count <= 0)
            return true;
        const size_t firstPadding = kWide ? (0 - static_cast<size_t>(m_Cursor - m_Begin)) & 3 : 0;
        // The last entry is not followed by padding. Three entries with the stripped flag from
        // offset 13 take 3 + 2 * 28 + 25 = 84 bytes; asking for three full strides would refuse a
        // table that ends the block.
        const uint64_t tableBytes = firstPadding + uint64_t(count - 1) * kStride + kRecordSize;
        if (tableBytes > Left())
        {
            m_Cursor = m_End;
            Fail();
            return false;
        }
        const uint8_t* const table = m_Cursor + firstPadding;
        // Below 11 the entry's last two bytes are passed over and the index set to -1, to be
        // filled in later by ExtractScriptTypeIndices.
        const bool hasScriptTypeIndices = version >= 11;
        // Object data must end inside the object range, which a 32-bit byte start can address.
        const uint64_t dataLimit = std::min<uint64_t>(objectLimit, 0xffffffffull);
        // Sized without clearing (the entries' constructor leaves them unset): every entry is
        // written right below, or the open fails.
        objects.resize(static_cast<size_t>(count));
        SerializedObjectInfo* const infos = objects.data();
        auto parseEntry = [&](const uint8_t* entry, SerializedObjectInfo& info) {
            // Added in 64 bits, so a start that overflows 32 bits is caught by the limit below
            // instead of wrapping: 0xfffff800 + 0x1000 gives 0x100000800, which is above any
            // dataLimit.
            const uint64_t start = uint64_t(Load<uint32_t, kSwap>(entry + kIDSize)) + dataOffset;
            if constexpr (kCopiedWhole)
            {
                // The stored entry is the table's own up to the byte start, which counts from
                // the data, and the few class IDs that were replaced.
                std::memcpy(&info, entry, sizeof(SerializedObjectInfo));
                info.byteStart = static_cast<uint32_t>(start);
                if (info.classID >= kFirstReplacedClassID)
                    info.classID = CurrentClassID(info.classID);
            }
            else
            {
                // A narrow ID is widened with its sign, so -5 stays -5 and the ascending order of
                // the table is kept.
                info.pathID = kWide ? Load<int64_t, kSwap>(entry) : Load<int32_t, kSwap>(entry);
                info.byteStart = static_cast<uint32_t>(start);
                info.byteSize = Load<uint32_t, kSwap>(entry + kIDSize + 4);
                info.typeID = Load<uint32_t, kSwap>(entry + kIDSize + 8);
                info.classID = CurrentClassID(Load<int16_t, kSwap>(entry + kIDSize + 12));
                info.scriptTypeIndex = hasScriptTypeIndices ? Load<int16_t, kSwap>(entry + kIDSize + 14) : int16_t(-1);
            }
            if constexpr (kLayout == ObjectEntryLayout::kWideWithStrippedFlag)
            {
                // The flag is the byte at offset 24, right after the script index. The entry's
                // position in the table is recovered from its address, and the full count is
                // passed so that the marks can be sized at once.
                if (entry[kIDSize + 16] != 0)
                    file.MarkStripped(static_cast<size_t>(&info - infos), static_cast<size_t>(count));
            }
            // Data that ends exactly at the limit is accepted. The narrowed byte start has been
            // stored by now, but a false result makes the caller drop the whole table.
            return start + info.byteSize <= dataLimit;
        };
        // A table that fails keeps no entry that was never written.
        auto fail = [&objects]() {
            objects.clear();
            return false;
        };
        // The first entry is read outside the loop because it has no predecessor to be compared
        // with; any path ID, negative ones too, may start the table.
        if (!parseEntry(table, infos[0]))
            return fail();
        // Walked by pointers, with the previous path ID at hand.
        int64_t previousPathID = infos[0].pathID;
        const uint8_t* entry = table + kStride;
        for (SerializedObjectInfo *info = infos + 1, *const end = infos + count; info != end; ++info, entry += kStride)
        {
            if (!parseEntry(entry, *info))
                return fail();
            // Lookups are binary searches; an unsorted table would hide objects.
            const int64_t pathID = info->pathID;
            // Equal IDs are refused as well, since a search by path ID could reach only one of two
            // entries that share it.
            if (pathID <= previousPathID)
                return fail();
            previousPathID = pathID;
        }
        // The cursor stops right behind the last record without rounding up, so the next count is
        // read from there.
        m_Cursor += tableBytes;
        return true;
    }

    // Has to stay at or below the lowest case of the switch in CurrentClassID: lower IDs skip the
    // switch, and the whole-entry copy tests the same bound before it calls.
    static constexpr int16_t kFirstReplacedClassID = 241;

    // Classes whose stored IDs were replaced by others.
    static int16_t CurrentClassID(int16_t storedClassID)
    {
        if (storedClassID < kFirstReplacedClassID)   // nearly every entry
            return storedClassID;
        switch (storedClassID)
        {
        case 241: return 240;
        case 243: return 273;
        case 245: return 272;
        case 1012: return 1011;
        default: return storedClassID;
        }
    }

    bool ParseScriptTypes(SerializedFile& file, uint32_t version)
    {
        int32_t count = Read<int32_t>();
        // The smallest entry is two 32-bit words. This also bounds the reserve below by the size
        // of the metadata.
        if (!CountFits(count, 8))
            return false;
        file.m_ScriptTypes.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
        {
            LocalScriptReference reference{};
            reference.localFileIndex = Read<int32_t>();
            if (version >= 14)
            {
                // The 64-bit identifier starts on a multiple of 4 from the metadata start, and
                // since the entries are not padded as a group, each one aligns for itself.
                AlignFromStart();
                reference.localIdentifier = Read<int64_t>();
            }
            else
            {
                reference.localIdentifier = Read<int32_t>();
            }
            if (Failed())
                return false;
            file.m_ScriptTypes.push_back(reference);
        }
        return true;
    }

    bool ParseExternals(SerializedFile& file, uint32_t version)
    {
        int32_t count = Read<int32_t>();
        // The oldest layout holds just a name, which takes at least its terminator, hence 1.
        if (!CountFits(count, 1))
            return false;
        for (int32_t i = 0; i < count; ++i)
        {
            ExternalReference reference;
            // Versions from 6 on put another string in front of the GUID; it is read only to get
            // past it.
            if (version >= 6)
                ReadString();
            if (version >= 5)
            {
                ReadGUID(reference.guid);
                reference.type = Read<int32_t>();
            }
            reference.pathName = ReadString();
            if (Failed())
                return false;
            // The order matters: script references name an external by its position here, counted
            // from 1.
            file.m_Externals.push_back(std::move(reference));
        }
        return true;
    }
};

SerializedFile::SerializedFile() = default;

SerializedFile::~SerializedFile()
{
    // The type records hold plain pointers, so the trees are deleted here and not by the map.
    for (auto& entry : m_Types)
    {
        if (entry.second.typeTree != nullptr)
            DeleteLabeled(entry.second.typeTree, kMemTypeTree);
    }
    if (m_Reader != nullptr)
        DeleteLabeled(m_Reader, kMemFile);
    // Images handed to InitializeRead belong to this object from that call on, even if the open
    // failed.
    for (ResourceImageBuffer*& image : m_ResourceImages)
    {
        if (image != nullptr)
            DeleteLabeled(image, kMemFile);
        image = nullptr;
    }
}

void SerializedFile::Release()
{
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    // The object is gone afterwards, and callers must not touch it after their own Release.
    if (m_ReferenceCount.fetch_sub(1) == 1)
        DeleteLabeled(this, kMemSerialization);
}

// The file may sit inside a larger one: readOffset is where it begins, and the offsets in its
// header and tables count from there. An endOffset of -1 means up to the end of the underlying
// file, capped at 0x7fffffff. The reader and the images are stored before the first check, so
// after a failure they are still freed with this object. Call it once per object, as m_Reader is
// set without deleting an earlier one.
int SerializedFile::InitializeRead(const std::string& path, ResourceImageBuffer* images[kResourceImageKindCount],
                                   size_t blockSize, uint32_t readFlags, int32_t readOffset, int32_t endOffset)
{
    m_Path = path;
    m_ReadOffset = readOffset;
    m_Reader = NewLabeled<FileCacherRead>(kMemFile, path.c_str(), blockSize);
    for (int i = 0; i < kResourceImageKindCount; ++i)
        m_ResourceImages[i] = images ? images[i] : nullptr;
    m_ReadOptions = readFlags | kTransferOptionReadFromSerializedFile;
    uint64_t fileLength = m_Reader->GetLength();
    m_EndOffset = endOffset == -1 ? static_cast<int32_t>(std::min<uint64_t>(fileLength, 0x7fffffff)) : endOffset;
    // The underlying file must hold the range the caller names.
    if (readOffset < 0 || m_EndOffset < readOffset || static_cast<uint64_t>(m_EndOffset) > fileLength)
        return kSerializedFileFailed;
    // The range was found to be ordered and non-negative above, so the subtraction can't overflow.
    if (m_EndOffset - readOffset < static_cast<int32_t>(kSerializedFileHeaderSize))
        return kSerializedFileFailed;

    uint8_t header[kSerializedFileHeaderSize];
    if (!m_Reader->ReadRange(header, static_cast<size_t>(readOffset), kSerializedFileHeaderSize))
        return kSerializedFileFailed;
    uint32_t metadataSize = ReadBigEndianWord(header);
    uint32_t fileSize = ReadBigEndianWord(header + 4);
    m_FormatVersion = ReadBigEndianWord(header + 8);
    uint32_t dataOffset = ReadBigEndianWord(header + 12);
    if (metadataSize == 0xffffffffu || m_FormatVersion < kSerializedFileOldestVersion)
        return kSerializedFileFailed;
    // A separate result lets the caller tell a file from a newer format apart from a damaged one.
    // It has to come before the other header fields are used, because their meaning depends on the
    // version.
    if (m_FormatVersion > kSerializedFileNewestVersion)
        return kSerializedFileNewerFormat;

    uint64_t available = static_cast<uint64_t>(m_EndOffset) - static_cast<uint64_t>(readOffset);
    uint64_t metadataStart = 0;
    uint64_t objectLimit = 0;
    uint8_t endianness = 0;
    // From version 9 on the metadata follows the header, which also holds the endianness byte, and
    // object data may reach up to the file size. Older files keep the metadata at the end, behind
    // the objects.
    if (m_FormatVersion >= 9)
    {
        if (fileSize == 0 || fileSize == 0xffffffffu || dataOffset > fileSize || fileSize > available)
            return kSerializedFileFailed;
        // Widened before adding, so a metadata size near the 32-bit maximum can't wrap past the
        // test.
        if (uint64_t(kSerializedFileHeaderSize) + metadataSize > fileSize)
            return kSerializedFileFailed;
        endianness = header[16];
        metadataStart = kSerializedFileHeaderSize;
        objectLimit = fileSize;
    }
    else
    {
        if (metadataSize == 0 || metadataSize > fileSize || fileSize > available)
            return kSerializedFileFailed;
        // With a file size of 1000 and 200 bytes of metadata, the block starts at 800. Its first
        // byte is the endianness, the parser gets the 199 bytes from 801, and objects must end by
        // 800. Their starts count from the beginning of the file, hence the zero dataOffset.
        metadataStart = fileSize - metadataSize;
        if (!m_Reader->ReadRange(&endianness, static_cast<size_t>(readOffset + metadataStart), 1))
            return kSerializedFileFailed;
        objectLimit = metadataStart;
        metadataStart += 1;
        metadataSize -= 1;
        dataOffset = 0;
    }
    if (endianness > 1)
        return kSerializedFileFailed;
    m_Swapped = endianness;

    // Read whole, not cleared first: every byte is overwritten by the read or the open fails.
    LabeledBuffer metadata(metadataSize, kMemSerialization);
    // A null buffer is an error only if bytes were wanted; with no metadata the parser gets an
    // empty range and fails on its first fixed-size read.
    if (metadataSize > 0 &&
        (metadata.Data() == nullptr ||
         !m_Reader->ReadRange(metadata.Data(), static_cast<size_t>(readOffset + metadataStart), metadataSize)))
        return kSerializedFileFailed;
    SerializedFileMetadataParser parser(metadata.Data(), metadataSize, m_Swapped != 0);
    if (!parser.Parse(*this, m_FormatVersion, dataOffset, objectLimit))
        return kSerializedFileFailed;
    // Needs the parsed type trees and object table. It must run before ApplyClassFixups, which
    // recognises script components by the indices set here.
    if (m_FormatVersion < 11 && !ExtractScriptTypeIndices())
        return kSerializedFileFailed;
    ApplyClassFixups();
    return kSerializedFileOpened;
}

bool SerializedFile::EngineVersionMatches() const
{
    // With a line feed only the text after it counts, and the first line is not looked at. Without
    // one the whole string must equal the engine version.
    size_t lineFeed = m_EngineVersion.find('\n');
    if (lineFeed != std::string::npos)
        return m_EngineVersion.compare(lineFeed + 1, std::string::npos, GetOrvexBuildIdentityText()) == 0;
    return m_EngineVersion == GetOrvexEngineVersionText();
}

// Finds where m_Script lies in each script component by adding up the sizes of the fields before
// it in the stored type tree, then reads the reference from the object data. One component that
// can't be resolved fails the open, including one whose type has no stored tree.
bool SerializedFile::ExtractScriptTypeIndices()
{
    for (SerializedObjectInfo& info : m_Objects)
    {
        if (info.classID != kClassIDMonoBehaviour)
            continue;
        auto found = m_Types.find(static_cast<int32_t>(info.typeID));
        TypeTreeIterator root = found != m_Types.end() && found->second.typeTree ? found->second.typeTree->Root()
                                                                                 : TypeTreeIterator();
        int64_t offset = 0;
        bool located = false;
        for (TypeTreeIterator child = root ? root.FirstChild() : TypeTreeIterator(); child; child = child.NextSibling())
        {
            if (std::strcmp(child.GetName(), "m_Script") == 0)
            {
                located = true;
                break;
            }
            // After a field of variable size the offsets differ from object to object, so the walk
            // gives up and the failure below is reported.
            if (child.GetNode().m_ByteSize == -1)
                break;
            offset += child.GetNode().m_ByteSize;
            // The padding follows the field: a 1-byte field at offset 12 that aligns moves the
            // next one from 13 to 16.
            if (child.GetNode().m_MetaFlag & kMetaFlagAlignBytes)
                offset = (offset + 3) & ~int64_t(3);
        }
        // Both words of the reference must lie inside the object's own bytes, or the read would
        // pick up those of its neighbour.
        if (!located || offset + 8 > int64_t(info.byteSize))
        {
            ErrorString("Script extraction failure");
            return false;
        }
        int32_t pair[2] = {0, 0};
        if (!m_Reader->ReadRange(pair, static_cast<size_t>(m_ReadOffset) + info.byteStart + size_t(offset), 8))
        {
            ErrorString("Script extraction failure");
            return false;
        }
        // ReadRange fills the pair without going through a transfer, so the swap has to be done
        // here.
        if (m_Swapped)
        {
            SwapEndianBytes(pair[0]);
            SwapEndianBytes(pair[1]);
        }
        LocalScriptReference reference{pair[0], pair[1]};
        // Components of the same script share one entry, so the table grows with the number of
        // distinct scripts and not of components.
        auto same = std::find_if(m_ScriptTypes.begin(), m_ScriptTypes.end(), [&](const LocalScriptReference& other) {
            return other.localFileIndex == reference.localFileIndex && other.localIdentifier == reference.localIdentifier;
        });
        if (same == m_ScriptTypes.end())
        {
            m_ScriptTypes.push_back(reference);
            same = m_ScriptTypes.end() - 1;
        }
        info.scriptTypeIndex = static_cast<int16_t>(same - m_ScriptTypes.begin());
    }
    return true;
}

// Script components of the default resources' built-in script are the class that replaced it.
void SerializedFile::ApplyClassFixups()
{
    // Compared byte for byte with a GUID that ReadGUID stored as words in machine order, so the
    // words here need no swapping.
    static const uint32_t kDefaultResourcesGUID[4] = {0, 0, 14, 0};
    std::vector<uint8_t> isDefaultResourcesScript(m_ScriptTypes.size(), 0);
    bool anyDefaultResourcesScript = false;
    for (size_t index = 0; index < m_ScriptTypes.size(); ++index)
    {
        const LocalScriptReference& script = m_ScriptTypes[index];
        const int32_t k = script.localFileIndex;
        // File indices count from 1, so index 1 means m_Externals[0]. Zero and negative values
        // name no external file and are passed over, as are indices beyond the table.
        if (k < 1 || size_t(k) > m_Externals.size() || script.localIdentifier != kSerializedFileDefaultResourcesScriptID)
            continue;
        const ExternalReference& external = m_Externals[size_t(k - 1)];
        // Either the path or the GUID is enough. Versions below 5 store no GUID, so for them the
        // path decides.
        if (external.pathName == "library/orvex default resources" ||
            std::memcmp(external.guid, kDefaultResourcesGUID, 16) == 0)
        {
            isDefaultResourcesScript[index] = 1;
            anyDefaultResourcesScript = true;
        }
    }
    // Most files name no such script: their object table is not walked again.
    if (!anyDefaultResourcesScript)
        return;
    for (SerializedObjectInfo& info : m_Objects)
    {
        if (info.classID == kClassIDMonoBehaviour && info.scriptTypeIndex >= 0 &&
            size_t(info.scriptTypeIndex) < m_ScriptTypes.size() && isDefaultResourcesScript[size_t(info.scriptTypeIndex)])
        {
            // Only the class and the script index change. The type ID stays, so the object still
            // finds the type record the file stored for it.
            info.classID = 218;
            info.scriptTypeIndex = -1;
        }
    }
}

void SerializedFile::MarkStripped(size_t objectIndex, size_t objectCount)
{
    // Grows on the first stripped entry and keeps its size on later calls, which pass the same
    // count. A file without stripped objects keeps the vector empty, and IsStripped relies on
    // that.
    m_Stripped.resize(objectCount, false);
    m_Stripped[objectIndex] = true;
}

bool SerializedFile::IsStripped(int64_t pathID) const
{
    const SerializedObjectInfo* info = FindObject(pathID);
    // The marks run parallel to m_Objects, so the entry's distance from the table's start is its
    // index. An unknown path ID counts as not stripped.
    return info != nullptr && !m_Stripped.empty() && m_Stripped[size_t(info - m_Objects.data())];
}

const SerializedObjectInfo* SerializedFile::SearchObject(int64_t pathID) const
{
    if (m_Objects.empty())
        return nullptr;
    // Objects are often asked for in table order, so the last hit and the entry after it are tried
    // first: after a hit at 7, asking for entry 8 needs two comparisons. The hint is only a guess
    // that the path ID comparison confirms, so relaxed ordering is enough and a stale value merely
    // costs the full search.
    const size_t hint = m_FindHint.load(std::memory_order_relaxed);
    for (size_t at = hint; at < m_Objects.size() && at <= hint + 1; ++at)
    {
        if (m_Objects[at].pathID == pathID)
        {
            m_FindHint.store(at, std::memory_order_relaxed);
            return &m_Objects[at];
        }
    }
    auto found = std::lower_bound(m_Objects.begin(), m_Objects.end(), pathID,
                                  [](const SerializedObjectInfo& info, int64_t id) { return info.pathID < id; });
    // lower_bound returns the first entry that is not smaller, which for an absent ID is its
    // successor or the end.
    if (found == m_Objects.end() || found->pathID != pathID)
        return nullptr;
    m_FindHint.store(size_t(found - m_Objects.begin()), std::memory_order_relaxed);
    return &*found;
}

// The records are created on first use and never move (map nodes), so the cache stays valid.
SerializedTypeRecord& SerializedFile::CacheTypeRecord(TypeRecordCacheEntry& cached, uint32_t typeID)
{
    cached.record = &m_Types[static_cast<int32_t>(typeID)];
    cached.typeID = typeID;
    return *cached.record;
}

// Unlike TypeRecordOf this adds no record: an unknown type gives null.
const SerializedTypeRecord* SerializedFile::FindTypeRecord(int32_t typeID) const
{
    auto found = m_Types.find(typeID);
    return found != m_Types.end() ? &found->second : nullptr;
}

int SerializedFile::GetClassID(int64_t pathID) const
{
    const SerializedObjectInfo* info = FindObject(pathID);
    // The class after replacement, which can differ from the ID stored in the file; -1 stands for
    // an unknown path ID.
    return info ? info->classID : -1;
}

// Appends in ascending path ID order and keeps what the vector already holds. Stripped marks are
// not consulted.
void SerializedFile::GetProducibleObjectIDs(std::vector<int64_t>& pathIDs) const
{
    ProducibleClassCache producible;
    for (const SerializedObjectInfo& info : m_Objects)
    {
        if (producible.Contains(info.classID))
            pathIDs.push_back(info.pathID);
    }
}

inline SerializedTypeRecord& SerializedFile::TypeRecordOf(uint32_t typeID)
{
    // Each type ID has one possible slot, and two IDs with the same remainder displace each other,
    // which costs a map lookup but gives no wrong result. The null test tells a slot that was
    // never filled from a real match.
    TypeRecordCacheEntry& cached = m_TypeRecordCache[typeID % kTypeRecordCacheSize];
    if (cached.record != nullptr && cached.typeID == typeID)
        return *cached.record;
    return CacheTypeRecord(cached, typeID);
}

void SerializedObjectReadRun::SetUpFor(SerializedFile& file)
{
    m_File = &file;
    m_Source = file.m_Reader;
    // Type IDs remembered for the previous file mean something else in this one, so they must go
    // before anything is read.
    ForgetStreamedTypes();
    // Built from the file's own options, so nothing carries over from the file the run served
    // before; only the loading path flag depends on the run.
    m_Options = file.m_ReadOptions | kTransferOptionFileReferences | (file.m_Swapped ? kTransferOptionSwapEndianess : 0) |
                (m_Threaded ? kTransferOptionLoadingPath : 0);
    m_Transfer.SetFlags(m_Options);
    m_Transfer.SetMemoryLabel(file.m_ObjectLabel);
    for (int i = 0; i < kResourceImageKindCount; ++i)
        m_Transfer.GetStream().SetResourceImage(static_cast<ResourceImageKind>(i), file.m_ResourceImages[i]);
}

void SerializedFile::ReportStreamedReadEnd(const SerializedObjectInfo& info, size_t consumed, Object& object) const
{
    // The size is measured by writing the object out, without the out-of-bounds test of
    // ConsumedBytes. If it comes to exactly the stored size, nothing is reported.
    const size_t read = BytesWantedAfterOverrun(consumed, object);
    if (read != info.byteSize)
        ReportMismatch(info.classID, info.byteSize, read, object);
}

void SerializedFile::ReadObject(int64_t pathID, bool threaded, bool persistent, const TypeTree** storedTree,
                                bool* usedCheckedReader, Object& object)
{
    // A run for a single object. Callers that read many should keep one run and use the overload
    // that takes it, which spares the setup for each object.
    SerializedObjectReadRun run(*this, threaded, persistent);
    ReadObject(run, pathID, storedTree, usedCheckedReader, object);
}

void SerializedFile::ReadObject(SerializedObjectReadRun& run, int64_t pathID, const TypeTree** storedTree,
                                bool* usedCheckedReader, Object& object)
{
    // An unknown path ID is silently ignored: the object and both outputs stay as they were, so
    // the caller has to set defaults for them.
    if (const SerializedObjectInfo* found = FindObject(pathID))
        ReadObject(run, *found, storedTree, usedCheckedReader, object);
}

// The central read: settles once per type whether the stored layout equals the class's own, then
// picks the reader. The checked reader goes first in the choice, so a swapped file whose tree is
// not known to be equal also goes through it and learns the byte order from the run's options.
void SerializedFile::ReadObject(SerializedObjectReadRun& run, const SerializedObjectInfo& info,
                                const TypeTree** storedTree, bool* usedCheckedReader, Object& object)
{
    // A run set to another file would read with that file's options.
    run.SetFile(*this);
    SerializedTypeRecord& record = TypeRecordOf(info.typeID);
    // Leaves before the object is touched, so the outputs are not written either.
    if (record.rootlessTree)
    {
        ReportRootlessTree(info);
        return;
    }
    // -1 means not compared yet. Where the class and type IDs differ, the comparison is skipped
    // and equalState stays as it is.
    if (m_HasTypeTrees && int(info.classID) == static_cast<int32_t>(info.typeID) && record.equalState == -1)
        CompareStoredTypeTree(record, object);
    object.SetIsPersistent(run.m_Persistent);
    const size_t position = static_cast<size_t>(m_ReadOffset) + info.byteStart;
    // Anything but a proven match (0) counts as different, so an uncompared type with a stored
    // tree takes the checked reader. Without a tree there is nothing to follow, and the class's
    // own layout is used.
    const bool checked = record.typeTree != nullptr && record.equalState != 0;
    if (checked)
        ReadChecked(info, *record.typeTree, run.m_Options, position, object);
    else if (m_Swapped)
        ReadSwapped(info, run.m_Options, position, object);
    else
    {
        ReadStreamed(run.m_Transfer, *m_Reader, info, position, object);
        // Every later object of the type takes the same way; files of built-in resources
        // also mark each object, so they keep the general way.
        if (!(m_ReadOptions & kTransferOptionBuiltinResource))
            run.RememberStreamedType(info.typeID, record.typeTree);
    }
    // The tree still belongs to this file and must not be used after the file is gone; it is null
    // if none was stored.
    if (storedTree != nullptr)
        *storedTree = record.typeTree;
    if (usedCheckedReader != nullptr)
        *usedCheckedReader = checked;
    if (m_ReadOptions & kTransferOptionBuiltinResource)
        object.SetHideFlags(kSerializedFileAllHideFlags);
}

// Once per type record, on its first object.
void SerializedFile::CompareStoredTypeTree(SerializedTypeRecord& record, Object& object)
{
    // 1 is set first so that a type without a tree counts as compared too, and the next object
    // doesn't come back here.
    record.equalState = 1;
    if (record.typeTree != nullptr)
    {
        TypeTree generated(kMemTypeTree);
        // The tree is generated from the live object, so one instance settles the result for the
        // whole type.
        GenerateObjectTypeTree(object, generated, m_ReadOptions | kTransferOptionTypeTreeForComparison);
        record.equalState = TypeTreeEqual(generated.Root(), record.typeTree->Root()) ? 0 : 1;
    }
}

void SerializedFile::ReportRootlessTree(const SerializedObjectInfo& info) const
{
    ErrorString(FormatString("The type tree of '%s' in the file '%s' has no root node; the object %lld can not be "
                             "loaded.",
                             Object::ClassIDToName(info.classID), m_Path.c_str(), static_cast<long long>(info.pathID)));
}

void SerializedFile::ReadSwapped(const SerializedObjectInfo& info, uint32_t options, size_t position, Object& object)
{
    SwappedStreamReadTransfer transfer(options, m_ObjectLabel);
    transfer.GetStream().Init(*m_Reader, position, info.byteSize);
    object.TransferSwappedRead(transfer);
    size_t read = ConsumedBytes(transfer.GetStream(), position, object);
    // The stored layout is taken to be the class's own here, so reading too little is reported
    // just like reading too much.
    if (read != info.byteSize)
        ReportMismatch(info.classID, info.byteSize, read, object);
}

void SerializedFile::ReadChecked(const SerializedObjectInfo& info, const TypeTree& storedTree, uint32_t options,
                                 size_t position, Object& object)
{
    CheckedReadTransfer transfer(storedTree.Root(), options, m_ObjectLabel);
    transfer.Init(*m_Reader, position, info.byteSize);
    // Reset before reading, so that fields the read does not fill hold their reset values and not
    // leftovers.
    object.Reset();
    SerializedObjectRoot root{object};
    transfer.TransferRoot(root, object.GetClassName());
    size_t read = transfer.GetStream().End() - position;
    // Only reading past the object's size is reported. The stored layout may differ from the
    // class's, so ending short of the size is no sign of an error.
    if (read > info.byteSize)
        ReportMismatch(info.classID, info.byteSize, read, object);
}

namespace
{
// Stays null until a function is registered; GetScriptClassNameOf then returns an empty string,
// and the mismatch message falls back to an unknown script.
ScriptClassNameFunction gScriptClassNameFunction = nullptr;
}

void SetScriptClassNameFunction(ScriptClassNameFunction function)
{
    gScriptClassNameFunction = function;
}

std::string GetScriptClassNameOf(Object& scriptComponent)
{
    return gScriptClassNameFunction != nullptr ? gScriptClassNameFunction(scriptComponent) : std::string();
}

// Only logs: the object keeps what was read and the caller carries on. The class ID is the one
// after replacement, so a component turned into class 218 is reported as a builtin class.
void SerializedFile::ReportMismatch(int classID, uint32_t expected, size_t read, Object& object) const
{
    if (classID == kClassIDMonoBehaviour)
    {
        const std::string scriptName = GetScriptClassNameOf(object);
        const std::string name = scriptName.empty() ? std::string("script unknown or not yet loaded")
                                                    : FormatString("probably %s?", scriptName.c_str());
        ErrorString(FormatString("A script behaviour (%s) has a different serialization layout when loading. (Read %d "
                                 "bytes but expected %d bytes)\nDid you #ifdef ORVEX_EDITOR a section of your serialized "
                                 "properties in any of your scripts?",
                                 name.c_str(), int(read), int(expected)));
        return;
    }
    ErrorString(FormatString("Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected %d bytes)",
                             Object::ClassIDToName(classID), int(read), int(expected)));
}
