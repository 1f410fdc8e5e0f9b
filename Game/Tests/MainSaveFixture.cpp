/*
 * Builds the bytes of a main save without the game's own writer, so that the writer and the reader
 * can both be checked against something neither of them made. One table of names and types drives
 * it all: the names, then the type codes, then the values are written in its order. A list of
 * values therefore has to follow the table, entry by entry, and moving a row changes the file.
 */
#include "Game/Tests/MainSaveFixture.h"

#include <string>

#include "Tests/Support/PublishedRecordBytes.h"

namespace MainSaveFixture
{
const Member kMembers[53] = {
    {"worldNumber", false},
    {"reservedValueA", false},
    {"musicOff", true},
    {"shopFlag13", true},
    {"shopFlag14A", true},
    {"shopFlag12A", true},
    {"shopFlag15", true},
    {"progressFlagC", true},
    {"shopFlag19", true},
    {"shopFlag18", true},
    {"shopFlag20", true},
    {"shopChoice", false},
    {"shopValue4", false},
    {"progressValueE", false},
    {"currentHearts", false},
    {"progressFlagD", true},
    {"shopFlag6", true},
    {"shopFlag5", true},
    {"shopValue3", false},
    {"shopValue1", false},
    {"itemTwoCount", false},
    {"progressFlagE", true},
    {"shopFlag14B", true},
    {"shopFlag12B", true},
    {"reservedValueB", false},
    {"lastScore", false},
    {"bestScore", false},
    {"progressValueD", false},
    {"hitCount", false},
    {"shopDiscount", true},
    {"shopFlag9", true},
    {"optionToggle", true},
    {"shopFlag11", true},
    {"shopFlag8", true},
    {"shopFlag22", true},
    {"mapArrived", true},
    {"introSeen", true},
    {"mapHidden", true},
    {"shopFlag28", true},
    {"shopFlag29", true},
    {"shopFlag30", true},
    {"shopFlag31", true},
    {"progressFlagF", true},
    {"progressFlagB", true},
    {"progressFlagG", true},
    {"progressValueC", false},
    {"resetCount", false},
    {"offerSlotA", false},
    {"offerSlotB", false},
    {"offerSlotC", false},
    {"offerSlotD", false},
    {"offerSlotE", false},
    {"itemTwentySevenCount", false},
};

// Whole numbers come from the position, 100 + 3 x i, so that two swapped members show up:
// worldNumber at 0 gets 100 and shopChoice at 11 gets 133. The last position gives 256, well below
// the two scores. Booleans alternate, 1 at even positions and 0 at odd ones.
std::vector<int32_t> DistinctValues()
{
    std::vector<int32_t> values;
    for (size_t i = 0; i < std::size(kMembers); ++i)
    {
        const std::string name = kMembers[i].name;
        if (name == "reservedValueA" || name == "reservedValueB")
            values.push_back(0);
        else if (name == "lastScore")
            values.push_back(900);
        else if (name == "bestScore")
            values.push_back(700);
        else
            values.push_back(kMembers[i].isBoolean ? int32_t(i % 2 == 0) : int32_t(100 + 3 * i));
    }
    return values;
}

// Needs one value for each member, as the list is indexed without a check.
std::vector<uint8_t> File(const std::vector<int32_t>& values)
{
    std::vector<std::string> names;
    for (const Member& member : kMembers)
        names.push_back(member.name);
    PublishedRecordBytes b;
    b.HeaderAndLibrary(kLibrary).RecordClass("GameSaveData", names);
    for (size_t i = 0; i < std::size(kMembers); ++i)
        b.U8({0});  // Primitive
    for (const Member& member : kMembers)
        b.U8({member.isBoolean ? 1 : 8});  // Boolean, Int32
    b.I32(2);
    // A boolean takes one byte and a whole number four, so a wrong type in the table would shift
    // all that follows.
    for (size_t i = 0; i < std::size(kMembers); ++i)
    {
        if (kMembers[i].isBoolean)
            b.U8({values[i]});
        else
            b.I32(values[i]);
    }
    return b.End().data;
}
}
