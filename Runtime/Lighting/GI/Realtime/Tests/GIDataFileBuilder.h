#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/SceneGraph/Scenes/Hash128.h"

// Writes the stand-in kit's GI files and the engine's own "ecm" and "pos" files into a scene's GI
// folder, byte by byte as the stored layouts give them.
class GIDataFileBuilder
{
public:
    explicit GIDataFileBuilder(std::string folder) : m_Folder(std::move(folder)) {}

    // A system: "rsc" with the output and albedo sizes after the GUID, "rgb" and "ecm".
    void WriteSystem(const Hash128& hash, int32_t outputWidth, int32_t outputHeight) const;
    std::vector<uint8_t> RadSystemCore(const Hash128& guid, uint32_t outputWidth, uint32_t outputHeight,
                                       uint32_t albedoWidth, uint32_t albedoHeight) const;
    std::vector<uint8_t> Texture(uint32_t width, uint32_t height, uint8_t value) const;
    std::vector<uint8_t> Emission(int32_t width, int32_t height) const;
    // A probe set: "rpc" whose block 0 holds the probe count, and "pos".
    void WriteProbeSet(const Hash128& hash, uint32_t probeCount) const;
    std::vector<uint8_t> RadProbeSetCore(const Hash128& guid, uint32_t probeCount) const;
    std::vector<uint8_t> Positions(uint32_t count) const;

    // Writes the bytes as the file of the hash and tag (the tag as the GI file names take it).
    std::string Write(const Hash128& hash, const char* tag, const std::vector<uint8_t>& bytes) const;
    void Delete(const Hash128& hash, const char* tag) const;

private:
    std::string m_Folder;
};

// Little-endian byte appenders.
class GIBytes
{
public:
    template <class T>
    GIBytes& Put(T value)
    {
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
        return *this;
    }
    GIBytes& Put(const Hash128& hash)
    {
        bytes.insert(bytes.end(), hash.bytes, hash.bytes + 16);
        return *this;
    }
    GIBytes& Fill(size_t count, uint8_t value)
    {
        bytes.insert(bytes.end(), count, value);
        return *this;
    }
    std::vector<uint8_t> bytes;
};

Hash128 MakeTestHash(uint64_t low, uint64_t high = 0x5A5A5A5A5A5A5A5Aull);
