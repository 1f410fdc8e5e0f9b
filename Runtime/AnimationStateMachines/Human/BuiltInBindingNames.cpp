/*
 * Builds one fixed table of attribute names and a second table of their hashes, both inside a
 * single object that is constructed on first use and constant afterwards. The constructor writes
 * the names in row order, hashes the finished names, then sorts the hash entries, which carry
 * their row with them. The public functions all go through the same accessor, so any of them may
 * be the first call.
 */
#include "Runtime/AnimationStateMachines/Human/BuiltInBindingNames.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "Runtime/AnimationStateMachines/Human/HumanPoseMask.h"
#include "Runtime/AnimationStateMachines/Human/HumanTables.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"

namespace kinetra
{
namespace animation
{
namespace
{
struct BuiltInBindingTables
{
    char names[kBuiltInBindingCount][kBuiltInBindingNameCapacity];
    BuiltInBindingID ids[kBuiltInBindingCount];

    BuiltInBindingTables()
    {
        // The blocks below must follow the row constants in the header and add up to
        // kBuiltInBindingCount: 2 * 7 + 4 * 7 + 52 + 40 + 21 = 155. Write does not check the row,
        // so an extra name would land past the table.
        uint32_t row = 0;
        const char* const kAxes[] = {".x", ".y", ".z", ".w"};
        auto transformRows = [&](const char* prefix) {
            for (uint32_t axis = 0; axis < 3; ++axis)
                Write(row++, {prefix, "T", kAxes[axis]});
            for (uint32_t axis = 0; axis < 4; ++axis)
                Write(row++, {prefix, "Q", kAxes[axis]});
        };
        transformRows("Motion");
        transformRows("Root");
        for (int32_t bone : {kLeftFoot, kRightFoot, kLeftHand, kRightHand})
            transformRows(GetBoneName(uint32_t(bone)));
        for (uint32_t muscle = 0; muscle < kHumanMuscleCount; ++muscle)
            Write(row++, {GetMuscleName(muscle)});
        for (const char* hand : {"LeftHand.", "RightHand."})
        {
            for (uint32_t finger = 0; finger < kFingerCount; ++finger)
            {
                for (uint32_t dof = 0; dof < kFingerDoFPerFinger; ++dof)
                    Write(row++, {hand, GetFingerName(finger), ".", GetFingerDoFName(dof)});
            }
        }
        for (uint32_t t = 0; t < kHumanTDoFCount; ++t)
        {
            for (uint32_t axis = 0; axis < 3; ++axis)
                Write(row++, {GetBoneName(uint32_t(GetTDoFBone(t))), "TDOF", kAxes[axis]});
        }
        // Hashing has to wait until the names are complete. The row is stored beside the hash
        // because sorting moves entries away from their row position.
        for (uint32_t i = 0; i < kBuiltInBindingCount; ++i)
            ids[i] = BuiltInBindingID{int32_t(i), AnimationNameHash(names[i])};
        std::sort(std::begin(ids), std::end(ids),
                  [](const BuiltInBindingID& a, const BuiltInBindingID& b) { return a.id < b.id; });
    }

    // Each part is copied with the slot's limit; the last byte always terminates.
    void Write(uint32_t row, std::initializer_list<const char*> parts)
    {
        char* slot = names[row];
        size_t used = 0;
        for (const char* part : parts)
        {
            // One byte is held back for the terminator: with 120 of 128 bytes used, a 10-character
            // part is cut to 7.
            const size_t length = std::min(std::strlen(part), kBuiltInBindingNameCapacity - 1 - used);
            std::memcpy(slot + used, part, length);
            used += length;
        }
        // At least one byte is left here, since used never exceeds 127.
        std::memset(slot + used, 0, kBuiltInBindingNameCapacity - used);
    }
};

const BuiltInBindingTables& GetTables()
{
    // A function-local static is built once, even when several threads make the first call
    // together.
    static const BuiltInBindingTables tables;
    return tables;
}
}  // namespace

void BuildBuiltInBindingNames() { (void)GetTables(); }

int32_t FindBuiltInBindingIndex(uint32_t id)
{
    // Compares entries one by one, so the result does not rest on the sort order.
    for (const BuiltInBindingID& entry : GetTables().ids)
    {
        if (entry.id == id)
            return entry.row;
    }
    return -1;
}

const char* GetBuiltInBindingName(uint32_t row)
{
    return row < kBuiltInBindingCount ? GetTables().names[row] : "";
}

const BuiltInBindingID* GetBuiltInBindingIDs() { return GetTables().ids; }
}  // namespace animation
}  // namespace kinetra
