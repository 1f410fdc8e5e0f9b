/*
 * Builds three dropdown seeds that differ in how the value relates to the option list: within it,
 * far past its end, and negative with no options at all.
 */
#include "Tools/DataBuilder/StoredUIDropdown.h"

#include "Tools/DataBuilder/StoredUISeed.h"

namespace
{
constexpr uint8_t kDropdownSeedClass = 0x70;

StoredUIOptionData TextOption(const char* text)
{
    StoredUIOptionData option;
    option.text = text;
    return option;
}
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> StoredUIDropdownSeeds()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    StoredUIDropdown dropdown;
    dropdown.value = 1;
    dropdown.options.options = {TextOption("Red"), TextOption("Green"), TextOption("Blue")};
    seeds.emplace_back("dropdown-options", StoredUISeedOf(kDropdownSeedClass, dropdown));
    StoredUIDropdown outOfRange;
    // With two options the valid indexes are 0 and 1. The value is far beyond them but still fits
    // int32_t, whose maximum is 2147483647.
    outOfRange.value = 2000000000;
    outOfRange.selectable.formerNames = true;
    outOfRange.options.options = {TextOption(""), StoredUIOptionData{}};
    seeds.emplace_back("dropdown-value-past-options", StoredUISeedOf(kDropdownSeedClass, outOfRange));
    StoredUIDropdown empty;
    empty.value = -5;
    seeds.emplace_back("dropdown-no-options", StoredUISeedOf(kDropdownSeedClass, empty));
    return seeds;
}
