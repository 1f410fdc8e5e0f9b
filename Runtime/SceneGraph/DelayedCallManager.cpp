#include "Runtime/SceneGraph/DelayedCallManager.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/TimeManager.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(DelayedCallManager)

namespace
{
struct DelayedCallClockReading
{
    double fixedTime = 0.0;
    double dynamicTime = 0.0;
    double activeTime = 0.0;
    int32_t frameCount = 0;
};

DelayedCallClockReading ReadDelayedCallClocks()
{
    DelayedCallClockReading reading;
    if (TimeManager* time = GetTimeManagerPtr())
    {
        reading.fixedTime = time->GetFixedClock().currentTime;
        reading.dynamicTime = time->GetDynamicClock().currentTime;
        reading.activeTime = time->GetActiveClock().currentTime;
        reading.frameCount = time->GetFrameCount();
    }
    return reading;
}

// Destroy with a delay counts on the earlier of the two clocks, and a manager that is cleared
// still destroys the object.
constexpr int32_t kDelayedDestroyMode = kRunFixedFrameRate | kRunDynamicFrameRate | kRunOnClearAll;

// Every scheduled destruction is handed the same destroy operation; it is kept here because a
// delayed call carries only object pointers as user data.
DestroyCallback gDelayedDestroyCallback = nullptr;

void RunDelayedDestroy(Object* object, void*)
{
    if (gDelayedDestroyCallback != nullptr)
        gDelayedDestroyCallback(object);
}

void ScheduleDelayedDestroy(int instanceID, float delay, DestroyCallback callback)
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    if (manager == nullptr)
        return;
    gDelayedDestroyCallback = callback;
    manager->CallDelayed(&RunDelayedDestroy, instanceID, nullptr, nullptr, kDelayedDestroyMode, delay, 0.0f);
}

// A few callbacks have a prefetch (the coroutines' continuation); unused slots are empty. A prefetch
// is only a hint, so one more than the slots hold is dropped.
struct PrefetchEntry
{
    DelayedCallFunction callback;
    DelayedCallPrefetch prefetch;
};
PrefetchEntry gPrefetches[4] = {};

// The last answer, found or not, until the table changes: a pass asks about one callback, the
// coroutines' continuation, call after call.
PrefetchEntry gLastPrefetch = {};

DelayedCallPrefetch PrefetchOf(DelayedCallFunction callback)
{
    if (callback == gLastPrefetch.callback)
        return gLastPrefetch.prefetch;
    gLastPrefetch = PrefetchEntry{callback, nullptr};
    for (const PrefetchEntry& entry : gPrefetches)
    {
        if (entry.callback == callback)
        {
            gLastPrefetch = entry;
            break;
        }
    }
    return gLastPrefetch.prefetch;
}

bool RunsBefore(const DelayedCall& a, const DelayedCall& b)
{
    return a.fireTime < b.fireTime || (a.fireTime == b.fireTime && a.sequence < b.sequence);
}
}

DelayedCallManager::DelayedCallManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_NextPosition(m_Calls.end())
{
}

void DelayedCallManager::InitializeClass()
{
    SetDelayedDestroyScheduler(&ScheduleDelayedDestroy);
}

void DelayedCallManager::CleanupClass()
{
    SetDelayedDestroyScheduler(nullptr);
}

void DelayedCallManager::CleanupBeforeDestroy()
{
    ClearAll();
    Super::CleanupBeforeDestroy();
}

inline void DelayedCallManager::CountInOrder(const DelayedCall& call, uint32_t change)
{
    m_InOrderByMode.Count(call.mode, change);
    if (call.sequence >= m_InOrderFrameFirst && (call.mode & kWaitForNextFrame) == 0)
        m_InOrderFrameUnblockedByMode.Count(call.mode, change);
}

