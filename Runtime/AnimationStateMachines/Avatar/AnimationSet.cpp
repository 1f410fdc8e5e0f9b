/*
 * Creates and destroys animation sets and the memory their clips are sampled into. Everything is
 * allocated from the allocator passed in, and the matching destroy function must get the same one.
 * A count is set only when its table was allocated, so loops over a partly built object never
 * index a null table. CreateSetClipMemory needs the set's clip entries filled in beforehand,
 * because it looks up each clip's constant through the runtime services.
 */
#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"

#include <algorithm>
#include <type_traits>

#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/AnimationStateMachines/Controller/AnimationRuntimeServices.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"

namespace kinetra
{
namespace animation
{
namespace
{
// Takes the pointer by reference so that the owner's copy becomes null and a second call does
// nothing. The const_cast admits tables of const elements.
template <class T>
void DeallocateTable(T*& table, memory::Allocator& allocator)
{
    if (table != nullptr)
        allocator.Deallocate(const_cast<std::remove_const_t<T>*>(table));
    table = nullptr;
}

void DestroyClipBindings(ClipBindings& bindings, memory::Allocator& allocator)
{
    DeallocateTable(bindings.m_PositionMap, allocator);
    DeallocateTable(bindings.m_QuaternionMap, allocator);
    DeallocateTable(bindings.m_EulerMap, allocator);
    DeallocateTable(bindings.m_RotationOrderMap, allocator);
    DeallocateTable(bindings.m_ScaleMap, allocator);
    DeallocateTable(bindings.m_FloatMap, allocator);
    DeallocateTable(bindings.m_IntMap, allocator);
    // Resets the counts along with the pointers. m_IntegerTable is not deallocated here; the reset
    // only drops the pointer to it.
    bindings = ClipBindings();
}

// Returns null when the entry has no clip, no services are installed, the services have no
// constant for the clip, or the constant holds no clip data.
const Clip* EntryClip(const AnimationSetClip& entry)
{
    AnimationRuntimeServices* services = GetAnimationRuntimeServices();
    if (entry.m_Clip == nullptr || services == nullptr)
        return nullptr;
    const ClipMuscleConstant* constant = services->GetClipMuscleConstant(*entry.m_Clip);
    return constant == nullptr ? nullptr : constant->m_Clip.Get();
}
}  // namespace

AnimationSet* CreateAnimationSet(uint32_t clipCount, uint32_t layerCount, uint32_t parameterCount,
                                 memory::Allocator& allocator)
{
    AnimationSet* set = NewBlobRecord<AnimationSet>(allocator);
    if (set == nullptr)
        return nullptr;
    set->m_ClipConstArray = NewZeroedBlobArray<AnimationSetClip>(allocator, clipCount);
    // If 5 clips are asked for and the table cannot be allocated, the set reports 0 clips and
    // remains usable as an empty one.
    set->m_ClipCount = set->m_ClipConstArray == nullptr ? 0 : clipCount;
    set->m_ParameterCurveMap = NewZeroedBlobArray<int32_t>(allocator, parameterCount);
    set->m_ParameterCount = set->m_ParameterCurveMap == nullptr ? 0 : parameterCount;
    // The table arrives zeroed, but 0 is a valid curve index, so "no curve" has to be written
    // explicitly. After a failed allocation the count is 0 and the range is empty.
    std::fill(set->m_ParameterCurveMap, set->m_ParameterCurveMap + set->m_ParameterCount, -1);
    set->m_LayerMaskArray = NewZeroedBlobArray<ValueArrayMask*>(allocator, layerCount);
    set->m_LayerCount = set->m_LayerMaskArray == nullptr ? 0 : layerCount;
    return set;
}

void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    // Masks and binding tables go before the arrays that hold the pointers to them.
    for (uint32_t i = 0; i < set->m_LayerCount; ++i)
        DestroyValueArrayMask(set->m_LayerMaskArray[i], allocator);
    for (uint32_t i = 0; i < set->m_ClipCount; ++i)
        DestroyClipBindings(set->m_ClipConstArray[i].m_Bindings, allocator);
    DeallocateTable(set->m_ClipConstArray, allocator);
    DeallocateTable(set->m_ParameterCurveMap, allocator);
    DeallocateTable(set->m_LayerMaskArray, allocator);
    DestroyValueArrayConstant(set->m_ValueConstant, allocator);
    DeleteBlobRecord(set, allocator);
}

SetClipMemory* CreateSetClipMemory(const AnimationSet& set, bool useStoredCurveCounts, memory::Allocator& allocator)
{
    SetClipMemory* memory = NewBlobRecord<SetClipMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    memory->m_ClipMemory = NewZeroedBlobArray<ClipMemory*>(allocator, set.m_ClipCount);
    memory->m_ClipCount = memory->m_ClipMemory == nullptr ? 0 : set.m_ClipCount;
    uint32_t largest = 0;
    for (uint32_t i = 0; i < memory->m_ClipCount; ++i)
    {
        const AnimationSetClip& entry = set.m_ClipConstArray[i];
        const Clip* clip = EntryClip(entry);
        // The slot stays null from the zeroed array, which keeps slot i matched to entry i of the
        // set.
        if (clip == nullptr)
            continue;
        const uint32_t curves = useStoredCurveCounts ? entry.m_TotalUsedCurveCount : GetClipCurveCount(*clip);
        memory->m_ClipMemory[i] = CreateClipMemory(*clip, curves, allocator);
        // One output serves all the clips, so it takes the largest count: clips with 12, 40 and 7
        // curves give an output for 40.
        largest = std::max(largest, curves);
    }
    memory->m_ClipOutput = CreateClipOutput(largest, allocator);
    return memory;
}

void DestroySetClipMemory(SetClipMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // Uses the count kept in the memory itself, so the set is not needed here.
    for (uint32_t i = 0; i < memory->m_ClipCount; ++i)
        DestroyClipMemory(memory->m_ClipMemory[i], allocator);
    DestroyClipOutput(memory->m_ClipOutput, allocator);
    DeallocateTable(memory->m_ClipMemory, allocator);
    DeleteBlobRecord(memory, allocator);
}
}  // namespace animation
}  // namespace kinetra
