#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/PhysicsIntegration/Physics2D/ContactRecord2D.h"

// The key of a pair: first is the collider with the smaller instance ID.
struct ColliderPairKey2D
{
    Collider2D* first = nullptr;
    Collider2D* second = nullptr;
    bool operator==(const ColliderPairKey2D&) const = default;
};

ColliderPairKey2D MakeColliderPairKey2D(Collider2D* a, Collider2D* b);
// Mixes the two instance IDs of a key (first a, then b).
uint32_t HashColliderPair2D(int32_t a, int32_t b);

// Open addressing over a power-of-two bucket count (at least 32): erased buckets keep a marker
// until the table is rebuilt; it grows when the used buckets would exceed half, and shrinks on
// insertion when the live entries have fallen below a fifth. Records live in the buckets. The
// keys of each collider's pairs are kept beside them, so that a change of one collider visits
// its own pairs instead of every bucket.
class ContactTable2D
{
public:
    static constexpr size_t kMinimumBuckets = 32;

    ContactTable2D();

    ContactRecord2D* Find(const ColliderPairKey2D& key);
    // The record of the key, inserted zeroed when absent (`inserted` says which).
    ContactRecord2D* FindOrInsert(const ColliderPairKey2D& key, bool& inserted);
    void Erase(const ColliderPairKey2D& key);
    void EraseAt(size_t bucket);
    void Clear();

    size_t BucketCount() const { return m_Buckets.size(); }
    size_t LiveCount() const { return m_Live; }
    size_t UsedCount() const { return m_Live + m_Erased; }
    // Bucket-order walk: null for empty and erased buckets.
    ContactRecord2D* RecordAt(size_t bucket);
    const ColliderPairKey2D& KeyAt(size_t bucket) const { return m_Buckets[bucket].key; }
    // The keys of the live pairs that name the collider (a copy: erasing them as they are
    // visited is safe).
    std::vector<ColliderPairKey2D> PairsOf(const Collider2D* collider) const;

private:
    struct Bucket
    {
        ColliderPairKey2D key;
        ContactRecord2D record;
    };
    static bool IsEmptyKey(const ColliderPairKey2D& key);
    static bool IsErasedKey(const ColliderPairKey2D& key);
    static uint32_t HashKey(const ColliderPairKey2D& key);
    size_t FindBucket(const ColliderPairKey2D& key) const;
    void Rebuild(size_t bucketCount);
    void PrepareInsertion();
    void ForgetPair(const Collider2D* collider, const ColliderPairKey2D& key);

    dynamic_array<Bucket> m_Buckets;
    size_t m_Live = 0;
    size_t m_Erased = 0;
    std::unordered_map<const Collider2D*, std::vector<ColliderPairKey2D>> m_PairsOf;
};