void DelayedCallManager::CallDelayed(DelayedCallFunction callback, int32_t object, void* userData,
                                     DelayedCallCleanupFunction cleanup, int32_t mode, float delay, float repeatRate)
{
    DelayedCallClockReading clocks = ReadDelayedCallClocks();
    double timeBase = std::numeric_limits<double>::max();
    if (mode & kRunFixedFrameRate)
        timeBase = clocks.fixedTime;
    if ((mode & kRunDynamicFrameRate) && clocks.dynamicTime < timeBase)
        timeBase = clocks.dynamicTime;
    if (!(mode & (kRunFixedFrameRate | kRunDynamicFrameRate)))
        timeBase = clocks.activeTime;

    const double fireTime = timeBase + double(delay);
    const bool repeat = repeatRate != 0.0f;
    const bool inOrder = delay == 0.0f && !repeat && (m_InOrder.empty() || m_InOrder.back().fireTime <= fireTime);
    const bool sameObject = object != 0 && object == m_Running.instanceID;
    // Sets every field: a slot of the ring still holds the call it had before.
    auto fill = [&](DelayedCall& call) {
        call.fireTime = fireTime;
        call.frame = (mode & kWaitForNextFrame) ? clocks.frameCount + 1 : -1;
        call.repeatRate = repeatRate;
        call.repeat = repeat;
        call.userData = userData;
        call.callback = callback;
        call.cleanup = cleanup;
        call.object = object;
        call.mode = mode;
        call.registrationStamp = m_UpdateCounter;
        call.sequence = ++m_Sequence;
        call.resolved = sameObject ? m_Running.object : nullptr;
        call.resolvedAtRemovals = sameObject ? m_Running.removals : 0;
    };
    if (!inOrder)
    {
        DelayedCall call;
        fill(call);
        // A multimap inserts after the calls with an equal key, which keeps queue order.
        m_Calls.insert({call.fireTime, call});
        return;
    }
    // An appended call is written straight into its slot of the ring: one built aside and copied
    // in would be read back before its own stores had settled, once for every coroutine a frame.
    DelayedCall& call = m_InOrder.Append();
    fill(call);
    if (clocks.frameCount != m_InOrderFrame)
    {
        m_InOrderFrame = clocks.frameCount;
        m_InOrderFrameFirst = call.sequence;
        m_InOrderFrameUnblockedByMode.Clear();
    }
    CountInOrder(call, 1);
}

Object* DelayedCallManager::ResolveObject(const DelayedCall& call, uint64_t& removals) const
{
    // Read before the look-up: a removal that begins after it changes the count, so an object
    // found now is never trusted past its destruction.
    removals = GetObjectRegistryRemovalCount();
    if (call.resolved != nullptr && call.resolvedAtRemovals == removals)
        return call.resolved;
    return Object::IDToPointer(call.object);
}

void DelayedCallManager::RunCallback(const DelayedCall& call, Object* object, uint64_t removals)
{
    const RunningObject outer = m_Running;
    m_Running = RunningObject{call.object, object, removals};
    call.callback(object, call.userData);
    m_Running = outer;
}

void DelayedCallManager::Remove(CallMap::iterator position)
{
    if (position == m_NextPosition)
        ++m_NextPosition;
    m_Calls.erase(position);
}

DelayedCall& DelayedCallManager::InOrderQueue::Append()
{
    if (m_Slots.empty() || m_Count == m_Mask + 1)
    {
        std::vector<InOrderCall> grown(std::max<size_t>(64, 2 * m_Slots.size()));
        for (size_t index = 0; index < m_Count; ++index)
            grown[index] = (*this)[index];
        m_Slots.swap(grown);
        m_Mask = m_Slots.size() - 1;
        m_Head = 0;
    }
    InOrderCall& slot = m_Slots[(m_Head + m_Count) & m_Mask];
    slot.removed = false;
    ++m_Count;
    return slot;
}

void DelayedCallManager::InOrderQueue::pop_front()
{
    m_Head = (m_Head + 1) & m_Mask;
    --m_Count;
}

void DelayedCallManager::InOrderQueue::Compact()
{
    size_t kept = 0;
    for (size_t index = 0; index < m_Count; ++index)
    {
        if ((*this)[index].removed)
            continue;
        if (kept != index)
            (*this)[kept] = (*this)[index];
        ++kept;
    }
    m_Count = kept;
}

void DelayedCallManager::InOrderQueue::swap(InOrderQueue& other)
{
    m_Slots.swap(other.m_Slots);
    std::swap(m_Mask, other.m_Mask);
    std::swap(m_Head, other.m_Head);
    std::swap(m_Count, other.m_Count);
}

void DelayedCallManager::RemoveInOrder(InOrderCall& entry)
{
    entry.removed = true;
    ++m_InOrderRemoved;
    CountInOrder(entry, uint32_t(-1));
}

void DelayedCallManager::ModeCounts::CountOther(int32_t mode, uint32_t change)
{
    m_Others += change;
    for (uint32_t bits = uint32_t(mode); bits != 0; bits &= bits - 1)
        m_OtherByBit[size_t(std::countr_zero(bits))] += change;
}

bool DelayedCallManager::ModeCounts::AnySharing(int32_t modeMask) const
{
    for (size_t word = 0; word < m_ModesInUse.size(); ++word)
    {
        for (uint64_t modes = m_ModesInUse[word]; modes != 0; modes &= modes - 1)
        {
            if (((word * 64 + size_t(std::countr_zero(modes))) & uint32_t(modeMask)) != 0)
                return true;
        }
    }
    if (m_Others == 0)
        return false;
    for (uint32_t bits = uint32_t(modeMask); bits != 0; bits &= bits - 1)
    {
        if (m_OtherByBit[size_t(std::countr_zero(bits))] != 0)
            return true;
    }
    return false;
}


