#include "Runtime/SceneGraph/DelayedCallManager.h"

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

    DelayedCall call;
    call.fireTime = timeBase + double(delay);
    call.frame = (mode & kWaitForNextFrame) ? clocks.frameCount + 1 : -1;
    call.repeatRate = repeatRate;
    call.repeat = repeatRate != 0.0f;
    call.userData = userData;
    call.callback = callback;
    call.cleanup = cleanup;
    call.object = object;
    call.mode = mode;
    call.registrationStamp = m_UpdateCounter;
    // A multimap inserts after the calls with an equal key, which keeps queue order.
    m_Calls.insert({call.fireTime, call});
}

void DelayedCallManager::Remove(CallMap::iterator position)
{
    if (position == m_NextPosition)
        ++m_NextPosition;
    m_Calls.erase(position);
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
    for (const auto& [fireTime, call] : m_Calls)
    {
        if (call.object == object && call.callback == callback &&
            (predicate == nullptr || (predicate(call.userData, predicateData) & 1) != 0))
            return true;
    }
    return false;
}

void DelayedCallManager::ClearAll()
{
    // Callbacks run here may queue new calls; those are cleared in the next round rather than
    // dropped without their clean-up.
    while (!m_Calls.empty())
    {
        CallMap clearing;
        clearing.swap(m_Calls);
        m_NextPosition = m_Calls.end();
        for (auto& [fireTime, call] : clearing)
        {
            if (call.mode & kRunOnClearAll)
            {
                if (Object* object = Object::IDToPointer(call.object))
                    call.callback(object, call.userData);
            }
            if (call.cleanup != nullptr)
                call.cleanup(call.userData);
        }
    }
}

void DelayedCallManager::Update(int32_t modeMask)
{
    DelayedCallClockReading clocks = ReadDelayedCallClocks();
    double now = clocks.activeTime;
    int32_t frame = clocks.frameCount;
    ++m_UpdateCounter;

    auto position = m_Calls.begin();
    while (position != m_Calls.end() && position->first <= now)
    {
        m_NextPosition = std::next(position);
        DelayedCall& queued = position->second;
        bool skipped = (queued.mode & modeMask) == 0 || queued.registrationStamp == m_UpdateCounter ||
                       queued.frame > frame;
        if (!skipped)
        {
            DelayedCall call = queued;
            Object* object = Object::IDToPointer(call.object);
            if (object != nullptr && call.repeat)
            {
                DelayedCall again = call;
                again.fireTime += double(call.repeatRate);
                if (call.mode & kWaitForNextFrame)
                    again.frame = frame + 1;
                m_Calls.insert({again.fireTime, again});
                Remove(position);
                call.callback(object, call.userData);
            }
            else if (object != nullptr)
            {
                Remove(position);
                call.callback(object, call.userData);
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
        position = m_NextPosition;
    }
    m_NextPosition = m_Calls.end();
}

DelayedCallManager* GetDelayedCallManagerPtr()
{
    return static_cast<DelayedCallManager*>(GetManagerFromContext(kDelayedCallManager));
}

DelayedCallManager& GetDelayedCallManager()
{
    return *GetDelayedCallManagerPtr();
}
