/*
 * Reads precomputed GI data from a stream into newly created objects, returning null when the data
 * does not fit what is expected. The versioned kinds share ReadPrecomputed, which checks magic and
 * version, reads a fixed header and then walks the blocks in file order. A plan per kind, combined
 * with the caller's flags, decides which blocks are loaded and which are passed over. Visibility
 * data and probe positions have a simpler layout, a count followed by the payload.
 */
#include "Runtime/Lighting/GI/GIDataReaders.h"

#include "Platform/Enlighten/GeoAllocator.h"
#include "Platform/Enlighten/GeoRGBXTexture.h"
#include "Platform/Enlighten/GeoStream.h"

namespace
{
constexpr uint32_t kPrecomputedMagic = 0xAD105174u;
constexpr uint32_t kInputWorkspaceVersion = 16;
constexpr uint32_t kAlbedoWorkspaceVersion = 11;
constexpr uint32_t kRadSystemCoreVersion = 36;
constexpr uint32_t kRadProbeSetCoreVersion = 29;
constexpr uint64_t kProbePositionBytes = 16;

bool ReadMagicAndVersion(Geo::IGeoStream& stream, uint32_t version)
{
    uint32_t stored[2] = {0, 0};
    if (stream.Read(stored, sizeof(uint32_t), 2) != 2)
        return false;
    return stored[0] == kPrecomputedMagic && stored[1] == version;
}

// Reads the eight bytes ahead of a block's payload. The length is signed, so it is tested for a
// negative value before the cast to unsigned, and a block longer than the rest of the stream is
// refused before memory is requested for it.
bool ReadBlockHead(Geo::IGeoStream& stream, Enlighten::GeoBlock& block)
{
    if (stream.Read(&block.a, sizeof(uint16_t), 1) != 1 || stream.Read(&block.b, sizeof(uint16_t), 1) != 1 ||
        stream.Read(&block.length, sizeof(int32_t), 1) != 1)
        return false;
    return block.length >= 0 && Geo::HasBytesLeft(stream, uint64_t(block.length));
}

bool TakeBlock(Geo::IGeoStream& stream, Enlighten::GeoBlock& block)
{
    if (!ReadBlockHead(stream, block))
        return false;
    if (block.length == 0)
        return true;
    // The pointer goes straight into the object's block, so after a short read ReadPrecomputed can
    // hand the whole object to DestroyPrecomputedObject.
    block.data = Geo::AnsiAllocator::Allocate(size_t(block.length), "GI data block");
    if (block.data == nullptr)
        return false;
    return stream.Read(block.data, 1, size_t(block.length)) == size_t(block.length);
}

// Reads into a local head, so the object's own block keeps the state it was created with. For a
// head at offset 100 and a length of 40, Tell gives 108 and the stream moves to 148, the next
// head.
bool SkipBlock(Geo::IGeoStream& stream)
{
    Enlighten::GeoBlock head{};
    if (!ReadBlockHead(stream, head))
        return false;
    return stream.Seek(stream.Tell() + head.length);
}

bool ReadOrSkipBlock(Geo::IGeoStream& stream, Enlighten::GeoBlock& block, bool take)
{
    return take ? TakeBlock(stream, block) : SkipBlock(stream);
}

// The block plan of one file kind: for each block in file order, the flag bit that takes it
// (0: always taken, kSkipped: always skipped).
constexpr uint32_t kAlways = 0;
// All bits are set, so Wanted has to test for this value before masking; otherwise any nonzero
// flags would load the block.
constexpr uint32_t kSkipped = 0xFFFFFFFFu;

bool Wanted(uint32_t bit, uint32_t flags)
{
    if (bit == kAlways)
        return true;
    if (bit == kSkipped)
        return false;
    return (flags & bit) != 0;
}

// N is deduced from the plan, which ties its length to the type's block count at compile time. The
// object is created only after the magic, version and header size have passed, and the caller owns
// the one returned.
template <class T, size_t N>
T* ReadPrecomputed(Geo::IGeoStream& stream, uint32_t version, const uint32_t (&plan)[N], uint32_t flags,
                   bool checkStream, const char* description)
{
    static_assert(N == T::kBlockCount, "one plan entry per block");
    if (!ReadMagicAndVersion(stream, version))
        return nullptr;
    if (!Geo::HasBytesLeft(stream, T::kHeaderBytes))
        return nullptr;
    T* object = Enlighten::CreatePrecomputedObject<T>(description);
    if (object == nullptr)
        return nullptr;
    bool ok = stream.Read(object->header, 1, T::kHeaderBytes) == T::kHeaderBytes;
    // Skipped blocks still have to be walked, because the next block's position is known only from
    // the length before it. The loop ends at the first failure.
    for (size_t i = 0; ok && i < N; ++i)
        ok = ReadOrSkipBlock(stream, object->blocks[i], Wanted(plan[i], flags));
    if (!ok || (checkStream && !stream.IsOk()))
    {
        Enlighten::DestroyPrecomputedObject(object);
        return nullptr;
    }
    return object;
}
}  // namespace

