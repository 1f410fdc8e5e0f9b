/*
 * Flattens a Gradient into one sorted table of colours. Bake gathers the key times of both lists,
 * drops duplicates, sorts the rest and evaluates the gradient at each, so colour and alpha then
 * share one set of times.
 */
#include "Runtime/CoreServices/Color/BakedGradient.h"

#include "Runtime/CoreServices/Color/Gradient.h"

namespace
{
// Each later duplicate is replaced by the last entry, which is then checked again.
int RemoveDuplicateTimes(uint32_t* times, int total)
{
    // With 0, 65535, 0, 65535 the third entry is overwritten by the last, then dropped as a copy
    // of the second, leaving 0, 65535.
    for (int i = 0; i < total - 1; ++i)
    {
        for (int k = i + 1; k < total;)
        {
            if (times[k] == times[i])
                times[k] = times[--total];
            else
                ++k;
        }
    }
    return total;
}

void GnomeSort(uint32_t* times, int total)
{
    int i = 1;
    while (i < total)
    {
        // At index 0 there is nothing to the left to compare, so the walk turns forward again.
        if (i == 0 || times[i - 1] <= times[i])
        {
            ++i;
            continue;
        }
        uint32_t swapped = times[i];
        times[i] = times[i - 1];
        times[i - 1] = swapped;
        --i;
    }
}
}  // namespace

void BakedGradient::Bake(const Gradient& gradient, BakedGradient& baked)
{
    // The counts are cut to the eight slots each list has, so the 16 entries always suffice.
    const int colorCount = gradient.ColorKeyCount();
    const int alphaCount = gradient.AlphaKeyCount();
    int total = 0;
    for (int i = 0; i < colorCount; ++i)
        baked.times[total++] = gradient.ctime[i];
    for (int i = 0; i < alphaCount; ++i)
        baked.times[total++] = gradient.atime[i];

    if (total >= 2)
    {
        total = RemoveDuplicateTimes(baked.times, total);
        GnomeSort(baked.times, total);
    }
    for (int k = 0; k < total; ++k)
        baked.colors[k] = gradient.Evaluate(float(baked.times[k]) / float(Gradient::kTimeScale)).Packed();
    baked.count = total;
    for (int k = 1; k < total; ++k)
    {
        uint32_t step = baked.times[k] - baked.times[k - 1];
        // A step of 65535 gives 256 + 1 = 257, and 65535 * 257 >> 16 is 256, the full fraction.
        baked.invDeltas[k] = 0x1000000u / (step == 0 ? 1u : step) + 1u;
    }
}
