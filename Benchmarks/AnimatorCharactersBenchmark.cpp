// The humanoid solvers and the animator's name hash under load, each against a plain loop doing
// the same work.
//
// Human IK: HumanSolveIK of 1,000 poses of the test human, each with its four limb goals in
// reach at position weight 1, against a plain loop solving the same four two-bone limbs
// analytically with glm and libm (acos, atan2) on the same global positions. Target: within 1.0x.
//
// Name hash: the animator's StringToHash (the animation name hash) of 1,000 UTF-8 names against
// zlib's crc32 over the same bytes. Target: within 1.2x.
//
// Every benchmark checks, outside the timed loop, that the runtime and its baseline reach the
// same results, and counts the work each timed iteration did.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <zlib.h>

#include "Runtime/AnimationStateMachines/Human/HumanBodyComputations.h"
#include "Runtime/AnimationStateMachines/Human/HumanSolverPasses.h"
#include "Runtime/AnimationStateMachines/Human/HumanTables.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Tests/Support/HumanoidRig.h"

using namespace kinetra;
using namespace kinetra::animation;
using math::float4;

namespace
{
constexpr uint32_t kPoses = 1000;
constexpr uint32_t kNames = 1000;

glm::vec3 Glm(const float4& v) { return glm::vec3(v.x, v.y, v.z); }

// 1,000 poses of the test human, knees and elbows bent, each with reachable goals.
struct IKFixture
{
    HumanoidRig rig;
    std::vector<SkeletonPose*> reference, referenceGlobal, local, global;
    SkeletonPose* work = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    std::vector<HumanPose> poses = std::vector<HumanPose>(kPoses);

    IKFixture()
    {
        for (uint32_t p = 0; p < kPoses; ++p)
        {
            reference.push_back(CreateSkeletonPose(*rig.skeleton, rig.allocator));
            local.push_back(CreateSkeletonPose(*rig.skeleton, rig.allocator));
            global.push_back(CreateSkeletonPose(*rig.skeleton, rig.allocator));
            HumanPose& pose = poses[p];
            for (int muscle : {21, 29, 39, 48})
                pose.m_DoFArray[muscle] = 0.3f + 0.4f * float(p % 7) / 7.0f;
            SkeletonPoseCopy(*rig.pose, *reference[p]);
            HumanPoseToSkeletonPose(*rig.human, pose, *reference[p]);
            SkeletonPoseComputeGlobal(*rig.skeleton, *reference[p], *global[p]);
            referenceGlobal.push_back(CreateSkeletonPose(*rig.skeleton, rig.allocator));
            SkeletonPoseCopy(*global[p], *referenceGlobal[p]);
            for (uint32_t goal = 0; goal < uint32_t(kHumanGoalCount); ++goal)
            {
                // Drawn in towards the middle joint and sideways: always in reach.
                const HumanLimb limb = GetGoalLimb(goal);
                const float4 end = global[p]->m_X[uint32_t(limb.endBone)].t;
                const float4 middle = global[p]->m_X[uint32_t(limb.middleBone)].t;
                const float pull = 0.1f + 0.3f * float((p + goal) % 5) / 5.0f;
                pose.m_GoalArray[goal].m_X.t = end + (middle - end) * pull + float4(0.0f, 0.0f, 0.03f, 0.0f);
                pose.m_GoalArray[goal].m_WeightT = 1.0f;
            }
        }
        rig.human->m_LegStretch = 0.0f;
        rig.human->m_ArmStretch = 0.0f;
    }
    // The runtime's solve of pose p from its reference pose and globals (restored by copies, as
    // the solver works in place); the number of limbs solved.
    uint32_t Solve(uint32_t p)
    {
        SkeletonPoseCopy(*reference[p], *local[p]);
        SkeletonPoseCopy(*referenceGlobal[p], *global[p]);
        HumanSolveIK(*rig.human, poses[p], *local[p], *global[p], *work);
        return uint32_t(kHumanGoalCount);
    }
};

// The same limbs solved on plain global positions: bend by the law of cosines, then aim.
struct AnalyticLimbs
{
    std::vector<glm::vec3> positions;  // per pose, per goal: top, middle, end
    std::vector<glm::vec3> goals;

