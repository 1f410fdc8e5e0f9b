/*
 * Builds, frees, packs and restores the mutable state of one controller instance. Creation reads
 * the constant tree and allocates separate pieces joined by offset links; packing writes those
 * pieces through a BlobWriter into one contiguous block that has the same layout and works in
 * place. A ControllerMemorySlot records which of the two forms it holds through packedSize, and
 * that decides how the memory must be freed: piece by piece, or with a single deallocation.
 * Restoring always leaves the packed form when it succeeds. Fields are written at their native
 * offsets, so the writers here must change together with the structs.
 */
#include "Runtime/AnimationStateMachines/Controller/ControllerMemory.h"

#include <cstring>

#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Controller/ControllerConstant.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"
#include "Runtime/ObjectModel/BlobWriter.h"

namespace kinetra
{
namespace animation
{
StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& allocator)
{
    StateMachineMemory* memory = NewBlobRecord<StateMachineMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    // The cap applies before the allocation, so the stored count cannot request more than 64
    // floats.
    const uint32_t motionSets = UsableMotionSetCount(constant.m_MotionSetCount);
    float* weights = NewZeroedBlobArray<float>(allocator, motionSets);
    memory->m_MotionSetAutoWeightArray.Set(weights);
    // If the weights could not be allocated the count drops to 0, so code that loops up to the
    // count does not touch a null array. The record itself is still returned.
    memory->m_MotionSetCount = weights == nullptr ? 0 : motionSets;
    memory->m_CurrentStateIndex = int32_t(constant.m_DefaultState);
    return memory;
}

// For a record made of separate pieces only. The weights go first because the link to them lives
// inside the record.
void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    if (!memory->m_MotionSetAutoWeightArray.IsNull())
        allocator.Deallocate(memory->m_MotionSetAutoWeightArray.Get());
    DeleteBlobRecord(memory, allocator);
}

// Returns null for an index past the end, for absent links and for a machine whose own link is
// null, so callers need just one null test.
StateMachineMemory* GetStateMachineMemory(const ControllerMemory& memory, uint32_t index)
{
    if (index >= memory.m_StateMachineCount || memory.m_StateMachineMemory.IsNull())
        return nullptr;
    return memory.m_StateMachineMemory[index].Get();
}

// Returns null only when the root record cannot be allocated. A failure further down leaves that
// part empty, with its count at 0 or its link null, and the rest stays usable.
ControllerMemory* CreateControllerMemory(const ControllerConstant& constant, memory::Allocator& allocator)
{
    ControllerMemory* memory = NewBlobRecord<ControllerMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    const uint32_t machines = constant.m_StateMachineArray.count;
    OffsetPtr<StateMachineMemory>* links = NewZeroedBlobArray<OffsetPtr<StateMachineMemory>>(allocator, machines);
    memory->m_StateMachineMemory.Set(links);
    memory->m_StateMachineCount = links == nullptr ? 0 : machines;
    for (uint32_t i = 0; i < memory->m_StateMachineCount; ++i)
    {
        // A null constant leaves its zeroed link alone. Indices therefore still match
        // m_StateMachineArray: with machines {A, null, C}, C stays at index 2.
        if (const StateMachineConstant* machine = constant.m_StateMachineArray[i].Get())
            links[i].Set(CreateStateMachineMemory(*machine, allocator));
    }
    const uint32_t layers = constant.m_LayerArray.count;
    float* weights = NewZeroedBlobArray<float>(allocator, layers);
    memory->m_LayerWeights.Set(weights);
    memory->m_LayerCount = weights == nullptr ? 0 : layers;
    for (uint32_t i = 0; i < memory->m_LayerCount; ++i)
    {
        // The array starts zeroed, so a null layer keeps weight 0.
        if (const LayerConstant* layer = constant.m_LayerArray[i].Get())
            weights[i] = layer->m_DefaultWeight;
    }
    ValueArray* values = CreateValueArray(constant.m_Values.Get(), allocator);
    // Defaults are copied only if there is an array to receive them; without defaults the values
    // stay as CreateValueArray left them.
    if (values != nullptr && !constant.m_DefaultValues.IsNull())
        ValueArrayCopy(*constant.m_DefaultValues, *values);
    memory->m_Values.Set(values);
    return memory;
}

