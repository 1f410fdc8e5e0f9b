#include "Runtime/Lighting/GI/Realtime/Tests/GIDataFileBuilder.h"

#include <filesystem>
#include <fstream>

#include "Runtime/Lighting/GI/GIFileNames.h"

namespace
{
constexpr uint32_t kKitMagic = 0xAD105174u;
constexpr uint32_t kRadSystemCoreVersion = 36;
constexpr uint32_t kRadProbeSetCoreVersion = 29;

void PutBlock(GIBytes& out, const std::vector<uint8_t>& data)
{
    out.Put<uint16_t>(0).Put<uint16_t>(0).Put<int32_t>(int32_t(data.size()));
    out.bytes.insert(out.bytes.end(), data.begin(), data.end());
}
}  // namespace

Hash128 MakeTestHash(uint64_t low, uint64_t high)
{
    Hash128 hash;
    std::memcpy(hash.bytes, &low, 8);
    std::memcpy(hash.bytes + 8, &high, 8);
    return hash;
}

std::vector<uint8_t> GIDataFileBuilder::RadSystemCore(const Hash128& guid, uint32_t outputWidth,
                                                      uint32_t outputHeight, uint32_t albedoWidth,
                                                      uint32_t albedoHeight) const
{
    GIBytes out;
    out.Put(kKitMagic).Put(kRadSystemCoreVersion).Put(guid);
    out.Put(outputWidth).Put(outputHeight).Put(albedoWidth).Put(albedoHeight).Fill(16, 0);
    std::vector<uint8_t> texels;
    for (uint32_t i = 0; i < outputWidth * outputHeight; ++i)
    {
        const int32_t sample = int32_t(i);
        const auto* p = reinterpret_cast<const uint8_t*>(&sample);
        texels.insert(texels.end(), p, p + 4);
    }
    PutBlock(out, texels);
    for (int block = 1; block < 4; ++block)
        PutBlock(out, {});
    return out.bytes;
}

std::vector<uint8_t> GIDataFileBuilder::Texture(uint32_t width, uint32_t height, uint8_t value) const
{
    GIBytes out;
    out.Put(width).Put(height).Fill(size_t(width) * height * 4, value);
    return out.bytes;
}

std::vector<uint8_t> GIDataFileBuilder::Emission(int32_t width, int32_t height) const
{
    GIBytes out;
    out.Put(width).Put(height);
    if (width > 0 && height > 0)
        out.Fill(size_t(width) * size_t(height) * 4, 0x40);
    return out.bytes;
}

std::vector<uint8_t> GIDataFileBuilder::RadProbeSetCore(const Hash128& guid, uint32_t probeCount) const
{
    GIBytes out;
    out.Put(kKitMagic).Put(kRadProbeSetCoreVersion).Put(guid).Fill(112, 0);
    GIBytes count;
    count.Put(probeCount);
    PutBlock(out, count.bytes);
    for (int block = 1; block < 6; ++block)
        PutBlock(out, {});
    return out.bytes;
}

std::vector<uint8_t> GIDataFileBuilder::Positions(uint32_t count) const
{
    GIBytes out;
    out.Put(count);
    for (uint32_t i = 0; i < count * 4; ++i)
        out.Put(float(i));
    return out.bytes;
}

void GIDataFileBuilder::WriteSystem(const Hash128& hash, int32_t outputWidth, int32_t outputHeight) const
{
    Write(hash, "rsc", RadSystemCore(hash, uint32_t(outputWidth), uint32_t(outputHeight), 4, 4));
    Write(hash, "rgb", Texture(uint32_t(outputWidth), uint32_t(outputHeight), 0x80));
    Write(hash, "ecm", Emission(4, 4));
}

void GIDataFileBuilder::WriteProbeSet(const Hash128& hash, uint32_t probeCount) const
{
    Write(hash, "rpc", RadProbeSetCore(hash, probeCount));
    Write(hash, "pos", Positions(probeCount));
}

std::string GIDataFileBuilder::Write(const Hash128& hash, const char* tag, const std::vector<uint8_t>& bytes) const
{
    const std::filesystem::path path = std::filesystem::path(m_Folder) / GetGIFileName(hash, tag);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
}

void GIDataFileBuilder::Delete(const Hash128& hash, const char* tag) const
{
    std::filesystem::remove(std::filesystem::path(m_Folder) / GetGIFileName(hash, tag));
}
