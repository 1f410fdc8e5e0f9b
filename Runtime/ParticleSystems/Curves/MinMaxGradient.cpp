/*
 * Bakes a gradient setting into its merged forms; the min form stays untouched outside the
 * two-gradient state.
 */
#include "Runtime/ParticleSystems/Curves/MinMaxGradient.h"

void MinMaxGradient::Prepare(OptimizedMinMaxGradient& out) const
{
    BakedGradient::Bake(maxGradient, out.maxGradient);
    if (minMaxState == kMinMaxGradientTwoGradients)
        BakedGradient::Bake(minGradient, out.minGradient);
}