// Frees the pieces from the leaves up: the machines are reached through the link array and the
// arrays through the root, so each holder must outlive what it links to. A packed block must not
// come here, since its inner addresses were not allocated separately; ReleaseMemoryOnly makes that
// choice.
void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    for (uint32_t i = 0; i < memory->m_StateMachineCount; ++i)
        DestroyStateMachineMemory(memory->m_StateMachineMemory[i].Get(), allocator);
    DestroyValueArray(memory->m_Values.Get(), allocator);
    if (!memory->m_LayerWeights.IsNull())
        allocator.Deallocate(memory->m_LayerWeights.Get());
    if (!memory->m_StateMachineMemory.IsNull())
        allocator.Deallocate(memory->m_StateMachineMemory.Get());
    DeleteBlobRecord(memory, allocator);
}

ControllerInput* CreateControllerInput(const ControllerConstant& constant, memory::Allocator& allocator)
{
    ControllerInput* input = NewBlobRecord<ControllerInput>(allocator);
    if (input == nullptr)
        return nullptr;
    GotoStateInfo* infos = NewZeroedBlobArray<GotoStateInfo>(allocator, constant.m_LayerArray.count);
    input->m_GotoStateInfos.Set(infos);
    // As with the memory, a failed allocation gives a layer count of 0 and still returns the
    // input.
    input->m_LayerCount = infos == nullptr ? 0 : constant.m_LayerArray.count;
    return input;
}

void DestroyControllerInput(ControllerInput* input, memory::Allocator& allocator)
{
    if (input == nullptr)
        return;
    if (!input->m_GotoStateInfos.IsNull())
        allocator.Deallocate(input->m_GotoStateInfos.Get());
    DeleteBlobRecord(input, allocator);
}

