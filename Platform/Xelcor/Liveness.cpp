/*
 * Walks the managed object graph with an explicit stack instead of recursion, so a long chain of
 * objects does not use up the native stack. LivenessBegin holds off collections and makes the
 * state, the root and statics calls push starting objects and drain the stack, and LivenessEnd
 * reports the last partial batch and lets collections run again. The visited set lives as long as
 * the state, so an object shared by several roots is reported once.
 */
#include "Platform/Xelcor/Liveness.h"

#include <unordered_set>
#include <vector>

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace xelcor
{
// Native containers hold managed references here; that is safe only because collections
// are disabled from LivenessBegin to LivenessEnd.
struct LivenessState
{
    XelcorClass* filter;
    std::unordered_set<const XelcorClass*> knownClasses;  // to recognise objects in coroutine frames
    int32_t batchCapacity;
    LivenessReportCallback report;
    void* userData;
    LivenessWorldCallback onWorldStart;
    std::unordered_set<const XelcorObject*> visited;
    std::vector<XelcorObject*> pending;
    std::vector<XelcorObject*> batch;
};

namespace
{
// The callback receives the batch's own storage, which is valid only during the call because it is
// cleared and refilled afterwards.
void FlushBatch(LivenessState& state)
{
    if (state.batch.empty())
        return;
    if (state.report != nullptr)
        state.report(state.batch.data(), static_cast<int32_t>(state.batch.size()), state.userData);
    state.batch.clear();
}

// An object is marked visited when it is pushed, not when it is popped, so a cycle or a second
// path to it cannot put it on the stack twice.
void Push(LivenessState& state, XelcorObject* object)
{
    if (object != nullptr && state.visited.insert(object).second)
        state.pending.push_back(object);
}

// The base is the object's start for a class's offsets and the start of the unboxed value for a
// value type's.
void PushReferencesAt(LivenessState& state, char* base, const std::vector<int32_t>& offsets)
{
    for (int32_t offset : offsets)
        Push(state, *reinterpret_cast<XelcorObject**>(base + offset));
}

// An iterator's locals live in its coroutine frame, which has no metadata: its words are
// taken as references when they point at the start of a managed object (conservative, so
// an object is at worst kept, never missed).
void PushFrameWords(LivenessState& state, const void* frame)
{
    void* block = frame != nullptr ? BlockStart(frame) : nullptr;
    if (block == nullptr)
        return;
    size_t words = BlockSize(block) / sizeof(void*);
    auto* const* slots = static_cast<void* const*>(block);
    for (size_t i = 0; i < words; ++i)
    {
        void* candidate = slots[i];
        // Only a word equal to a block's start can be an object reference here. The class pointer
        // is read after that test, and the known-class check then rejects blocks that hold
        // something else.
        if (candidate == nullptr || BlockStart(candidate) != candidate)
            continue;
        auto* object = static_cast<XelcorObject*>(candidate);
        if (state.knownClasses.count(object->klass) != 0)
            Push(state, object);
    }
}

void PushChildren(LivenessState& state, XelcorObject* object)
{
    const XelcorClass* klass = object->klass;
    // There is no return after this, so the iterator's ordinary fields are still followed through
    // its reference offsets.
    if (klass == System::Collections::IteratorEnumerator::Class())
        PushFrameWords(state, static_cast<System::Collections::IteratorEnumerator*>(static_cast<System::Object*>(object))->m_frame);
    if (klass->kind != XelcorClassKind::kArray)
    {
        PushReferencesAt(state, reinterpret_cast<char*>(object), klass->referenceOffsets);
        return;
    }
    auto* array = static_cast<XelcorArray*>(object);
    const XelcorClass* element = klass->elementClass;
    char* elements = static_cast<char*>(ArrayElements(array));
    if (!element->IsValueType())
    {
        for (uint64_t i = 0; i < array->maxLength; ++i)
            Push(state, reinterpret_cast<XelcorObject**>(elements)[i]);
        return;
    }
    if (element->referenceOffsets.empty())
        return;
    // Values lie side by side without headers. With a valueSize of 24 and a reference offset of 8,
    // the reference of element 2 is at 2 * 24 + 8 = 56 bytes past the first element.
    for (uint64_t i = 0; i < array->maxLength; ++i)
        PushReferencesAt(state, elements + i * static_cast<size_t>(element->valueSize), element->referenceOffsets);
}

void Drain(LivenessState& state)
{
    while (!state.pending.empty())
    {
        XelcorObject* object = state.pending.back();
        state.pending.pop_back();
        if (IsInstanceOfClass(object, state.filter))
        {
            state.batch.push_back(object);
            if (static_cast<int32_t>(state.batch.size()) >= state.batchCapacity)
                FlushBatch(state);
        }
        // The filter decides only what is reported. Children are followed for non-matching objects
        // too, since a match may be reachable only through them.
        PushChildren(state, object);
    }
}
}

LivenessState* LivenessBegin(XelcorClass* filter, int32_t maximumCount, LivenessReportCallback report, void* userData,
                             LivenessWorldCallback onWorldStop, LivenessWorldCallback onWorldStart)
{
    if (onWorldStop != nullptr)
        onWorldStop();
    DisableCollection();
    auto* state = new LivenessState();
    state->filter = filter;
    state->batchCapacity = maximumCount > 0 ? maximumCount : 1;
    state->report = report;
    state->userData = userData;
    state->onWorldStart = onWorldStart;
    for (const XelcorClass* klass : AllClasses())
        state->knownClasses.insert(klass);
    return state;
}

void LivenessFromRoot(XelcorObject* root, LivenessState* state)
{
    if (state == nullptr)
        return;
    Push(*state, root);
    Drain(*state);
}

void LivenessFromStatics(LivenessState* state)
{
    if (state == nullptr)
        return;
    for (const XelcorClass* klass : AllClasses())
        for (const XelcorField* field : klass->fields)
        {
            if ((field->flags & kFieldStatic) == 0 || field->staticAddress == nullptr || field->type->byRef)
                continue;
            const XelcorClass* fieldClass = field->type->klass;
            // A static value is stored without an object header, and a value type's offsets count
            // from the value itself, so the static address serves as the base unchanged.
            if (!fieldClass->IsValueType())
                Push(*state, *static_cast<XelcorObject**>(field->staticAddress));
            else if (fieldClass->describe != nullptr)
                PushReferencesAt(*state, static_cast<char*>(field->staticAddress), fieldClass->describe()->referenceOffsets);
        }
    Drain(*state);
}

void LivenessEnd(LivenessState* state)
{
    if (state == nullptr)
        return;
    // The last batch goes out while collections are still off. The callback is copied before the
    // state that holds it is deleted, and runs once collections are allowed again.
    FlushBatch(*state);
    LivenessWorldCallback onWorldStart = state->onWorldStart;
    delete state;
    EnableCollection();
    if (onWorldStart != nullptr)
        onWorldStart();
}
}
