#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/ObjectModel/GameManager.h"

using DelayedCallFunction = void (*)(Object* object, void* userData);
using DelayedCallCleanupFunction = void (*)(void* userData);
using DelayedCallPredicate = int (*)(void* userData, void* predicateData);
// Asks the cache for what a callback will read through its user data; it may read the user data
// itself, and changes nothing.
using DelayedCallPrefetch = void (*)(void* userData);

// Mode bits of a delayed call. The low bits pick the clock the delay counts on and the update
// passes (by their mask) that may run the call.
enum DelayedCallMode : int32_t
{
    kRunFixedFrameRate = 0x01,      // counts on the fixed clock
    kRunDynamicFrameRate = 0x02,    // counts on the dynamic clock (with 0x01: the earlier one)
    kRunStartupFrame = 0x04,
    kWaitForNextFrame = 0x08,       // never in the frame it was queued (nor repeated) in
    kAfterLoadingCompleted = 0x10,
    kEndOfFrame = 0x20,
    kRunOnClearAll = 0x40,          // clearing the manager still runs the callback once
};

// Laid out without holes: every coroutine waiting for the next frame keeps one in the ring.
struct DelayedCall
{
    double fireTime = 0.0;
    uint64_t sequence = 0;          // queueing order: calls with equal fire times run in it
    void* userData = nullptr;
    DelayedCallFunction callback = nullptr;
    DelayedCallCleanupFunction cleanup = nullptr;   // releases the user data when the call ends
    // The object of `object` when it was last found, known registered while the registry's
    // removal count still reads `resolvedAtRemovals`; null when it was never found.
    Object* resolved = nullptr;
    uint64_t resolvedAtRemovals = 0;
    int32_t frame = -1;             // first frame count it may run at; -1 never blocks
    float repeatRate = 0.0f;
    int32_t object = 0;             // instance ID; the call is dropped once the object is gone
    int32_t mode = 0;
    int32_t registrationStamp = 0;  // update counter at queueing: never runs in that same pass
    bool repeat = false;
};

// Runs callbacks later on behalf of objects: resumed coroutines, invokes, start calls, delayed
// destruction. Each update pass runs only the due calls whose mode shares a bit with its mask.
class DelayedCallManager : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(DelayedCallManager, GlobalGameManager, 98)
public:
    DelayedCallManager(MemoryLabel label, ObjectCreationMode mode);

    // Delayed destruction of objects runs through this manager while the class is initialised.
    static void InitializeClass();
    static void CleanupClass();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }

    void CleanupBeforeDestroy() override;

    // A negative delay makes the call due at once; a non-zero repeat rate makes it repeat.
    void CallDelayed(DelayedCallFunction callback, int32_t object, void* userData,
                     DelayedCallCleanupFunction cleanup, int32_t mode, float delay, float repeatRate);
    // Removes matching calls (without running them) and runs their clean-up.
    void CancelCallDelayed(int32_t object, DelayedCallFunction callback, DelayedCallPredicate predicate = nullptr,
                           void* predicateData = nullptr);
    void CancelCallDelayedPair(int32_t object, DelayedCallFunction callbackA, DelayedCallFunction callbackB);
    bool HasDelayedCall(int32_t object, DelayedCallFunction callback, DelayedCallPredicate predicate = nullptr,
                        void* predicateData = nullptr) const;
    // Runs the callbacks of kRunOnClearAll calls whose objects exist and every clean-up, then
    // leaves no calls.
    void ClearAll();
    // One pass over the due calls.
    void Update(int32_t modeMask);

    size_t GetCallCount() const { return m_Calls.size() + m_InOrder.size() - m_InOrderRemoved; }