namespace
{
// Writes one scalar at an offset within the block on top of the writer's stack, so position counts
// from the start of that block and not from the start of the output.
template <class T>
void WriteAt(BlobWriter& writer, uint64_t position, const T& value)
{
    writer.Top().position = position;
    writer.WriteScalar(&value, sizeof(T));
}

// A counted section: the count at countPosition, the link at linkPosition, then the elements
// appended at their alignment.
template <class T>
void WriteSection(BlobWriter& writer, uint64_t countPosition, uint64_t linkPosition, uint32_t count, const T* elements)
{
    WriteAt(writer, countPosition, count);
    writer.Top().position = linkPosition;
    // An empty section still writes its count and a null link, but pushes no block, so nothing is
    // appended for it.
    const bool hasData = count != 0 && elements != nullptr;
    BlobWriter::OffsetPtrRecord record;
    writer.TransferOffsetPtr(hasData, &record, alignof(T));
    if (!hasData)
        return;
    // The link was written just before, and the block pushed here holds its target, so these two
    // steps must stay adjacent. Widening to 64 bits before multiplying keeps a large count from
    // wrapping the size.
    writer.Push(uint64_t(sizeof(T)) * count, elements, alignof(T));
    for (uint32_t i = 0; i < count; ++i)
    {
        // A float4 goes out as four separate floats in x, y, z, w order. The position is not set
        // inside the loop; each WriteScalar continues where the last one ended, so elements lie
        // back to back.
        if constexpr (std::is_same_v<T, math::float4>)
        {
            for (float lane : {elements[i].x, elements[i].y, elements[i].z, elements[i].w})
                writer.WriteScalar(&lane, sizeof(float));
        }
        else
        {
            writer.WriteScalar(&elements[i], sizeof(T));
        }
    }
    writer.PopContext();
}

// Appends the array record followed by its sections. The order of the calls sets the order of the
// data in the block, while offsetof puts each count and link in its own field whatever that order
// is.
void WriteValueArray(BlobWriter& writer, const ValueArray& values)
{
    writer.Push(sizeof(ValueArray), &values, alignof(ValueArray));
    WriteSection(writer, offsetof(ValueArray, m_BoolCount), offsetof(ValueArray, m_BoolValues), values.m_BoolCount,
                 values.m_BoolValues.Get());
    WriteSection(writer, offsetof(ValueArray, m_IntCount), offsetof(ValueArray, m_IntValues), values.m_IntCount,
                 values.m_IntValues.Get());
    WriteSection(writer, offsetof(ValueArray, m_FloatCount), offsetof(ValueArray, m_FloatValues), values.m_FloatCount,
                 values.m_FloatValues.Get());
    WriteSection(writer, offsetof(ValueArray, m_PositionCount), offsetof(ValueArray, m_PositionValues),
                 values.m_PositionCount, values.m_PositionValues.Get());
    WriteSection(writer, offsetof(ValueArray, m_QuaternionCount), offsetof(ValueArray, m_QuaternionValues),
                 values.m_QuaternionCount, values.m_QuaternionValues.Get());
    WriteSection(writer, offsetof(ValueArray, m_ScaleCount), offsetof(ValueArray, m_ScaleValues), values.m_ScaleCount,
                 values.m_ScaleValues.Get());
    writer.PopContext();
}

void WriteStateMachineMemory(BlobWriter& writer, const StateMachineMemory& memory)
{
    writer.Push(sizeof(StateMachineMemory), &memory, alignof(StateMachineMemory));
    WriteSection(writer, offsetof(StateMachineMemory, m_MotionSetCount),
                 offsetof(StateMachineMemory, m_MotionSetAutoWeightArray), memory.m_MotionSetCount,
                 memory.m_MotionSetAutoWeightArray.Get());
    // From here on the fields are written as one run without setting the position again, so the
    // lists must follow declaration order with no gaps. Six integers fill bytes 16 to 39, twelve
    // floats 40 to 87 and five flags 88 to 92, which agrees with the asserted offset 92 of
    // m_FixedTransition. A field added to the struct must be added at the same place here.
    writer.Top().position = offsetof(StateMachineMemory, m_CurrentStateIndex);
    for (int32_t value : {memory.m_CurrentStateIndex, memory.m_NextStateIndex, memory.m_ExitStateIndex,
                          memory.m_TransitionIndex, memory.m_TransitionSourceStateIndex, memory.m_TransitionType})
        writer.WriteScalar(&value, sizeof(value));
    for (float value : {memory.m_CurrentStatePreviousTime, memory.m_NextStatePreviousTime, memory.m_CurrentStateDuration,
                        memory.m_NextStateDuration, memory.m_ExitStateDuration, memory.m_CurrentStateSpeedModifier,
                        memory.m_NextStateSpeedModifier, memory.m_ExitStateSpeedModifier, memory.m_TransitionStartTime,
                        memory.m_TransitionTime, memory.m_TransitionDuration, memory.m_TransitionOffset})
        writer.WriteScalar(&value, sizeof(value));
    for (bool flag : {memory.m_InInterruptedTransition, memory.m_InTransition, memory.m_InDynamicTransition,
                      memory.m_ActiveGotoState, memory.m_FixedTransition})
    {
        // Flags are normalised to a single byte of 0 or 1.
        const uint8_t byte = flag ? 1 : 0;
        writer.WriteScalar(&byte, 1);
    }
    writer.PopContext();
}
}  // namespace

void TransferControllerMemory(const ControllerMemory& memory, BlobWriter& writer)
{
    writer.Push(sizeof(ControllerMemory), &memory, alignof(ControllerMemory));
    WriteAt(writer, offsetof(ControllerMemory, m_StateMachineCount), memory.m_StateMachineCount);
    writer.Top().position = offsetof(ControllerMemory, m_StateMachineMemory);
    const bool hasMachines = memory.m_StateMachineCount != 0 && !memory.m_StateMachineMemory.IsNull();
    BlobWriter::OffsetPtrRecord record;
    // The 8 here and below is the size and alignment of one OffsetPtr link.
    writer.TransferOffsetPtr(hasMachines, &record, 8);
    if (hasMachines)
    {
        writer.Push(uint64_t(8) * memory.m_StateMachineCount, memory.m_StateMachineMemory.Get(), 8);
        for (uint32_t i = 0; i < memory.m_StateMachineCount; ++i)
        {
            // Set on each pass because the links are 8 bytes apart and each machine's data is
            // appended elsewhere: the link of machine 2 is at byte 16 of this array.
            writer.Top().position = uint64_t(8) * i;
            const StateMachineMemory* machine = memory.m_StateMachineMemory[i].Get();
            // A null machine gets a null link and no data, so the packed array keeps the same
            // indices.
            writer.TransferOffsetPtr(machine != nullptr, &record, 8);
            if (machine != nullptr)
                WriteStateMachineMemory(writer, *machine);
        }
        writer.PopContext();
    }
    WriteSection(writer, offsetof(ControllerMemory, m_LayerCount), offsetof(ControllerMemory, m_LayerWeights),
                 memory.m_LayerCount, memory.m_LayerWeights.Get());
    writer.Top().position = offsetof(ControllerMemory, m_Values);
    const ValueArray* values = memory.m_Values.Get();
    writer.TransferOffsetPtr(values != nullptr, &record, alignof(ValueArray));
    if (values != nullptr)
        WriteValueArray(writer, *values);
    // The position is given explicitly because the scalar fields follow a link whose target was
    // written in between.
    WriteAt(writer, offsetof(ControllerMemory, m_FirstEval), memory.m_FirstEval);
    const uint8_t inPlayback = memory.m_InPlayback ? 1 : 0;
    WriteAt(writer, offsetof(ControllerMemory, m_InPlayback), inPlayback);
    writer.PopContext();
}

