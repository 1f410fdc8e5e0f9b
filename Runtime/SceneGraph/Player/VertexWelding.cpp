/*
 * Merges duplicate vertices in one pass, finding earlier ones through a hash table whose chains
 * are linked by index. Kept vertices are packed to the front of the same arrays, and the remap
 * records the new place of each old vertex. The index list is rewritten last, once the remap is
 * complete.
 */
#include "Runtime/SceneGraph/Player/VertexWelding.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
uint32_t FloatBitsForWeld(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

uint32_t WeldBucketOf(const Vector3f& position, uint32_t tableMask)
{
    // Clearing the top bit makes 0.0 and -0.0, which compare equal, hash alike: they differ only
    // in that bit, and the odd factors 11 and 17 keep the difference there.
    uint32_t hash = (FloatBitsForWeld(position.x) + 11u * FloatBitsForWeld(position.y) -
                     17u * FloatBitsForWeld(position.z)) & 0x7fffffffu;
    return (hash ^ (hash >> 12) ^ (hash >> 22)) & tableMask;
}

bool SameSkinInfluence(const WeldSkinInfluence& a, const WeldSkinInfluence& b)
{
    for (int k = 0; k < 4; ++k)
    {
        // Influences are compared slot by slot, so the same bones in another order do not match.
        if (std::fabs(a.weight[k] - b.weight[k]) > 1e-6f || a.boneIndex[k] != b.boneIndex[k])
            return false;
    }
    return true;
}

bool SameWeldVertex(const Vector3f& a, const Vector3f& b)
{
    // A NaN coordinate equals nothing, itself included, so such vertices are never merged.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
}  // namespace

bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices,
                  dynamic_array<uint16_t>& remap)
{
    dynamic_array<WeldSkinInfluence> noSkin;
    return WeldVerticesWithSkin(positions, noSkin, indices, remap);
}

bool WeldVerticesWithSkin(dynamic_array<Vector3f>& positions, dynamic_array<WeldSkinInfluence>& skin,
                          dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap)
{
    const size_t count = positions.size();
    // A 16-bit remap cannot name vertex 65536 and above; welding anyway would wrap the kept
    // indices and corrupt the mesh.
    if (count > kMaxWeldVertexCount)
    {
        remap.clear();
        return false;
    }
    const bool withSkin = !skin.empty();
    if (withSkin && skin.size() != count)
        return false;
    // An index naming a vertex that does not exist cannot be remapped.
    for (uint16_t index : indices)
    {
        if (index >= count)
            return false;
    }

    // A power of two lets the mask pick a bucket: 5 vertices give 8 buckets and mask 7.
    size_t tableSize = 1;
    while (tableSize < count)
        tableSize <<= 1;
    const uint32_t tableMask = uint32_t(tableSize - 1);
    std::vector<int32_t> buckets(tableSize, -1);
    std::vector<int32_t> next(count, -1);
    remap.resize(count);

    size_t kept = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const Vector3f position = positions[i];
        const uint32_t bucket = WeldBucketOf(position, tableMask);
        int32_t match = -1;
        for (int32_t f = buckets[bucket]; f != -1; f = next[size_t(f)])
        {
            if (SameWeldVertex(positions[size_t(f)], position) &&
                (!withSkin || SameSkinInfluence(skin[size_t(f)], skin[i])))
            {
                match = f;
                break;
            }
        }
        if (match != -1)
        {
            remap[i] = uint16_t(match);
            continue;
        }
        remap[i] = uint16_t(kept);
        // The kept count never passes i, so this overwrites only vertices already read.
        positions[kept] = position;
        if (withSkin)
            skin[kept] = skin[i];
        next[kept] = buckets[bucket];
        buckets[bucket] = int32_t(kept);
        ++kept;
    }

    // With no merge each vertex was copied onto itself, so the arrays still hold their old
    // contents.
    if (kept == count)
        return false;
    positions.resize(kept);
    if (withSkin)
        skin.resize(kept);
    // Positions A, B, A, C give the remap 0, 1, 0, 2, so index 3 becomes 2.
    for (uint16_t& index : indices)
        index = remap[index];
    return true;
}
