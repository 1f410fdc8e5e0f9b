/*
 * Stores contact records in a hash table keyed by collider pair, next to an index from each
 * collider to its keys. Insertion and erasure update both structures together, while a rebuild
 * moves only the buckets, since the index holds keys and not positions. An insertion may rebuild
 * the table, so record pointers and bucket numbers obtained earlier must not be used after it.
 */
#include "Runtime/PhysicsIntegration/Physics2D/ContactTable2D.h"

#include "Runtime/PhysicsIntegration/Physics2D/Collider2D.h"

namespace
{
Collider2D* const kErasedPointer = reinterpret_cast<Collider2D*>(~uintptr_t(0));
constexpr size_t kNotFound = ~size_t(0);
}

ColliderPairKey2D MakeColliderPairKey2D(Collider2D* a, Collider2D* b)
{
    // Both argument orders give the same key: IDs 7 and 3 put the collider with 3 first either
    // way. A single null always ends up second.
    if (b != nullptr && (a == nullptr || b->GetInstanceID() < a->GetInstanceID()))
        return {b, a};
    return {a, b};
}

uint32_t HashColliderPair2D(int32_t a, int32_t b)
{
    const uint32_t ua = uint32_t(a);
    const uint32_t ub = uint32_t(b);
    uint32_t h = (ua + 0x7ED55D16u) + (ua << 12);
    h = h ^ ub ^ 0xC761C23Cu ^ (h >> 19);
    h = (h + 0x165667B1u) + (h << 5);
    h = (h + 0xD3A2646Cu) ^ (h << 9);
    return h;
}

ContactTable2D::ContactTable2D() : m_Buckets(kMemPhysics2D)
{
    m_Buckets.resize(kMinimumBuckets);
}

bool ContactTable2D::IsEmptyKey(const ColliderPairKey2D& key)
{
    return key.first == nullptr && key.second == nullptr;
}

bool ContactTable2D::IsErasedKey(const ColliderPairKey2D& key)
{
    return key.first == kErasedPointer && key.second == kErasedPointer;
}

uint32_t ContactTable2D::HashKey(const ColliderPairKey2D& key)
{
    // The IDs are read through the pointers, so colliders in stored keys must still be alive when
    // a rebuild hashes them again.
    return HashColliderPair2D(key.first != nullptr ? key.first->GetInstanceID() : 0,
                              key.second != nullptr ? key.second->GetInstanceID() : 0);
}

size_t ContactTable2D::FindBucket(const ColliderPairKey2D& key) const
{
    const size_t mask = m_Buckets.size() - 1;
    size_t index = HashKey(key) & mask;
    // The growing step gives offsets 1, 3, 6 and so on from the home bucket, which reach every
    // bucket of a power-of-two table. An empty bucket ends the search, but an erased one does not,
    // as the key may lie beyond it.
    for (size_t probe = 1; probe <= m_Buckets.size(); ++probe)
    {
        const ColliderPairKey2D& stored = m_Buckets[index].key;
        if (IsEmptyKey(stored))
            return kNotFound;
        if (stored == key)
            return index;
        index = (index + probe) & mask;
    }
    return kNotFound;
}

ContactRecord2D* ContactTable2D::Find(const ColliderPairKey2D& key)
{
    const size_t bucket = FindBucket(key);
    return bucket == kNotFound ? nullptr : &m_Buckets[bucket].record;
}

void ContactTable2D::Rebuild(size_t bucketCount)
{
    dynamic_array<Bucket> previous(std::move(m_Buckets));
    m_Buckets = dynamic_array<Bucket>(kMemPhysics2D);
    m_Buckets.resize(bucketCount);
    m_Live = 0;
    m_Erased = 0;
    const size_t mask = bucketCount - 1;
    for (const Bucket& bucket : previous)
    {
        // Erased markers are dropped here, and must be skipped before hashing because their
        // pointers lead to no object.
        if (IsEmptyKey(bucket.key) || IsErasedKey(bucket.key))
            continue;
        size_t index = HashKey(bucket.key) & mask;
        for (size_t probe = 1; !IsEmptyKey(m_Buckets[index].key); ++probe)
            index = (index + probe) & mask;
        m_Buckets[index] = bucket;
        ++m_Live;
    }
}