void DelayedCallManager::TidyInOrder()
{
    while (!m_InOrder.empty() && m_InOrder.front().removed)
    {
        m_InOrder.pop_front();
        --m_InOrderRemoved;
    }
    // A call that stays at the front (one waiting for a pass of another mask) must not let the
    // gaps behind it pile up.
    if (m_InOrderRemoved * 2 > m_InOrder.size())
    {
        m_InOrder.Compact();
        m_InOrderRemoved = 0;
    }
}

template <class Matches>
void DelayedCallManager::CancelMatching(Matches matches)
{
    // The clean-ups run after every match is out of the map, so a clean-up that cancels more
    // calls cannot pull the walk's position from under it.
    std::vector<DelayedCall> cancelled;
    for (auto position = m_Calls.begin(); position != m_Calls.end();)
    {
        auto next = std::next(position);
        if (matches(position->second))
        {
            cancelled.push_back(position->second);
            Remove(position);
        }
        position = next;
    }
    const size_t fromMap = cancelled.size();
    for (size_t index = 0; index < m_InOrder.size(); ++index)
    {
        InOrderCall& entry = m_InOrder[index];
        if (!entry.removed && matches(entry))
        {
            cancelled.push_back(entry);
            RemoveInOrder(entry);
        }
    }
    // The clean-ups run in queue order, as the calls would have.
    if (fromMap != 0 && fromMap != cancelled.size())
        std::inplace_merge(cancelled.begin(), cancelled.begin() + std::ptrdiff_t(fromMap), cancelled.end(), &RunsBefore);
    if (m_UpdateDepth == 0)
        TidyInOrder();
    for (const DelayedCall& call : cancelled)
    {
        if (call.cleanup != nullptr)
            call.cleanup(call.userData);
    }
}

void DelayedCallManager::CancelCallDelayed(int32_t object, DelayedCallFunction callback,
                                           DelayedCallPredicate predicate, void* predicateData)
{
    CancelMatching([&](const DelayedCall& call) {
        return call.object == object && call.callback == callback &&
               (predicate == nullptr || predicate(call.userData, predicateData) != 0);
    });
}

void DelayedCallManager::CancelCallDelayedPair(int32_t object, DelayedCallFunction callbackA,
                                               DelayedCallFunction callbackB)
{
    CancelMatching([&](const DelayedCall& call) {
        return call.object == object && (call.callback == callbackA || call.callback == callbackB);
    });
}

bool DelayedCallManager::HasDelayedCall(int32_t object, DelayedCallFunction callback, DelayedCallPredicate predicate,
                                        void* predicateData) const
{
    auto matches = [&](const DelayedCall& call) {
        return call.object == object && call.callback == callback &&
               (predicate == nullptr || (predicate(call.userData, predicateData) & 1) != 0);
    };
    for (const auto& [fireTime, call] : m_Calls)
    {
        if (matches(call))
            return true;
    }
    for (size_t index = 0; index < m_InOrder.size(); ++index)
    {
        if (!m_InOrder[index].removed && matches(m_InOrder[index]))
            return true;
    }
    return false;
}

void DelayedCallManager::ClearAll()
{
    // Callbacks run here may queue new calls; those are cleared in the next round rather than
    // dropped without their clean-up.
    while (m_Calls.size() + m_InOrder.size() != 0)
    {
        CallMap clearing;
        clearing.swap(m_Calls);
        InOrderQueue clearingInOrder;
        clearingInOrder.swap(m_InOrder);
        m_InOrderRemoved = 0;
        m_InOrderByMode.Clear();
        m_InOrderFrame = INT32_MIN;
        m_InOrderFrameUnblockedByMode.Clear();
        m_NextPosition = m_Calls.end();
        auto clear = [](DelayedCall& call) {
            if (call.mode & kRunOnClearAll)
            {
                if (Object* object = Object::IDToPointer(call.object))
                    call.callback(object, call.userData);
            }
            if (call.cleanup != nullptr)
                call.cleanup(call.userData);
        };
        auto position = clearing.begin();
        size_t entry = 0;
        while (position != clearing.end() || entry < clearingInOrder.size())
        {
            if (entry < clearingInOrder.size() && clearingInOrder[entry].removed)
                ++entry;
            else if (entry < clearingInOrder.size() &&
                     (position == clearing.end() || RunsBefore(clearingInOrder[entry], position->second)))
                clear(clearingInOrder[entry++]);
            else
                clear((position++)->second);
        }
    }
}

