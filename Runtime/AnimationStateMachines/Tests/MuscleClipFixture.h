#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/AnimationStateMachines/Clips/ClipSampling.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationTestSupport.h"

// A clip muscle constant built in memory: dense curves sampled at a fixed rate from time 0, each
// bound to a built-in binding row by name, with the stored start and stop values taken from the
// first and last frames. The constant's times cover the frames.
struct MuscleClipFixture
{
    struct Curve
    {
        const char* row;
        std::vector<float> frames;
    };

    MuscleClipFixture(std::initializer_list<Curve> curves, float sampleRate);

    TestBlob blob;
    kinetra::animation::ClipMuscleConstant* constant = nullptr;
    kinetra::animation::Clip* clip = nullptr;
    kinetra::animation::ClipMemory* memory = nullptr;
};