void ContactTable2D::PrepareInsertion()
{
    size_t buckets = m_Buckets.size();
    if (m_Live * 5 < buckets && buckets > kMinimumBuckets)
    {
        // With 10 live entries in 128 buckets, 50 < 64 allows a halving to 64, then 50 < 32 fails
        // and the size stays there.
        while (buckets > kMinimumBuckets && m_Live * 5 < buckets / 2)
            buckets /= 2;
        if (buckets != m_Buckets.size())
        {
            Rebuild(buckets);
            return;
        }
    }
    // Erased buckets count as used, which keeps empty ones available to end a probe. The new size
    // depends on live entries alone: at 16 used of 32, 16 live ones give 64 buckets, but 3 live
    // ones give 32 again, merely purging the markers.
    if ((UsedCount() + 1) * 2 > m_Buckets.size())
    {
        size_t grown = kMinimumBuckets;
        while (grown / 2 <= m_Live + 1)
            grown *= 2;
        Rebuild(grown);
    }
}

ContactRecord2D* ContactTable2D::FindOrInsert(const ColliderPairKey2D& key, bool& inserted)
{
    inserted = false;
    if (ContactRecord2D* found = Find(key))
        return found;
    // This has to come before the mask and index are computed, since it can change the bucket
    // count.
    PrepareInsertion();
    const size_t mask = m_Buckets.size() - 1;
    size_t index = HashKey(key) & mask;
    for (size_t probe = 1; !IsEmptyKey(m_Buckets[index].key) && !IsErasedKey(m_Buckets[index].key); ++probe)
        index = (index + probe) & mask;
    // Reusing an erased bucket turns a marker into a live entry, so the used count stays the same.
    if (IsErasedKey(m_Buckets[index].key))
        --m_Erased;
    m_Buckets[index].key = key;
    m_Buckets[index].record = ContactRecord2D();
    ++m_Live;
    m_PairsOf[key.first].push_back(key);
    m_PairsOf[key.second].push_back(key);
    inserted = true;
    return &m_Buckets[index].record;
}

void ContactTable2D::EraseAt(size_t bucket)
{
    Bucket& entry = m_Buckets[bucket];
    if (IsEmptyKey(entry.key) || IsErasedKey(entry.key))
        return;
    // The index is updated first because the key is passed by reference from the bucket, and the
    // marker written next would overwrite it.
    ForgetPair(entry.key.first, entry.key);
    ForgetPair(entry.key.second, entry.key);
    entry.key = {kErasedPointer, kErasedPointer};
    entry.record = ContactRecord2D();
    --m_Live;
    ++m_Erased;
}

void ContactTable2D::Erase(const ColliderPairKey2D& key)
{
    const size_t bucket = FindBucket(key);
    if (bucket != kNotFound)
        EraseAt(bucket);
}

void ContactTable2D::Clear()
{
    m_Buckets.clear();
    m_Buckets.resize(kMinimumBuckets);
    m_Live = 0;
    m_Erased = 0;
    m_PairsOf.clear();
}

void ContactTable2D::ForgetPair(const Collider2D* collider, const ColliderPairKey2D& key)
{
    const auto found = m_PairsOf.find(collider);
    if (found == m_PairsOf.end())
        return;
    std::vector<ColliderPairKey2D>& keys = found->second;
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
        {
            // The last key fills the gap, so the order of a collider's keys is not kept.
            keys[i] = keys.back();
            keys.pop_back();
            break;
        }
    if (keys.empty())
        m_PairsOf.erase(found);
}

std::vector<ColliderPairKey2D> ContactTable2D::PairsOf(const Collider2D* collider) const
{
    const auto found = m_PairsOf.find(collider);
    return found == m_PairsOf.end() ? std::vector<ColliderPairKey2D>() : found->second;
}

ContactRecord2D* ContactTable2D::RecordAt(size_t bucket)
{
    Bucket& entry = m_Buckets[bucket];
    if (IsEmptyKey(entry.key) || IsErasedKey(entry.key))
        return nullptr;
    return &entry.record;
}
