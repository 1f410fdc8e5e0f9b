/*
 * Creates, reads and frees the native record behind each managed curve, gradient and
 * rectangle-offset object. Init allocates one block holding a list link and then the record, and
 * stores the record's address in the object's slot; the accessors fetch it from that slot and
 * raise when it is null; Cleanup unlinks, destroys and frees it, then clears the slot. All three
 * record types share one list of live records and the mutex around it. The entry table at the end
 * gives these functions to the registration code.
 */
#include "Runtime/Mono/EngineNativeRecordInternalCalls.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <new>

#include "Managed/EngineAPI/NativeRecordInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CoreServices/Color/Gradient.h"
#include "Runtime/CoreServices/Curves/AnimationCurve.h"
#include "Runtime/CoreServices/Math/RectOffset.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/NativeRecordSlot.h"
#include "Runtime/Mono/ScriptingExceptions.h"

namespace
{
constexpr MemoryLabel kRecordLabel = kMemNewDelete;

// Every record sits behind a link in one list of live records. The collector finalizes nothing at
// exit, so the records of objects still alive then are never freed; the list keeps them reachable,
// which is what they are, instead of looking lost to a leak checker.
struct RecordLink
{
    RecordLink* previous;
    RecordLink* next;
};
// The distance from the start of a block to its record. With 8-byte pointers the link takes
// exactly these 16 bytes; LinkOf subtracts the same number, so allocation, lookup and free must
// agree on it.
constexpr size_t kRecordOffset = 16;
static_assert(sizeof(RecordLink) <= kRecordOffset, "the link fits before the record");

std::mutex gLiveRecordsLock;
// The head is a node linked to itself, so an empty list needs no special case: insertion and
// removal find a neighbour on both sides and never test for null.
RecordLink gLiveRecords{&gLiveRecords, &gLiveRecords};

RecordLink* LinkOf(void* record)
{
    return reinterpret_cast<RecordLink*>(static_cast<char*>(record) - kRecordOffset);
}

// Returns null when the allocation fails, which leaves a null slot that RecordOrRaise later
// reports. The record is constructed before the lock is taken, so the lock covers only the four
// pointer writes.
template <class Record, class... Args>
Record* NewLinkedRecord(Args... args)
{
    static_assert(alignof(Record) <= kRecordOffset, "records need no more than the link's alignment");
    void* block = ORVEX_MALLOC_ALIGNED(kRecordLabel, kRecordOffset + sizeof(Record), kRecordOffset);
    if (block == nullptr)
        return nullptr;
    Record* record = new (static_cast<char*>(block) + kRecordOffset) Record(args...);
    RecordLink* link = LinkOf(record);
    std::lock_guard<std::mutex> lock(gLiveRecordsLock);
    link->previous = &gLiveRecords;
    link->next = gLiveRecords.next;
    gLiveRecords.next->previous = link;
    gLiveRecords.next = link;
    return record;
}

template <class Record>
void DeleteLinkedRecord(Record* record)
{
    // The slot is null after a failed allocation or an earlier Cleanup.
    if (record == nullptr)
        return;
    RecordLink* link = LinkOf(record);
    {
        std::lock_guard<std::mutex> lock(gLiveRecordsLock);
        link->previous->next = link->next;
        link->next->previous = link->previous;
    }
    record->~Record();
    // The block begins at the link, so the link's address is what goes back to the allocator; the
    // record's own address lies 16 bytes inside the block.
    ORVEX_FREE(kRecordLabel, link);
}

template <class Record>
Record& RecordOrRaise(XelcorObject* self)
{
    // The object is tested before its slot, because the slot lies inside the object. The
    // dereference below relies on the raise not returning.
    Record* record = self != nullptr ? NativeRecordSlot<Record>(self) : nullptr;
    if (record == nullptr)
        RaiseNullReferenceException("GetRef");
    return *record;
}

template <class Record, class... Args>
void InitRecord(XelcorObject* self, Args... args)
{
    if (self == nullptr)
        RaiseNullReferenceException("GetRef");
    // Expects an object that has no record yet, as the slot is overwritten without being read.
    NativeRecordSlot<Record>(self) = NewLinkedRecord<Record>(args...);
}

// The field is cleared as well, so that a use after the finalizer raises instead of reading
// freed memory.
template <class Record>
void CleanupRecord(XelcorObject* self)
{
    if (self == nullptr)
        return;
    Record*& slot = NativeRecordSlot<Record>(self);
    DeleteLinkedRecord(slot);
    slot = nullptr;
}

// All keys are taken, non-finite ones dropped, the rest sorted by time.
void SetCurveKeys(AnimationCurve& curve, XelcorObject* keys)
{
    auto* array = reinterpret_cast<ScriptingArrayPtr>(keys);
    const int32_t count = static_cast<int32_t>(GetManagedArrayLengthNoNullCheck(array));
    AnimationCurve::Keyframes& stored = curve.GetKeys();
    stored.clear();
    // An empty array has no first element to address; the curve is then left without keys.
    if (count > 0)
    {
        // Elements are copied as native Keyframe values, so the managed struct must keep the same
        // size and field layout.
        const auto* first = static_cast<const Keyframe*>(ScriptingArrayElementAddress(array, 0, sizeof(Keyframe)));
        stored.append(first, first + count);
    }
    // This has to come before the sort: a NaN time compares false with everything, which breaks
    // the strict ordering std::sort requires. Keys at times 2, NaN and 0 end up as 0 and 2.
    curve.RemoveNonFiniteKeys();
    curve.InvalidateCache();
    std::sort(stored.begin(), stored.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // The sort has moved keys since the last invalidation. Keys with equal times end up in no
    // particular order, since std::sort is not stable.
    curve.InvalidateCache();
}

// A null array gives a curve without added keys. The record is fetched through RecordOrRaise, so a
// failed allocation raises here when keys were passed.
void AnimationCurve_Init(XelcorObject* self, XelcorObject* keys)
{
    InitRecord<AnimationCurve>(self, kMemDynamicArray);
    if (keys != nullptr)
        SetCurveKeys(RecordOrRaise<AnimationCurve>(self), keys);
}

void AnimationCurve_Cleanup(XelcorObject* self) { CleanupRecord<AnimationCurve>(self); }
void Gradient_Init(XelcorObject* self) { InitRecord<Gradient>(self); }
void Gradient_Cleanup(XelcorObject* self) { CleanupRecord<Gradient>(self); }
void RectOffset_Init(XelcorObject* self) { InitRecord<RectOffset>(self); }
void RectOffset_Cleanup(XelcorObject* self) { CleanupRecord<RectOffset>(self); }

// Side serves both as the suffix of the function names and as the name of the record's member, so
// the two must be spelled alike.
#define ORVEX_RECT_OFFSET_SIDE_ACCESSORS(Side)                                                                \
    int32_t RectOffset_get_##Side(XelcorObject* self) { return RecordOrRaise<RectOffset>(self).Side; }        \
    void RectOffset_set_##Side(XelcorObject* self, int32_t value) { RecordOrRaise<RectOffset>(self).Side = value; }
ORVEX_RECT_OFFSET_SIDE_ACCESSORS(left)
ORVEX_RECT_OFFSET_SIDE_ACCESSORS(right)
ORVEX_RECT_OFFSET_SIDE_ACCESSORS(top)
ORVEX_RECT_OFFSET_SIDE_ACCESSORS(bottom)
#undef ORVEX_RECT_OFFSET_SIDE_ACCESSORS

int32_t RectOffset_get_horizontal(XelcorObject* self) { return RecordOrRaise<RectOffset>(self).Horizontal(); }
int32_t RectOffset_get_vertical(XelcorObject* self) { return RecordOrRaise<RectOffset>(self).Vertical(); }

const xelcor::InternalCallEntry kNativeRecordCalls[] = {
    ORVEX_ANIMATION_CURVE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)
    ORVEX_GRADIENT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)
    ORVEX_RECT_OFFSET_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)
};
}  // namespace

const xelcor::InternalCallEntry* GetEngineNativeRecordInternalCalls(size_t& count)
{
    count = std::size(kNativeRecordCalls);
    return kNativeRecordCalls;
}
