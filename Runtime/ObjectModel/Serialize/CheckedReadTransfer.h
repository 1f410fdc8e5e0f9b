#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/ObjectModel/Serialize/CacheStreamReader.h"
#include "Runtime/ObjectModel/Serialize/FieldConversions.h"
#include "Runtime/ObjectModel/Serialize/SerializeTraits.h"
#include "Runtime/ObjectModel/Serialize/SwapEndianBytes.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"

// Reads data stored under another layout by walking the stored TypeTree by field name: a
// field the data lacks keeps its value, a stored field the code no longer asks for is
// skipped, a former name is found through the renamed-field table and a retyped scalar goes
// through a registered conversion. Fields are read at absolute positions computed from the
// stored tree, so the order of the routine's visit does not have to match the data.
class CheckedReadTransfer : public TransferBase
{
public:
    // Results of BeginTransfer.
    static constexpr int kNotStored = 0;
    static constexpr int kStoredVariable = 1;     // same type, variable size or aligned inside
    static constexpr int kStoredFixed = 2;        // same type, fixed size, no alignment inside
    static constexpr int kStoredOtherType = -1;   // another type name: convert or keep the value

    CheckedReadTransfer(const TypeTreeIterator& storedRoot, uint32_t flags, MemoryLabel label = kMemBaseObject);

    // The object's bytes: [position, position + size) of the stream's source. Also binds the
    // stream to that range.
    void Init(CacheReaderBase& source, size_t position, size_t size);
    CacheStreamReader& GetStream() { return m_Cache; }
    MemoryLabel GetMemoryLabel() const { return m_MemoryLabel; }

    static constexpr bool IsReading() { return true; }
    bool IsReadingPPtr() const { return true; }

    int BeginTransfer(const char* name, const char* typeName, ConversionFunction* converter, bool ignoreType);
    void EndTransfer();
    // 0 when the array is not stored; else the stored count (unchecked) and 1.
    int BeginArrayTransfer(const char* name, const char* typeName, int32_t& count);
    void EndArrayTransfer();

    void SetVersion(int version) { SetCurrentVersion(version); }
    void SetCurrentVersion(int version);
    bool StoredVersionIsCurrent() const;
    bool StoredVersionEquals(int version) const;
    bool StoredVersionAtMost(int version) const;
    bool IsCurrentVersion() const { return StoredVersionIsCurrent(); }
    bool IsOldVersion(int version) const { return StoredVersionEquals(version); }
    bool IsVersionSmallerOrEqual(int version) const { return StoredVersionAtMost(version); }

    // A script component names its frame after its script class, so that renamed-field
    // lookups for its fields use that name.
    void SetCurrentTypeName(const char* typeName);
    // Absolute position of the stored field the open frame stands for (conversions read there).
    size_t GetCurrentPosition() const;
    TypeTreeIterator GetCurrentStoredNode() const;

    template <class T>
    void Transfer(T& value, const char* name, uint32_t metaFlags = kMetaFlagNone)
    {
        TransferField(value, name, SerializeTypeName<T>());
    }

    // The object's root: always read, whatever type name the data gives it.
    template <class T>
    void TransferRoot(T& object, const char* typeName)
    {
        // Without a stored root (an empty tree) nothing is stored and every field keeps its value.
        if (BeginTransfer(kCommonStringBase, typeName, nullptr, true) == kNotStored)
            return;
        object.Transfer(*this);
        EndTransfer();
    }

    // Byte blobs: any byte container with data(), size() and resize() (std::vector,
    // dynamic_array). A blob the data lacks keeps its content.
    template <class ByteArray>
    void TransferTypelessData(ByteArray& data, const char* name, uint32_t metaFlags = kMetaFlagNone)
    {
        uint32_t size = 0;
        size_t bytesPosition = 0;
        if (!BeginTypelessData(name, size, bytesPosition))
            return;
        data.resize(size);
        if (data.size() != size || size == 0)
            return;
        m_Cache.SetPosition(bytesPosition);
        m_Cache.ReadLarge(data.data(), size);
    }
    void TransferPPtrInstanceID(int32_t& instanceID);

    // Positions come from the stored tree, which already holds the alignment.
    void Align() {}

