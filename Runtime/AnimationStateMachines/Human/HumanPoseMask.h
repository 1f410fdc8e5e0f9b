#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Human/HumanPose.h"

namespace kinetra
{
namespace animation
{
inline constexpr uint32_t kHumanBoneCount = 24;
inline constexpr uint32_t kFingerCount = 5;
inline constexpr uint32_t kPhalangeCount = 3;
inline constexpr uint32_t kFingerDoFPerFinger = 4;
inline constexpr uint32_t kHandBoneCount = kFingerCount * kPhalangeCount;

enum HumanGoalIndex : uint32_t
{
    kLeftFootGoal = 0,
    kRightFootGoal = 1,
    kLeftHandGoal = 2,
    kRightHandGoal = 3,
};

// The body parts of a pose that a layer or an operation selects, 66 of its 96 bits: 0 the root,
// 1-52 the muscles, 53-56 the goals, 57 and 58 the left and right fingers, 59-65 the
// translation values.
struct HumanPoseMask
{
    uint32_t word0 = 0;
    uint32_t word1 = 0;
    uint32_t word2 = 0;

    bool Test(uint32_t bit) const { return (Word(bit) >> (bit % 32)) & 1u; }
    void Set(uint32_t bit, bool value)
    {
        uint32_t& word = bit < 32 ? word0 : (bit < 64 ? word1 : word2);
        const uint32_t flag = 1u << (bit % 32);
        word = value ? (word | flag) : (word & ~flag);
    }

    static const char* GetTypeString() { return "HumanPoseMask"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(word0, "word0");
        transfer.Transfer(word1, "word1");
        transfer.Transfer(word2, "word2");
    }

private:
    uint32_t Word(uint32_t bit) const { return bit < 32 ? word0 : (bit < 64 ? word1 : word2); }
};

inline constexpr uint32_t kMaskRootBit = 0;
inline constexpr uint32_t kMaskFirstMuscleBit = 1;
inline constexpr uint32_t kMaskFirstGoalBit = 53;
inline constexpr uint32_t kMaskLeftHandBit = 57;
inline constexpr uint32_t kMaskRightHandBit = 58;
inline constexpr uint32_t kMaskFirstTDoFBit = 59;

inline HumanPoseMask HumanPoseMaskFull() { return HumanPoseMask{0xFFFFFFFFu, 0xFFFFFFFFu, 0x00000003u}; }
// Exactly the full mask: extra bits in the last word make a mask that is not full.
inline bool HumanPoseMaskIsFull(const HumanPoseMask& mask)
{
    return mask.word0 == 0xFFFFFFFFu && mask.word1 == 0xFFFFFFFFu && mask.word2 == 0x00000003u;
}
inline bool HumanPoseMaskHasLeftFootGoal(const HumanPoseMask& mask) { return mask.Test(kMaskFirstGoalBit + kLeftFootGoal); }
inline bool HumanPoseMaskHasRightFootGoal(const HumanPoseMask& mask)
{
    return mask.Test(kMaskFirstGoalBit + kRightFootGoal);
}
}  // namespace animation
}  // namespace kinetra