void DelayedCallManager::Update(int32_t modeMask)
{
    DelayedCallClockReading clocks = ReadDelayedCallClocks();
    double now = clocks.activeTime;
    int32_t frame = clocks.frameCount;
    const int32_t pass = ++m_UpdateCounter;
    ++m_UpdateDepth;

    auto isSkipped = [&](const DelayedCall& queued) {
        return (queued.mode & modeMask) == 0 || queued.registrationStamp == pass || queued.frame > frame;
    };
    // The in-order queue is walked by index: its entries stay where they are until the pass
    // ends, and calls queued meanwhile are appended behind them, where the walk stops, as none of
    // them runs in the pass that queued it.
    size_t inOrder = 0;
    const size_t inOrderEnd = m_InOrderByMode.AnySharing(modeMask) ? m_InOrder.size() : 0;
    const uint64_t inOrderStop = frame == m_InOrderFrame && !m_InOrderFrameUnblockedByMode.AnySharing(modeMask)
                                     ? m_InOrderFrameFirst
                                     : UINT64_MAX;
    auto inOrderOpen = [&] { return inOrder < inOrderEnd && m_InOrder[inOrder].sequence < inOrderStop; };
    m_NextPosition = m_Calls.begin();
    for (;;)
    {
        // A pass run from inside a callback ends this one.
        if (m_UpdateCounter != pass)
            break;
        while (inOrderOpen() && m_InOrder[inOrder].removed)
            ++inOrder;
        const bool mapDue = m_NextPosition != m_Calls.end() && m_NextPosition->first <= now;
        const bool inOrderDue = inOrderOpen() && m_InOrder[inOrder].fireTime <= now;
        if (!mapDue && !inOrderDue)
            break;
        if (inOrderDue && (!mapDue || RunsBefore(m_InOrder[inOrder], m_NextPosition->second)))
        {
            InOrderCall& entry = m_InOrder[inOrder++];
            if (isSkipped(entry))
                continue;
            DelayedCall call = entry;
            RemoveInOrder(entry);
            PrefetchInOrder(inOrder, inOrderEnd, inOrderStop);
            uint64_t removals = 0;
            if (Object* object = ResolveObject(call, removals))
                RunCallback(call, object, removals);
            if (call.cleanup != nullptr)
                call.cleanup(call.userData);
            continue;
        }

        auto position = m_NextPosition;
        m_NextPosition = std::next(position);
        DelayedCall& queued = position->second;
        if (isSkipped(queued))
            continue;
        DelayedCall call = queued;
        uint64_t removals = 0;
        Object* object = ResolveObject(call, removals);
        if (object != nullptr && call.repeat)
        {
            DelayedCall again = call;
            again.fireTime += double(call.repeatRate);
            if (call.mode & kWaitForNextFrame)
                again.frame = frame + 1;
            again.sequence = ++m_Sequence;
            again.resolved = object;
            again.resolvedAtRemovals = removals;
            m_Calls.insert({again.fireTime, again});
            Remove(position);
            RunCallback(call, object, removals);
        }
        else if (object != nullptr)
        {
            Remove(position);
            RunCallback(call, object, removals);
            if (call.cleanup != nullptr)
                call.cleanup(call.userData);
        }
        else
        {
            Remove(position);
            if (call.cleanup != nullptr)
                call.cleanup(call.userData);
        }
    }
    m_NextPosition = m_Calls.end();
    if (--m_UpdateDepth == 0)
        TidyInOrder();
}

void DelayedCallManager::PrefetchInOrder(size_t next, size_t end, uint64_t stop) const
{
    if (next + 1 < end)
    {
        const InOrderCall& after = m_InOrder[next + 1];
        if (after.sequence < stop)
        {
            __builtin_prefetch(after.userData);
            __builtin_prefetch(after.resolved);
        }
    }
    // Only a call still queued holds its user data: a removed one's may be gone.
    if (next < end)
    {
        const InOrderCall& upcoming = m_InOrder[next];
        if (upcoming.sequence < stop && !upcoming.removed)
        {
            if (DelayedCallPrefetch prefetch = PrefetchOf(upcoming.callback))
                prefetch(upcoming.userData);
        }
    }
}

void SetDelayedCallPrefetch(DelayedCallFunction callback, DelayedCallPrefetch prefetch)
{
    for (PrefetchEntry& entry : gPrefetches)
    {
        if (entry.callback == callback || entry.callback == nullptr)
        {
            entry = PrefetchEntry{callback, prefetch};
            gLastPrefetch = PrefetchEntry{};
            return;
        }
    }
}

DelayedCallManager* GetDelayedCallManagerPtr()
{
    return static_cast<DelayedCallManager*>(GetManagerFromContext(kDelayedCallManager));
}

DelayedCallManager& GetDelayedCallManager()
{
    return *GetDelayedCallManagerPtr();
}
