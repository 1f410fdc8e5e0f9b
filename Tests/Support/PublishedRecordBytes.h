#pragma once

// Saved-record fixtures built byte by byte from the published record layouts of the binary
// object serialisation format (MS-NRBF), with none of the program's own writer: little-endian
// integers, strings after a length of 7 bits per byte (low bits first). Header only.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

struct PublishedRecordBytes
{
    // The core library's generic list of Int32 as the class library names it.
    static constexpr const char* kInt32ListClass =
        "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";

    std::vector<uint8_t> data;

    PublishedRecordBytes& U8(std::initializer_list<int> values)
    {
        for (int value : values)
            data.push_back(uint8_t(value));
        return *this;
    }
    PublishedRecordBytes& I32(int32_t value)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(uint8_t(uint32_t(value) >> (8 * i)));
        return *this;
    }
    PublishedRecordBytes& Str(const std::string& text)
    {
        size_t length = text.size();
        do
        {
            const int part = int(length & 0x7f);
            length >>= 7;
            U8({length != 0 ? part | 0x80 : part});
        } while (length != 0);
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
    // SerializationHeaderRecord (root 1, no header, version 1.0), then BinaryLibrary 2.
    PublishedRecordBytes& HeaderAndLibrary(const std::string& library)
    {
        U8({0}).I32(1).I32(-1).I32(1).I32(0);
        return U8({12}).I32(2).Str(library);
    }
    // ClassWithMembersAndTypes 1 up to its member types: the names; then each member's binary
    // type and additional information must follow, then the library id and the values.
    PublishedRecordBytes& RecordClass(const std::string& className, const std::vector<std::string>& members)
    {
        U8({5}).I32(1).Str(className).I32(int32_t(members.size()));
        for (const std::string& member : members)
            Str(member);
        return *this;
    }
    PublishedRecordBytes& Reference(int32_t id) { return U8({9}).I32(id); }
    // SystemClassWithMembersAndTypes of the list, then its member values.
    PublishedRecordBytes& FirstList(int32_t id, int32_t arrayId, int32_t size, int32_t version)
    {
        U8({4}).I32(id).Str(kInt32ListClass).I32(3).Str("_items").Str("_size").Str("_version");
        U8({7, 0, 0, 8, 8, 8});
        return Reference(arrayId).I32(size).I32(version);
    }
    // ClassWithId sharing an earlier list's metadata, then its member values.
    PublishedRecordBytes& LaterList(int32_t id, int32_t metadataId, int32_t arrayId, int32_t size, int32_t version)
    {
        return U8({1}).I32(id).I32(metadataId).Reference(arrayId).I32(size).I32(version);
    }
    // ArraySinglePrimitive of Int32.
    PublishedRecordBytes& Array(int32_t id, const std::vector<int32_t>& items)
    {
        U8({15}).I32(id).I32(int32_t(items.size())).U8({8});
        for (int32_t item : items)
            I32(item);
        return *this;
    }
    PublishedRecordBytes& End() { return U8({11}); }
};
