#include "Tools/DataBuilder/StoredUIInputField.h"

#include "Tools/DataBuilder/StoredUISeed.h"

namespace
{
constexpr uint8_t kInputFieldSeedClass = 0x53;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> StoredUIInputFieldSeeds()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    StoredUIInputField plain;
    plain.text = "hello";
    seeds.emplace_back("input-field", StoredUISeedOf(kInputFieldSeedClass, plain));

    StoredUIInputField former;
    former.selectable.formerNames = true;
    former.contentType = 2;
    former.characterValidation = 1;
    former.characterLimit = 4;
    former.text = "-12345";
    seeds.emplace_back("input-field-former-names", StoredUISeedOf(kInputFieldSeedClass, former));

    // Values no editor writes: a content type and a validation past their last member, a
    // negative limit, a caret width of zero and a negative blink rate.
    StoredUIInputField odd;
    odd.contentType = 42;
    odd.lineType = -3;
    odd.characterValidation = 9;
    odd.characterLimit = -7;
    odd.caretWidth = 0;
    odd.caretBlinkRate = -1.0f;
    odd.asteriskChar = 0xD800;
    odd.text = "a\nb\rc";
    seeds.emplace_back("input-field-odd-values", StoredUISeedOf(kInputFieldSeedClass, odd));
    return seeds;
}