    explicit AnalyticLimbs(IKFixture& fixture)
    {
        for (uint32_t p = 0; p < kPoses; ++p)
        {
            SkeletonPoseComputeGlobal(*fixture.rig.skeleton, *fixture.reference[p], *fixture.global[p]);
            for (uint32_t goal = 0; goal < uint32_t(kHumanGoalCount); ++goal)
            {
                const HumanLimb limb = GetGoalLimb(goal);
                for (int32_t bone : {limb.topBone, limb.middleBone, limb.endBone})
                    positions.push_back(Glm(fixture.global[p]->m_X[uint32_t(bone)].t));
                goals.push_back(Glm(fixture.poses[p].m_GoalArray[goal].m_X.t));
            }
        }
    }
    static float InteriorAngle(float u, float l, float d)
    {
        return std::acos(glm::clamp((u * u + l * l - d * d) / (2.0f * u * l), -1.0f, 1.0f));
    }
    static glm::quat Between(const glm::vec3& a, const glm::vec3& b)
    {
        const glm::vec3 axis = glm::cross(a, b);
        const float length = glm::length(axis);
        if (length <= 0.0f)
            return glm::quat(1, 0, 0, 0);
        return glm::angleAxis(std::atan2(length, glm::dot(a, b)), axis / length);
    }
    // The end position of limb i after solving.
    glm::vec3 Solve(size_t i) const
    {
        const glm::vec3 a = positions[3 * i], b = positions[3 * i + 1], c = positions[3 * i + 2];
        const glm::vec3 g = goals[i];
        const float u = glm::length(b - a), l = glm::length(c - b);
        const float turn = InteriorAngle(u, l, glm::length(c - a)) - InteriorAngle(u, l, glm::length(g - a));
        const glm::vec3 bend = glm::normalize(glm::cross(b - a, c - b));
        const glm::vec3 bent = b + glm::angleAxis(turn, bend) * (c - b);
        return a + Between(bent - a, g - a) * (bent - a);
    }
};

void HumanSolveIKBenchmark(benchmark::State& state)
{
    IKFixture fixture;
    for (uint32_t p = 0; p < kPoses; ++p)
    {
        fixture.Solve(p);
        SkeletonPoseComputeGlobal(*fixture.rig.skeleton, *fixture.local[p], *fixture.global[p]);
        for (uint32_t goal = 0; goal < uint32_t(kHumanGoalCount); ++goal)
        {
            const float4 end = fixture.global[p]->m_X[uint32_t(GetGoalLimb(goal).endBone)].t;
            const float4 wanted = fixture.poses[p].m_GoalArray[goal].m_X.t;
            if (glm::length(Glm(end) - Glm(wanted)) > 2e-3f)
            {
                state.SkipWithError("the solver missed a goal");
                return;
            }
        }
    }
    for (auto _ : state)
    {
        uint32_t limbs = 0;
        for (uint32_t p = 0; p < kPoses; ++p)
            limbs += fixture.Solve(p);
        benchmark::DoNotOptimize(fixture.local[kPoses - 1]->m_X[kLeftHand].q);
        if (limbs != kPoses * kHumanGoalCount)
            state.SkipWithError("an iteration solved fewer limbs");
    }
    state.counters["limbs"] = double(kPoses * kHumanGoalCount);
}

void AnalyticTwoBoneBaseline(benchmark::State& state)
{
    IKFixture fixture;
    const AnalyticLimbs limbs(fixture);
    for (size_t i = 0; i < limbs.goals.size(); ++i)
    {
        if (glm::length(limbs.Solve(i) - limbs.goals[i]) > 2e-3f)
        {
            state.SkipWithError("the baseline missed a goal");
            return;
        }
    }
    for (auto _ : state)
    {
        uint32_t solved = 0;
        glm::vec3 sum(0.0f);
        for (size_t i = 0; i < limbs.goals.size(); ++i, ++solved)
            sum += limbs.Solve(i);
        benchmark::DoNotOptimize(sum);
        if (solved != kPoses * kHumanGoalCount)
            state.SkipWithError("an iteration solved fewer limbs");
    }
    state.counters["limbs"] = double(kPoses * kHumanGoalCount);
}

std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < kNames; ++i)
        names.push_back("Base Layer.State " + std::to_string(i) + (i % 3 == 0 ? " \xC3\xA9t\xC3\xA9" : ""));
    return names;
}

void StringToHashBenchmark(benchmark::State& state)
{
    const std::vector<std::string> names = Names();
    for (const std::string& name : names)
    {
        if (AnimationNameHash(name.c_str()) != uint32_t(crc32(0, reinterpret_cast<const Bytef*>(name.data()), uInt(name.size()))))
        {
            state.SkipWithError("the hash differs from crc32");
            return;
        }
    }
    for (auto _ : state)
    {
        uint32_t combined = 0;
        for (const std::string& name : names)
            combined ^= AnimationNameHash(name.c_str());
        benchmark::DoNotOptimize(combined);
    }
    state.counters["names"] = double(kNames);
}

void Crc32Baseline(benchmark::State& state)
{
    const std::vector<std::string> names = Names();
    for (auto _ : state)
    {
        uint32_t combined = 0;
        for (const std::string& name : names)
            combined ^= uint32_t(crc32(0, reinterpret_cast<const Bytef*>(name.c_str()), uInt(std::strlen(name.c_str()))));
        benchmark::DoNotOptimize(combined);
    }
    state.counters["names"] = double(kNames);
}
}  // namespace

BENCHMARK(HumanSolveIKBenchmark)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnalyticTwoBoneBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(StringToHashBenchmark)->Unit(benchmark::kMicrosecond);
BENCHMARK(Crc32Baseline)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    RuntimeInitialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
