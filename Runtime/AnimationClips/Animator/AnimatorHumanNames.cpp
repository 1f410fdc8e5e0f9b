/*
 * Holds the humanoid muscle and bone names in two function-local vectors, each filled with the
 * body names first, then the left hand's and the right hand's.
 */
#include "Runtime/AnimationClips/Animator/AnimatorHumanNames.h"

#include "Runtime/AnimationStateMachines/Human/HumanPose.h"
#include "Runtime/AnimationStateMachines/Human/HumanPoseMask.h"
#include "Runtime/AnimationStateMachines/Human/HumanTables.h"

namespace
{
// Used only to reserve storage; the loops, not these counts, decide how many names are made.
constexpr size_t kMuscleNameCount = 92;
constexpr size_t kBoneNameCount = 54;
constexpr const char* kHandSides[] = {"Left ", "Right "};

std::vector<std::string>& MuscleNames()
{
    static std::vector<std::string> names;
    return names;
}

std::vector<std::string>& BoneNames()
{
    static std::vector<std::string> names;
    return names;
}
}  // namespace

void BuildAnimatorHumanNames()
{
    using namespace kinetra::animation;
    std::vector<std::string>& muscles = MuscleNames();
    std::vector<std::string>& bones = BoneNames();
    // Clearing first makes a repeated build replace the names instead of appending a second set.
    muscles.clear();
    bones.clear();
    muscles.reserve(kMuscleNameCount);
    bones.reserve(kBoneNameCount);
    for (uint32_t i = 0; i < uint32_t(kHumanMuscleCount); ++i)
        muscles.emplace_back(GetMuscleName(i));
    // The quotient picks the finger and the remainder its degree of freedom: if a finger had 4, k
    // = 5 would give finger 1, degree 1.
    for (const char* side : kHandSides)
        for (uint32_t k = 0; k < kFingerCount * kFingerDoFPerFinger; ++k)
            muscles.push_back(std::string(side) + GetFingerName(k / kFingerDoFPerFinger) + " " +
                              GetFingerDoFName(k % kFingerDoFPerFinger));
    for (uint32_t i = 0; i < kHumanBoneCount; ++i)
        bones.emplace_back(GetBoneName(i));
    for (const char* side : kHandSides)
        for (uint32_t k = 0; k < kHandBoneCount; ++k)
            bones.push_back(std::string(side) + GetFingerName(k / kPhalangeCount) + " " +
                            GetPhalangeName(k % kPhalangeCount));
}

void ReleaseAnimatorHumanNames()
{
    // Swapping with an empty temporary also frees the storage, which clear() would keep.
    // References handed out earlier stay valid and see an empty list.
    std::vector<std::string>().swap(MuscleNames());
    std::vector<std::string>().swap(BoneNames());
}

const std::vector<std::string>& GetAnimatorMuscleNames() { return MuscleNames(); }
const std::vector<std::string>& GetAnimatorBoneNames() { return BoneNames(); }
