/*
 * Builds parameter tables for tests, numbering entries within each value section.
 */
#include "Runtime/AnimationStateMachines/Tests/AnimationTestSupport.h"

using namespace kinetra::animation;

ValueArrayConstant* TestBlob::Parameters(std::initializer_list<std::pair<uint32_t, uint32_t>> entries)
{
    ValueArrayConstant* constant = New<ValueArrayConstant>();
    kinetra::ResizeBlobArray(constant->m_ValueArray, allocator, uint32_t(entries.size()));
    uint32_t counts[16] = {};
    uint32_t i = 0;
    for (const auto& [id, type] : entries)
    {
        // A trigger keeps its own type but takes its index from the bool counter, so bool,
        // trigger, bool gets 0, 1, 2.
        const uint32_t section = type == kTriggerType ? uint32_t(kBoolType) : type;
        constant->m_ValueArray[i++] = ValueConstant{id, 0, type, section < 16 ? counts[section]++ : 0};
    }
    return constant;
}
