#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Object;

// An object waiting for its after-load call and its instance ID, recorded when it was queued so
// that sorting and registering need not reach into the objects. Twelve bytes: a scene's queue
// holds one per object while the scene waits for activation, next to the whole scene. Packed, so
// the object pointer may sit off its alignment: copy it out, never bind a reference or pointer to it.
#pragma pack(push, 4)
struct AfterLoadEntry
{
    Object* object;
    int32_t instanceID;
};
#pragma pack(pop)
static_assert(sizeof(AfterLoadEntry) == 12, "the after-load queue's entries are meant to be packed");

// One class group of the after-load queue. Its entries sit in chunks of a fixed number that never
// move: a group filled while a load gives back the memory of its table of queued objects grows
// without a copy that would hold the old and the new storage at once. A small group's first chunk
// grows as an ordinary array does, so that the many short queues of activation stay small.
class AfterLoadQueueGroup
{
public:
    static constexpr size_t kChunkShift = 10;
    static constexpr size_t kChunkEntries = size_t(1) << kChunkShift;

    template <bool Const>
    class Iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = AfterLoadEntry;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const AfterLoadEntry&, AfterLoadEntry&>;
        using pointer = std::conditional_t<Const, const AfterLoadEntry*, AfterLoadEntry*>;

        Iterator() = default;
        Iterator(AfterLoadEntry* const* chunks, size_t index) : m_Chunks(chunks), m_Index(index) {}
        operator Iterator<true>() const { return Iterator<true>(m_Chunks, m_Index); }

        reference operator*() const { return m_Chunks[m_Index >> kChunkShift][m_Index & (kChunkEntries - 1)]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }

        Iterator& operator++()
        {
            ++m_Index;
            return *this;
        }
        Iterator& operator--()
        {
            --m_Index;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator previous = *this;
            ++m_Index;
            return previous;
        }
        Iterator operator--(int)
        {
            Iterator previous = *this;
            --m_Index;
            return previous;
        }
        Iterator& operator+=(difference_type n)
        {
            m_Index = size_t(difference_type(m_Index) + n);
            return *this;
        }
        Iterator& operator-=(difference_type n) { return *this += -n; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b)
        {
            return difference_type(a.m_Index) - difference_type(b.m_Index);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_Index == b.m_Index; }
        friend bool operator!=(const Iterator& a, const Iterator& b) { return a.m_Index != b.m_Index; }
        friend bool operator<(const Iterator& a, const Iterator& b) { return a.m_Index < b.m_Index; }
        friend bool operator>(const Iterator& a, const Iterator& b) { return a.m_Index > b.m_Index; }
        friend bool operator<=(const Iterator& a, const Iterator& b) { return a.m_Index <= b.m_Index; }
        friend bool operator>=(const Iterator& a, const Iterator& b) { return a.m_Index >= b.m_Index; }

    private:
        AfterLoadEntry* const* m_Chunks = nullptr;
        size_t m_Index = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    explicit AfterLoadQueueGroup(MemoryLabel label) : m_Chunks(label) {}
    ~AfterLoadQueueGroup() { Release(); }
    AfterLoadQueueGroup(AfterLoadQueueGroup&& other) noexcept;
    AfterLoadQueueGroup& operator=(AfterLoadQueueGroup&& other) noexcept;
    AfterLoadQueueGroup(const AfterLoadQueueGroup&) = delete;
    AfterLoadQueueGroup& operator=(const AfterLoadQueueGroup&) = delete;

    MemoryLabel label() const { return m_Chunks.label(); }
    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    // The chunks of memory the group holds; for the tests of its growth.
    size_t ChunkCount() const { return m_Chunks.size(); }

    AfterLoadEntry& operator[](size_t index) { return m_Chunks[index >> kChunkShift][index & (kChunkEntries - 1)]; }
    const AfterLoadEntry& operator[](size_t index) const
    {
        return m_Chunks[index >> kChunkShift][index & (kChunkEntries - 1)];
    }
    const AfterLoadEntry& back() const { return m_Next[-1]; }

    iterator begin() { return iterator(m_Chunks.data(), 0); }
    iterator end() { return iterator(m_Chunks.data(), m_Size); }
    const_iterator begin() const { return const_iterator(m_Chunks.data(), 0); }
    const_iterator end() const { return const_iterator(m_Chunks.data(), m_Size); }

    // An entry that finds no memory is dropped, as an array's would be.
    void push_back(const AfterLoadEntry& entry)
    {
        if (m_Next == m_ChunkEnd && !Grow())
            return;
        *m_Next++ = entry;
        ++m_Size;
    }
    // Room for that many entries in the list of chunks, and the first chunk; the other chunks come
    // as entries arrive.
    void reserve(size_t count);

    // For a caller that writes many entries in a row straight into the last chunk, keeping where
    // it is in a register instead of in the group: the free places run from NextPlace() to
    // ChunkEnd(), and Appended(next) counts the entries written up to next. Writing must stop at
    // the chunk's end: MakeRoom then gives the last chunk free places again (false when no memory
    // could be had), which may move the first chunk, so the caller asks for the places anew.
    AfterLoadEntry* NextPlace() const { return m_Next; }
    AfterLoadEntry* ChunkEnd() const { return m_ChunkEnd; }
    void Appended(AfterLoadEntry* next)
    {
        m_Size += size_t(next - m_Next);
        m_Next = next;
    }
    bool MakeRoom() { return m_Next != m_ChunkEnd || Grow(); }

    // Calls visit(entries, count) for each chunk's run of entries, in order.
    template <class Visit>
    void ForEachRun(Visit visit) const
    {
        for (size_t first = 0; first < m_Size; first += kChunkEntries)
        {
            const size_t count = m_Size - first < kChunkEntries ? m_Size - first : kChunkEntries;
            visit(static_cast<const AfterLoadEntry*>(m_Chunks[first >> kChunkShift]), count);
        }
    }

private:
    bool Grow();
    bool ResizeFirstChunk(size_t capacity);
    void Release();
    void Forget();

    dynamic_array<AfterLoadEntry*> m_Chunks;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
    // Where the next entry goes and where the last chunk ends.
    AfterLoadEntry* m_Next = nullptr;
    AfterLoadEntry* m_ChunkEnd = nullptr;
};
