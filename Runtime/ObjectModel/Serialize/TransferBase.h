#pragma once

// How a class serializes itself
// -----------------------------
// Every persistent class has one field routine, compiled once per transfer visitor:
//
//     template <class TransferFunction>
//     void Transfer(TransferFunction& transfer)
//     {
//         Super::Transfer(transfer);                        // base class first
//         transfer.SetVersion(2);                           // data version, when not 1
//         transfer.Transfer(m_Speed, "m_Speed");            // bool, (u)int8..64, float, double, char, enum
//         transfer.Transfer(m_Enabled, "m_Enabled", kMetaFlagAlignBytes);  // aligned after the field
//         transfer.Transfer(m_Name, "m_Name");              // std::string (aligns itself)
//         transfer.Transfer(m_Points, "m_Points");          // std::vector / std::map / std::set / std::pair
//         transfer.Align();                                 // after a run of bytes that may leave a remainder
//         transfer.Transfer(m_Target, "m_Target");          // PPtr<T>: its routine calls TransferPPtr
//         transfer.TransferTypelessData(m_Pixels, "image data");  // byte blob: size, bytes, align
//         if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(1))
//             ConvertFromVersion1();                        // stored data older than the code
//         if (transfer.GetFlags() & kTransferOptionSkipHierarchyReferences)
//             return;                                       // options are plain bit tests
//     }
//
// A nested structure field is transferred the same way; its type gives its type-tree name
// through `static const char* GetTypeString()` and has its own Transfer routine (a type that
// must be found by field name whatever type name old data gives it, like StreamingInfo, also
// declares `static constexpr bool kCheckedReadIgnoresStoredType = true`). Field names and type
// names are literals: they are kept, not copied, while a read is in progress.
// An object reference transfers its instance ID with TransferPPtr (TransferPPtr.h).
// Containers are written as an int32 count followed by the elements; their elements are
// named "data" in type trees. Arrays of bytes or bools need an Align() after them.
//
// The outermost call for an object is `transfer.TransferRoot(object, className)`: the type-tree
// visitor opens the root node "Base" typed with the class name, the checked reader opens the
// stored root, and the streamed visitors and RemapTransfer simply run the routine.
// Queries a routine may use: GetFlags(), IsReading(), IsWriting(), IsReadingPPtr() (a new
// instance ID may be stored into the reference), IsRemapPPtrTransfer(), IsTypeTreeTransfer(),
// NeedsInstanceIDRemapping() (option 0x1), ConvertEndianess() (option 0x200).

#include <cstdint>

// Transfer options: the uint32 every visitor carries and every routine may test.
constexpr uint32_t kTransferOptionFileReferences = 0x1;          // references as (m_FileID, m_PathID) of files
constexpr uint32_t kTransferOptionNoIndexForFlaggedFields = 0x20;  // type trees: 0x1000 fields get index -1
constexpr uint32_t kTransferOptionReadFromSerializedFile = 0x100;
constexpr uint32_t kTransferOptionSwapEndianess = 0x200;         // the data is in the other byte order
constexpr uint32_t kTransferOptionTypeTreeForComparison = 0x2000;
constexpr uint32_t kTransferOptionSkipHierarchyReferences = 0x4000;  // cloning: no components, children, parent
constexpr uint32_t kTransferOptionLoadingPath = 0x800000;        // resolve references without loading
constexpr uint32_t kTransferOptionBuiltinResource = 0x1000000;
constexpr uint32_t kTransferOptionAssetGarbageCollection = 0x2000000;

// Meta flags: the uint32 a routine gives a field.
constexpr uint32_t kMetaFlagNone = 0;
constexpr uint32_t kMetaFlagHidden = 0x1;
constexpr uint32_t kMetaFlagNoFieldIndex = 0x1000;
constexpr uint32_t kMetaFlagAlignBytes = 0x4000;              // the stream aligns to 4 bytes after the field
constexpr uint32_t kMetaFlagAnyChildUsesAlignBytes = 0x8000;  // kept by type trees, never given by routines

// What every visitor answers; the visitors override what differs for them.
class TransferBase
{
public:
    explicit TransferBase(uint32_t flags = 0) : m_Flags(flags) {}

    uint32_t GetFlags() const { return m_Flags; }
    void SetFlags(uint32_t flags) { m_Flags = flags; }
    bool NeedsInstanceIDRemapping() const { return (m_Flags & kTransferOptionFileReferences) != 0; }
    bool ConvertEndianess() const { return (m_Flags & kTransferOptionSwapEndianess) != 0; }

    // The visitor fills fields from stored data.
    static constexpr bool IsReading() { return false; }
    // The visitor stores field values.
    static constexpr bool IsWriting() { return false; }
    // The visitor may store a new instance ID into a reference field.
    bool IsReadingPPtr() const { return false; }
    // The visitor only maps references (RemapTransfer).
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return false; }

    // Data versions: only the checked reader sees stored versions; the streamed visitors
    // always read data of the current version.
    void SetVersion(int version) {}
    bool IsCurrentVersion() const { return true; }
    bool IsOldVersion(int version) const { return false; }
    bool IsVersionSmallerOrEqual(int version) const { return false; }

protected:
    uint32_t m_Flags;
};
