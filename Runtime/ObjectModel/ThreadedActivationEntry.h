#pragma once

#include <atomic>
#include <cstdint>

class Object;
class TypeTree;

// What the activation queue keeps of an object besides the object, in one word: its class ID (every
// class ID fits in 16 bits, checked where entries are started) and the state of its read.
namespace ThreadedActivationState
{
constexpr uint32_t kClassIDMask = 0xFFFFu;
// Set last, once the object is read.
constexpr uint32_t kCompleted = 1u << 16;
// Clear for an object produced only as the target of a reference, read later.
constexpr uint32_t kReadRequested = 1u << 17;
constexpr uint32_t kUsedCheckedReader = 1u << 18;
}  // namespace ThreadedActivationState

// An entry of the queue's hash map. The stored type tree matters only where the read went through
// the checked reader: a streamed read's stored layout is the reading code's own.
struct ThreadedActivationRecord
{
    Object* object = nullptr;
    const TypeTree* storedTypeTree = nullptr;
    uint32_t state = 0;
};

// An object read (or being read) from its file and waiting to be entered into the registry on the
// main thread, where the queue keeps it: a record of its hash map, or a slot of a load's table,
// which keeps the object pointer and the state word in pages of their own (twelve bytes a slot)
// and the stored type tree not at all, since its objects all come from the one file whose type
// records hold it. A default entry stands for none.
//
// An entry of an open load range is completed by the loading thread without the queue's lock,
// and its object pointer and class are read there without it too: both words are read and
// written atomically. The completed flag is stored with release and read with acquire: whoever
// sees it set also sees the object's read fields.
class ThreadedActivationEntry
{
public:
    ThreadedActivationEntry() = default;
    ThreadedActivationEntry(Object*& object, uint32_t& state) : m_Object(&object), m_State(&state) {}
    explicit ThreadedActivationEntry(ThreadedActivationRecord& record)
        : m_Object(&record.object), m_State(&record.state), m_StoredTypeTree(&record.storedTypeTree)
    {
    }

    explicit operator bool() const { return m_Object != nullptr; }

    Object* GetObject() const { return std::atomic_ref<Object*>(*m_Object).load(std::memory_order_relaxed); }
    int32_t GetClassID() const { return int32_t(State() & ThreadedActivationState::kClassIDMask); }
    bool IsReadRequested() const { return (State() & ThreadedActivationState::kReadRequested) != 0; }
    bool IsCompleted() const
    {
        const uint32_t state = std::atomic_ref<uint32_t>(*m_State).load(std::memory_order_acquire);
        return (state & ThreadedActivationState::kCompleted) != 0;
    }
    bool UsedCheckedReader() const { return (State() & ThreadedActivationState::kUsedCheckedReader) != 0; }
    // The class and flags in one word, as kept.
    uint32_t GetState() const { return State(); }
    // Null for an entry of a load's table.
    const TypeTree* GetStoredTypeTree() const { return m_StoredTypeTree != nullptr ? *m_StoredTypeTree : nullptr; }

    // For a new entry, before the queue gives it its object.
    void Start(int32_t classID, bool readRequested)
    {
        StoreState((uint32_t(classID) & ThreadedActivationState::kClassIDMask) |
                   (readRequested ? ThreadedActivationState::kReadRequested : 0));
    }
    void SetReadRequested()
    {
        std::atomic_ref<uint32_t>(*m_State).fetch_or(ThreadedActivationState::kReadRequested, std::memory_order_relaxed);
    }
    // The read ended. A plain load and store, not a locked one: nothing else writes the word of an
    // entry whose read has not completed meanwhile. Other threads take only completed entries out,
    // and marking an entry requested happens under the queue's lock, which an entry of the hash map
    // is completed under, and the loading lock, which the thread completing an entry of an open
    // load range holds.
    void Complete(const TypeTree* storedTypeTree, bool usedCheckedReader)
    {
        if (m_StoredTypeTree != nullptr)
            *m_StoredTypeTree = storedTypeTree;
        std::atomic_ref<uint32_t>(*m_State).store(
            State() | ThreadedActivationState::kCompleted |
                (usedCheckedReader ? ThreadedActivationState::kUsedCheckedReader : 0),
            std::memory_order_release);
    }
    // The queue's own: the object pointer as others see it, and emptying the entry.
    void StoreObject(Object* object)
    {
        std::atomic_ref<Object*>(*m_Object).store(object, std::memory_order_release);
    }
    void Empty()
    {
        StoreObject(nullptr);
        StoreState(0);
        if (m_StoredTypeTree != nullptr)
            *m_StoredTypeTree = nullptr;
    }

private:
    uint32_t State() const { return std::atomic_ref<uint32_t>(*m_State).load(std::memory_order_relaxed); }
    void StoreState(uint32_t state) { std::atomic_ref<uint32_t>(*m_State).store(state, std::memory_order_relaxed); }

    Object** m_Object = nullptr;
    uint32_t* m_State = nullptr;
    const TypeTree** m_StoredTypeTree = nullptr;
};