private:
    using CallMap = std::multimap<double, DelayedCall>;

    // A call of the in-order queue; a removed one stays as a gap until the queue is tidied, so
    // that a pass walking the queue by index never sees its entries move. As a derived class its
    // flag takes the call's tail padding (where the ABI reuses it), which keeps an entry at the
    // call's size.
    struct InOrderCall : DelayedCall
    {
        bool removed = false;
    };
    // A ring of calls, oldest first: a pass walks contiguous memory, and the calls that ran leave
    // from the front without moving the others. Appending may move every entry.
    class InOrderQueue
    {
    public:
        size_t size() const { return m_Count; }
        bool empty() const { return m_Count == 0; }
        InOrderCall& operator[](size_t index) { return m_Slots[(m_Head + index) & m_Mask]; }
        const InOrderCall& operator[](size_t index) const { return m_Slots[(m_Head + index) & m_Mask]; }
        InOrderCall& front() { return (*this)[0]; }
        InOrderCall& back() { return (*this)[m_Count - 1]; }
        // A new last entry, not removed, whose call the caller fills in every field.
        DelayedCall& Append();
        void pop_front();
        // Drops the removed entries, keeping the order of the others.
        void Compact();
        void swap(InOrderQueue& other);

    private:
        std::vector<InOrderCall> m_Slots;   // a power of two long, or empty
        // The slot count less one, kept so that indexing the ring never divides by the entry size.
        size_t m_Mask = 0;
        size_t m_Head = 0;
        size_t m_Count = 0;
    };

    // The object of a due call: the one it was queued with while no object has left the registry
    // since, else looked up. `removals` receives the removal count the answer holds for.
    Object* ResolveObject(const DelayedCall& call, uint64_t& removals) const;
    // Runs the callback with its object noted as the running one, so that what the callback
    // queues for the same object keeps the object found for it.
    void RunCallback(const DelayedCall& call, Object* object, uint64_t removals);

    // Every removal goes through here so that the pass in progress never holds a dead position.
    void Remove(CallMap::iterator position);
    void RemoveInOrder(InOrderCall& entry);
    // Counts an in-order call in (change 1) or out (-1) of the counts below.
    inline void CountInOrder(const DelayedCall& call, uint32_t change);
    // While the call before `next` runs: the user data of the call after `next` is fetched, and
    // what the callback of `next` reads through its user data, fetched a call earlier.
    void PrefetchInOrder(size_t next, size_t end, uint64_t stop) const;
    void TidyInOrder();
    template <class Matches>
    void CancelMatching(Matches matches);

    CallMap m_Calls;
    CallMap::iterator m_NextPosition;
    // Calls due when queued that do not repeat (above all coroutines waiting for the next frame,
    // which queue again every frame) are appended here while that keeps the queue in fire-time
    // order, which saves the map an insertion and a removal each. Both queues hold their calls in
    // the order of fire time, then of queueing, and a pass walks the two merged in that order.
    InOrderQueue m_InOrder;
    size_t m_InOrderRemoved = 0;
    // How many calls have each mode, for asking whether any of them shares a pass's mask. A call
    // counts in (or out) in one step whatever its bits, as every resumed coroutine does twice a
    // frame, and a pass asks only the few modes in use. Modes past the defined bits, which no
    // caller of the engine uses, are counted by bit instead.
    class ModeCounts
    {
    public:
        // change: 1 or uint32_t(-1)
        void Count(int32_t mode, uint32_t change)
        {
            if (uint32_t(mode) >= kExactModes) [[unlikely]]
                return CountOther(mode, change);
            const uint32_t count = m_ByMode[size_t(mode)] += change;
            uint64_t& inUse = m_ModesInUse[size_t(mode) / 64];
            const uint64_t bit = uint64_t(1) << (uint32_t(mode) % 64);
            inUse = count != 0 ? inUse | bit : inUse & ~bit;
        }
        bool AnySharing(int32_t modeMask) const;
        void Clear() { *this = ModeCounts(); }

    private:
        void CountOther(int32_t mode, uint32_t change);

        static constexpr uint32_t kExactModes = 128;
        std::array<uint32_t, kExactModes> m_ByMode{};
        std::array<uint64_t, kExactModes / 64> m_ModesInUse{};   // bit m: m_ByMode[m] != 0
        std::array<uint32_t, 32> m_OtherByBit{};
        uint32_t m_Others = 0;
    };
    // The calls of the in-order queue that are not removed: a pass whose mask none of them shares
    // (the start-up and end-of-frame passes while only coroutines wait for the next frame) leaves
    // the queue unwalked.
    ModeCounts m_InOrderByMode;
    // The in-order calls queued while the frame count read m_InOrderFrame: they sit at the back of
    // the queue, from sequence m_InOrderFrameFirst on. Those that do not wait for the next frame
    // are counted by mode; while none of them shares a pass's mask in that same frame, the pass
    // stops where they begin, as all the others wait for the next frame.
    int32_t m_InOrderFrame = INT32_MIN;
    uint64_t m_InOrderFrameFirst = 0;
    ModeCounts m_InOrderFrameUnblockedByMode;
    uint64_t m_Sequence = 0;
    int32_t m_UpdateCounter = 0;
    int32_t m_UpdateDepth = 0;
    // The object of the callback running now (a resumed coroutine queues its next step for it),
    // and the removal count at which it was found registered.
    struct RunningObject
    {
        int32_t instanceID = 0;
        Object* object = nullptr;
        uint64_t removals = 0;
    };
    RunningObject m_Running;
};

// The prefetch of a callback's user data, run on an appended call while the call before it runs:
// a pass of many calls (the coroutines resumed each frame) reaches scattered memory for each.
void SetDelayedCallPrefetch(DelayedCallFunction callback, DelayedCallPrefetch prefetch);

DelayedCallManager* GetDelayedCallManagerPtr();
DelayedCallManager& GetDelayedCallManager();