// This layout has no magic or version, just a byte length and the bytes. A length of zero succeeds
// with an object that holds no data.
Enlighten::VisibilityData* ReadVisibilityData(Geo::IGeoStream& stream)
{
    uint32_t length = 0;
    if (stream.Read(&length, sizeof(uint32_t), 1) != 1 || !Geo::HasBytesLeft(stream, length))
        return nullptr;
    Enlighten::VisibilityData* visibility = Enlighten::CreateVisibilityData();
    if (visibility == nullptr)
        return nullptr;
    visibility->length = length;
    if (length > 0)
    {
        visibility->data = Geo::AnsiAllocator::Allocate(length, "GI visibility data");
        if (visibility->data == nullptr || stream.Read(visibility->data, 1, length) != length || !stream.IsOk())
        {
            Enlighten::DestroyVisibilityData(visibility);
            return nullptr;
        }
    }
    return visibility;
}

Enlighten::ClusterAlbedoWorkspaceMaterialData* ReadClusterAlbedoWorkspaceMaterialData(Geo::IGeoStream& stream)
{
    // The first block belongs to the kit's tools and is never loaded.
    static const uint32_t kPlan[] = {kSkipped, kAlways, kAlways};
    // The flags are 0 because this plan has no block that depends on them.
    return ReadPrecomputed<Enlighten::ClusterAlbedoWorkspaceMaterialData>(stream, kAlbedoWorkspaceVersion, kPlan, 0,
                                                                          false, "ClusterAlbedoWorkspaceMaterialData");
}

Enlighten::InputWorkspace* ReadInputWorkspace(Geo::IGeoStream& stream, uint32_t flags)
{
    // Flags 0x6 load blocks 0, 1 and 2 and pass over 3 and 4.
    static const uint32_t kPlan[] = {kAlways, 0x2, 0x4, 0x8, 0x10};
    return ReadPrecomputed<Enlighten::InputWorkspace>(stream, kInputWorkspaceVersion, kPlan, flags, true,
                                                      "InputWorkspace");
}

Enlighten::RadSystemCore* ReadRadSystemCore(Geo::IGeoStream& stream, uint32_t flags)
{
    // The bits do not follow block order: flags 0x5 load blocks 0, 2 and 3, with 0x1 standing for
    // the last one.
    static const uint32_t kPlan[] = {kAlways, kSkipped, 0x4, 0x1};
    return ReadPrecomputed<Enlighten::RadSystemCore>(stream, kRadSystemCoreVersion, kPlan, flags, true,
                                                     "RadSystemCore");
}

Enlighten::RadProbeSetCore* ReadRadProbeSetCore(Geo::IGeoStream& stream, uint32_t flags)
{
    // No block is unconditional here, so flags 0 give an object with only its header read. Flags
    // 0x3 load blocks 0 and 3.
    static const uint32_t kPlan[] = {0x1, kSkipped, 0x8, 0x2, 0x4, 0x10};
    return ReadPrecomputed<Enlighten::RadProbeSetCore>(stream, kRadProbeSetCoreVersion, kPlan, flags, true,
                                                       "RadProbeSetCore");
}

bool ReadProbeSetPositions(Geo::IGeoStream& stream, dynamic_array<Vector4f>& positions)
{
    positions.clear();
    uint32_t count = 0;
    // The byte count is formed in 64 bits: 268435456 positions of 16 bytes would wrap to 0 in 32
    // bits and pass the check.
    if (stream.Read(&count, sizeof(uint32_t), 1) != 1 || !Geo::HasBytesLeft(stream, uint64_t(count) * kProbePositionBytes))
        return false;
    positions.resize(count);
    // Reads straight into the array, which requires Vector4f to match the 16-byte stored position.
    // After a short read the array keeps its new size, so the contents count only when true is
    // returned.
    return stream.Read(positions.data(), size_t(kProbePositionBytes), count) == count;
}

bool ReadGITexture(Geo::IGeoStream& stream, Geo::GeoRGBXTexture& texture)
{
    return texture.Load(stream);
}
