/*
 * Builds named byte blobs from the stored selectable, button, toggle and toggle group, for use as
 * a fuzz corpus. A case starts from a struct's defaults, changes a few fields or none, and goes
 * with its class byte to StoredUISeedOf; the result joins the list under its file name. The cases
 * share no objects, so one can be added or changed without touching the rest.
 */
#include "Tools/DataBuilder/StoredUIControls.h"

#include "Tools/DataBuilder/StoredUISeed.h"

namespace
{
constexpr uint8_t kSelectableSeedClass = 0x40;
constexpr uint8_t kButtonSeedClass = 0x41;
constexpr uint8_t kToggleSeedClass = 0x42;
constexpr uint8_t kToggleGroupSeedClass = 0x43;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> StoredUIControlsSeeds()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    StoredUISelectableFields selectable;
    seeds.emplace_back("selectable", StoredUISeedOf(kSelectableSeedClass, selectable));
    StoredUISelectableFields odd;
    // Setting the flag here is enough, since the selectable's Transfer copies it to its four
    // nested structs.
    odd.formerNames = true;
    odd.transition = 9;
    odd.navigation.mode = 7;
    odd.colors.colorMultiplier = -3.0f;
    odd.colors.fadeDuration = -1.0f;
    odd.animationTriggers.pressed.clear();
    seeds.emplace_back("selectable-former-names-odd-values", StoredUISeedOf(kSelectableSeedClass, odd));

    StoredUIButton button;
    seeds.emplace_back("button", StoredUISeedOf(kButtonSeedClass, button));
    StoredUIButton formerButton;
    formerButton.selectable.formerNames = true;
    formerButton.selectable.transition = 2;
    seeds.emplace_back("button-former-names", StoredUISeedOf(kButtonSeedClass, formerButton));

    StoredUIToggle toggle;
    toggle.isOn = true;
    seeds.emplace_back("toggle-on", StoredUISeedOf(kToggleSeedClass, toggle));
    StoredUIToggle formerToggle;
    formerToggle.selectable.formerNames = true;
    // This field keeps the same name with or without former names; only its value is unusual here.
    formerToggle.checkTransition = 5;
    formerToggle.isOn = true;
    seeds.emplace_back("toggle-former-names", StoredUISeedOf(kToggleSeedClass, formerToggle));

    StoredUIToggleGroup group;
    group.allowAllOff = true;
    seeds.emplace_back("toggle-group", StoredUISeedOf(kToggleGroupSeedClass, group));
    return seeds;
}
