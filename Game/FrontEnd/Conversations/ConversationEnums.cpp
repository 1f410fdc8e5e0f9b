/*
 * Registers the conversation enumerations with the managed type system and turns stored integers
 * into names for diagnostic texts. The registrations and the name tables repeat the header's
 * values by hand, so adding or renumbering a value means changing each of them together.
 */
#include "Game/FrontEnd/Conversations/ConversationEnums.h"

#include <iterator>

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_ENUM(Game::NodeType, GameScripts::kGameAssemblyName, "", "NodeType")
{
    // These numbers must equal those of the C++ enumeration, because records and nodes carry the
    // plain integer.
    c.EnumValue("Line", 0).EnumValue("Choice", 1).EnumValue("Wait", 2).EnumValue("SetVariable", 3);
    c.EnumValue("Condition", 4).EnumValue("Event", 5).EnumValue("End", 6).EnumValue("None", 7);
}

XELCOR_DEFINE_ENUM(Game::VariableScope, GameScripts::kGameAssemblyName, "", "VariableScope")
{
    c.EnumValue("Global", 0).EnumValue("Local", 1);
}

XELCOR_DEFINE_ENUM(Game::VariableType, GameScripts::kGameAssemblyName, "", "VariableType")
{
    c.EnumValue("Bool", 0).EnumValue("Float", 1).EnumValue("String", 2);
}

XELCOR_DEFINE_ENUM(Game::Comparison, GameScripts::kGameAssemblyName, "", "Comparison")
{
    c.EnumValue("Equal", 0).EnumValue("NotEqual", 1).EnumValue("Greater", 2).EnumValue("Less", 3);
    c.EnumValue("GreaterOrEqual", 4).EnumValue("LessOrEqual", 5);
}

XELCOR_DEFINE_ENUM(Game::SetOperation, GameScripts::kGameAssemblyName, "", "SetOperation")
{
    c.EnumValue("Assign", 0).EnumValue("Add", 1).EnumValue("Subtract", 2).EnumValue("Multiply", 3);
    c.EnumValue("Divide", 4).EnumValue("Toggle", 5);
}

XELCOR_DEFINE_ENUM(Game::WaitMode, GameScripts::kGameAssemblyName, "", "WaitMode")
{
    c.EnumValue("Seconds", 0).EnumValue("Frames", 1).EnumValue("Manual", 2);
}

namespace Game
{
namespace
{
// Taking the array by reference lets N be deduced, so the range check follows the table's length
// when a name is added.
template <size_t N>
const char* NameIn(const char* const (&names)[N], int32_t value)
{
    // With three names, 2 gives the last one, while 3 and -1 both give "(unknown)" without
    // touching the array.
    return value >= 0 && size_t(value) < N ? names[value] : "(unknown)";
}
}

const char* NameOfScope(int32_t scope)
{
    static const char* const kNames[] = {"Global", "Local"};
    return NameIn(kNames, scope);
}

const char* NameOfVariableType(int32_t type)
{
    static const char* const kNames[] = {"Bool", "Float", "String"};
    return NameIn(kNames, type);
}

const char* NameOfComparison(int32_t comparison)
{
    // The position is the value: 4 picks "GreaterOrEqual", so the order has to follow Comparison.
    static const char* const kNames[] = {"Equal", "NotEqual", "Greater", "Less", "GreaterOrEqual", "LessOrEqual"};
    return NameIn(kNames, comparison);
}

const char* NameOfOperation(int32_t operation)
{
    // Toggle must stay at position 5, after the four arithmetic names, to match SetOperation.
    static const char* const kNames[] = {"Assign", "Add", "Subtract", "Multiply", "Divide", "Toggle"};
    return NameIn(kNames, operation);
}

const char* NameOfWaitMode(int32_t mode)
{
    static const char* const kNames[] = {"Seconds", "Frames", "Manual"};
    return NameIn(kNames, mode);
}
}
