#pragma once

#include <cstddef>
#include <cstdint>

struct Vector3f;

// The particle collision module's memory of world casts: per cell of the world (cells are four
// times as high as they are wide) and per travel face, the caller's 16-byte plane and two
// tags. No lock; entries are never removed.
class WorldCollisionCache
{
public:
    struct Value
    {
        float plane[4];
    };

    WorldCollisionCache();
    ~WorldCollisionCache();
    WorldCollisionCache(const WorldCollisionCache&) = delete;
    WorldCollisionCache& operator=(const WorldCollisionCache&) = delete;

    // Replaces what the same cell and face held before.
    bool Store(const Vector3f& position, const Vector3f& direction, const Value& value, int32_t firstTag,
               int32_t secondTag, float cellSize);
    // False, outputs untouched, when nothing is stored for the cell and face.
    bool Find(const Vector3f& position, const Vector3f& direction, Value& value, int32_t& firstTag,
              int32_t& secondTag, float cellSize) const;

    size_t GetCount() const;

    static uint64_t CellKey(const Vector3f& position, const Vector3f& direction, float cellSize);
    static int32_t FaceCode(const Vector3f& direction);

private:
    struct Table;
    Table* m_Table;
};
