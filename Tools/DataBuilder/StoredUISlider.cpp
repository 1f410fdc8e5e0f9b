#include "Tools/DataBuilder/StoredUISlider.h"

#include <limits>

#include "Tools/DataBuilder/StoredUISeed.h"

namespace
{
constexpr uint8_t kSliderSeedClass = 0x50;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> StoredUISliderSeeds()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    StoredUISlider slider;
    slider.value = 0.25f;
    seeds.emplace_back("slider", StoredUISeedOf(kSliderSeedClass, slider));

    // Stored outside its range: enabling constrains it.
    StoredUISlider whole;
    whole.direction = 1;
    whole.wholeNumbers = true;
    whole.maxValue = 10.0f;
    whole.value = 12.5f;
    seeds.emplace_back("slider-whole-numbers-out-of-range", StoredUISeedOf(kSliderSeedClass, whole));

    // No such direction, a reversed range and a value that is not a number.
    StoredUISlider odd;
    odd.selectable.formerNames = true;
    odd.direction = 9;
    odd.minValue = 5.0f;
    odd.maxValue = -5.0f;
    odd.value = std::numeric_limits<float>::quiet_NaN();
    seeds.emplace_back("slider-odd-values", StoredUISeedOf(kSliderSeedClass, odd));
    return seeds;
}