namespace
{
// Flattens any ControllerMemory, in pieces or already packed, into a byte array. The layout is
// that of the running platform because the bytes are then used directly as a ControllerMemory.
dynamic_array<uint8_t> PackedBytes(const ControllerMemory& memory)
{
    dynamic_array<uint8_t> bytes(kMemDynamicArray);
    BlobWriter writer(bytes, 0, BlobWriter::kRunningPlatform);
    TransferControllerMemory(memory, writer);
    return bytes;
}

// packedSize tells the two forms apart: nonzero means one block and one deallocation, zero means
// separate pieces, or nothing at all, which DestroyControllerMemory accepts. The slot ends up
// empty, so releasing it twice does nothing more.
void ReleaseMemoryOnly(ControllerMemorySlot& slot, memory::Allocator& allocator)
{
    if (slot.packedSize != 0)
        allocator.Deallocate(slot.memory);
    else
        DestroyControllerMemory(slot.memory, allocator);
    slot.memory = nullptr;
    slot.packedSize = 0;
}
}  // namespace

void PackControllerMemory(ControllerMemorySlot& slot, memory::Allocator& allocator)
{
    // An empty or already packed slot is left as it is, so repeated calls are harmless.
    if (slot.memory == nullptr || slot.packedSize != 0)
        return;
    const dynamic_array<uint8_t> bytes = PackedBytes(*slot.memory);
    // Alignments inside the block are relative to its start, so the start itself needs a boundary
    // at least as strict as its elements.
    void* block = allocator.Allocate(bytes.size(), 16);
    if (block == nullptr)
        return;
    std::memcpy(block, bytes.data(), bytes.size());
    // The pieces are destroyed only once the copy exists. If the allocation fails, the slot keeps
    // its working pieces and packedSize stays 0. Pointers into the old pieces are invalid after
    // this line.
    DestroyControllerMemory(slot.memory, allocator);
    slot.memory = static_cast<ControllerMemory*>(block);
    slot.packedSize = bytes.size();
}

void RestoreControllerMemory(ControllerMemorySlot& slot, const ControllerMemory& recorded, memory::Allocator& allocator)
{
    // Taken before the slot is released, so the bytes survive even if the recording is the slot's
    // own memory.
    const dynamic_array<uint8_t> bytes = PackedBytes(recorded);
    void* block = slot.memory;
    // packedSize is the block's capacity here and does not shrink. With a 320-byte block, a
    // 256-byte recording reuses it and leaves packedSize at 320, so a later 300-byte one still
    // fits; a 400-byte one needs a new block. Separate pieces are never reused.
    if (slot.packedSize == 0 || bytes.size() > slot.packedSize)
    {
        ReleaseMemoryOnly(slot, allocator);
        block = allocator.Allocate(bytes.size(), 16);
        // The old memory is already gone at this point, so a failed allocation leaves the slot
        // empty and callers must check slot.memory.
        if (block == nullptr)
            return;
        slot.packedSize = bytes.size();
    }
    std::memcpy(block, bytes.data(), bytes.size());
    slot.memory = static_cast<ControllerMemory*>(block);
    // Has to follow the copy, which would otherwise overwrite the flag with the recorded one.
    slot.memory->m_InPlayback = true;
}

void ReleaseControllerMemory(ControllerMemorySlot& slot, memory::Allocator& allocator)
{
    ReleaseMemoryOnly(slot, allocator);
}
}  // namespace animation
}  // namespace kinetra
