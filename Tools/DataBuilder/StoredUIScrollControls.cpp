/*
 * Fills plain stored structs and hands each to StoredUISeedOf with the byte of its control class,
 * collecting named byte seeds. Each control gets one seed with ordinary settings and one with odd
 * values. Fields not assigned here keep the defaults of the struct.
 */
#include "Tools/DataBuilder/StoredUIScrollControls.h"

#include <limits>

#include "Tools/DataBuilder/StoredUISeed.h"

namespace
{
constexpr uint8_t kScrollbarSeedClass = 0x51;
constexpr uint8_t kScrollRectSeedClass = 0x52;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> StoredUIScrollControlsSeeds()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    StoredUIScrollbar bar;
    bar.direction = 2;
    bar.value = 0.3f;
    bar.numberOfSteps = 5;
    seeds.emplace_back("scrollbar", StoredUISeedOf(kScrollbarSeedClass, bar));
    StoredUIScrollbar oddBar;
    // Nothing clamps on the way out: Transfer hands each field over as it stands, so direction 9
    // and the NaN size reach the seed, and -4 steps are stored as FC FF FF FF.
    oddBar.direction = 9;
    oddBar.value = 7.0f;
    oddBar.size = std::numeric_limits<float>::quiet_NaN();
    oddBar.numberOfSteps = -4;
    seeds.emplace_back("scrollbar-odd-values", StoredUISeedOf(kScrollbarSeedClass, oddBar));

    StoredUIScrollRect scroll;
    scroll.horizontalBarVisibility = 1;
    scroll.verticalBarVisibility = 2;
    seeds.emplace_back("scroll-rect", StoredUISeedOf(kScrollRectSeedClass, scroll));
    StoredUIScrollRect oddScroll;
    oddScroll.movementType = 7;
    oddScroll.elasticity = 0.0f;
    oddScroll.decelerationRate = -1.0f;
    oddScroll.scrollSensitivity = std::numeric_limits<float>::quiet_NaN();
    oddScroll.horizontalBarVisibility = 9;
    oddScroll.verticalScrollbarSpacing = -5.0f;
    seeds.emplace_back("scroll-rect-odd-values", StoredUISeedOf(kScrollRectSeedClass, oddScroll));
    return seeds;
}