    template <class T>
    void ReadScalarAt(T& value, size_t position)
    {
        m_Cache.ReadAt(&value, sizeof(T), position);
        if (ConvertEndianess())
            SwapEndianBytes(value);
    }

private:
    struct FieldFrame
    {
        TypeTreeIterator node;
        const char* typeName;
        int64_t position;
        int32_t version;
        TypeTreeIterator cachedChild;
        int64_t cachedChildPosition;
    };
    struct ArrayPosition
    {
        int32_t nextIndex;
        int64_t cachedPosition;
        int32_t cachedIndex;
    };

    template <class T>
    void TransferField(T& value, const char* name, const char* typeName)
    {
        if constexpr (std::is_enum_v<T>)
        {
            auto raw = static_cast<std::underlying_type_t<T>>(value);
            TransferField(raw, name, typeName);
            value = static_cast<T>(raw);
        }
        else if constexpr (kIsSerializeScalar<T>)
        {
            ConversionFunction converter = nullptr;
            int found = BeginTransfer(name, typeName, &converter, false);
            if (found == kNotStored)
                return;
            if (found > 0)
                ReadStoredScalar(value);
            else if (converter != nullptr)
                converter(&value, *this);
            EndTransfer();
        }
        else
        {
            int found = BeginTransfer(name, typeName, nullptr, IgnoresStoredType<T>());
            if (found == kNotStored)
                return;
            if (found > 0)
                TransferContent(value);
            EndTransfer();
        }
    }

    template <class T>
    static constexpr bool IgnoresStoredType()
    {
        if constexpr (requires { T::kCheckedReadIgnoresStoredType; })
            return T::kCheckedReadIgnoresStoredType;
        else
            return false;
    }

    template <class T>
    void ReadStoredScalar(T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            // A C++ bool holds only 0 or 1, whatever byte the data has.
            uint8_t byte = 0;
            ReadScalarAt(byte, GetCurrentPosition());
            value = byte != 0;
        }
        else
        {
            ReadScalarAt(value, GetCurrentPosition());
        }
    }

    template <class T>
    void TransferContent(T& value)
    {
        if constexpr (std::is_same_v<T, std::string>)
        {
            ReadStoredString(value);
        }
        else if constexpr (kIsSerializeArray<T>)
        {
            static_assert(!std::is_same_v<T, std::vector<bool>>, "use std::vector<uint8_t> for bool arrays");
            using Element = typename SerializeArrayElement<T>::Type;
            int32_t count = 0;
            if (BeginArrayTransfer(kCommonStringArray, kCommonStringArray, count) == kNotStored)
                return;
            if (CountFitsInObject(count))
            {
                const char* elementType = SerializeTypeName<Element>();
                if constexpr (IsStdVector<T>::value)
                {
                    value.resize(static_cast<uint32_t>(count));
                    for (Element& element : value)
                        TransferField(element, kCommonStringData, elementType);
                }
                else
                {
                    value.clear();
                    for (int32_t i = 0; i < count; ++i)
                    {
                        Element element{};
                        TransferField(element, kCommonStringData, elementType);
                        value.insert(value.end(), std::move(element));
                    }
                }
            }
            EndArrayTransfer();
        }
        else if constexpr (IsStdPair<T>::value)
        {
            TransferField(value.first, kCommonStringFirst, SerializeTypeName<typename T::first_type>());
            TransferField(value.second, kCommonStringSecond, SerializeTypeName<typename T::second_type>());
        }
        else
        {
            value.Transfer(*this);
        }
    }

    void ReadStoredString(std::string& value);
    // Finds a stored blob and checks its size against the object; false when it is absent or
    // corrupt. The array is closed again at once: the bytes follow its count.
    bool BeginTypelessData(const char* name, uint32_t& size, size_t& bytesPosition);
    // A stored count is unsigned and must fit in what is left of the object after the count
    // (at least one byte per element); else the stream logs the corruption.
    bool CountFitsInObject(int32_t count);

    bool NamesEqual(const char* a, const char* b) const;
    // Stored length of node from position (the length walk); a corrupt count ends the walk
    // past the object.
    int64_t SkipStoredNode(const TypeTreeIterator& node, int64_t position);
    int64_t ObjectEnd() const { return static_cast<int64_t>(m_ObjectPosition) + static_cast<int64_t>(m_ObjectSize); }

    CacheStreamReader m_Cache;
    MemoryLabel m_MemoryLabel;
    size_t m_ObjectPosition = 0;
    size_t m_ObjectSize = 0;
    TypeTreeIterator m_StoredRoot;
    std::vector<FieldFrame> m_Frames;
    std::vector<ArrayPosition> m_ArrayPositions;
};
