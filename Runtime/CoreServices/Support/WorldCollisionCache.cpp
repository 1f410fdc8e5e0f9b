/*
 * Remembers collision results in a hash table keyed by a world cell and the main direction of
 * travel. Store and Find both derive the key through CellKey, so a result is found again only with
 * the cell size it was stored under. Both return false when there is no table.
 */
#include "Runtime/CoreServices/Support/WorldCollisionCache.h"

#include <cmath>
#include <cstddef>

#include <sparsehash/dense_hash_map>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/CoreServices/Utilities/MurmurHash.h"

namespace
{
constexpr uint64_t kCellHashSeed = 0xdeadbeef186726feull;
// The table needs one key no entry may use. Keys are hashes, so any value could come up; the
// one real cell whose key equals it is kept beside the table instead. No deleted key is set:
// nothing is ever erased.
constexpr uint64_t kEmptyKey = ~uint64_t(0);

struct Entry
{
    WorldCollisionCache::Value value;
    int32_t firstTag;
    int32_t secondTag;
};

struct KeyHash
{
    size_t operator()(uint64_t key) const { return size_t(key); }  // already a hash
};

// Floor keeps cells even across zero: -0.5 falls in cell -1 rather than sharing cell 0 with 0.5.
// Converting a float that does not fit an int32_t is undefined in C++, so large values, infinities
// and NaN are mapped to the limits first.
int32_t CellCoordinate(float value)
{
    const float cell = std::floor(value);
    // NaN needs its own test because it fails both comparisons below.
    if (std::isnan(cell))
        return INT32_MIN;
    // As a float this constant rounds to 2147483648, the first value that no longer fits.
    if (cell >= 2147483647.0f)
        return INT32_MAX;
    if (cell <= -2147483648.0f)
        return INT32_MIN;
    return int32_t(cell);
}
}  // namespace

struct WorldCollisionCache::Table
{
    google::dense_hash_map<uint64_t, Entry, KeyHash, std::equal_to<uint64_t>,
                           FixedLabelStlAllocator<std::pair<const uint64_t, Entry>, kMemSTL>>
        entries;
    bool hasEmptyKeyEntry = false;
    Entry emptyKeyEntry = {};

    // dense_hash_map requires its empty key to be set before the first insertion.
    Table() { entries.set_empty_key(kEmptyKey); }
};

WorldCollisionCache::WorldCollisionCache() : m_Table(NewLabeled<Table>(kMemSTL)) {}

WorldCollisionCache::~WorldCollisionCache()
{
    // The label has to match the one the constructor allocated with.
    DeleteLabeled(m_Table, kMemSTL);
}

// Picks the axis with the largest magnitude; ties go to x before y and y before z. Even codes are
// the positive directions, odd ones the negative: (0.2, -0.9, 0.1) gives 3. A zero vector gives 1.
int32_t WorldCollisionCache::FaceCode(const Vector3f& d)
{
    const float ax = std::fabs(d.x);
    const float ay = std::fabs(d.y);
    const float az = std::fabs(d.z);
    if (ax >= ay && ax >= az)
        return d.x > 0.0f ? 0 : 1;
    if (ay >= az)
        return d.y > 0.0f ? 2 : 3;
    return d.z > 0.0f ? 4 : 5;
}

uint64_t WorldCollisionCache::CellKey(const Vector3f& p, const Vector3f& d, float s)
{
    // With a cell size of 2, the point (5, -1, 3) lies in cell (2, -1, 1), as y is divided by 8.
    const int32_t cell[3] = {CellCoordinate(p.x / s), CellCoordinate(p.y / (4.0f * s)), CellCoordinate(p.z / s)};
    // The face code is below 8 and so changes only the low three bits, which gives the six faces
    // of one cell six different keys.
    return MurmurHash64A(cell, sizeof(cell), kCellHashSeed) ^ uint64_t(FaceCode(d));
}

bool WorldCollisionCache::Store(const Vector3f& position, const Vector3f& direction, const Value& value,
                                int32_t firstTag, int32_t secondTag, float cellSize)
{
    if (m_Table == nullptr)
        return false;
    const uint64_t key = CellKey(position, direction, cellSize);
    const Entry entry = {value, firstTag, secondTag};
    // The table may not be given its own empty key, neither to insert nor to look up, so Find
    // makes the same distinction.
    if (key == kEmptyKey)
    {
        m_Table->emptyKeyEntry = entry;
        m_Table->hasEmptyKeyEntry = true;
        return true;
    }
    m_Table->entries[key] = entry;
    return true;
}

bool WorldCollisionCache::Find(const Vector3f& position, const Vector3f& direction, Value& value, int32_t& firstTag,
                               int32_t& secondTag, float cellSize) const
{
    if (m_Table == nullptr)
        return false;
    const uint64_t key = CellKey(position, direction, cellSize);
    const Entry* entry = nullptr;
    if (key == kEmptyKey)
    {
        entry = m_Table->hasEmptyKeyEntry ? &m_Table->emptyKeyEntry : nullptr;
    }
    else
    {
        auto found = m_Table->entries.find(key);
        entry = found != m_Table->entries.end() ? &found->second : nullptr;
    }
    if (entry == nullptr)
        return false;
    value = entry->value;
    firstTag = entry->firstTag;
    secondTag = entry->secondTag;
    return true;
}

size_t WorldCollisionCache::GetCount() const
{
    if (m_Table == nullptr)
        return 0;
    // The entry kept beside the table is not part of its size and is added here.
    return m_Table->entries.size() + (m_Table->hasEmptyKeyEntry ? 1 : 0);
}
