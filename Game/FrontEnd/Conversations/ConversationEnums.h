#pragma once

// The conversation system's enumerations. Records and nodes hold them as 32-bit integers, so a
// stored value outside an enumeration stays what it is; the names serve the diagnostic texts.

#include <cstdint>

#include "Platform/Xelcor/TypeTraits.h"

namespace Game
{
enum class NodeType : int32_t
{
    Line = 0,
    Choice = 1,
    Wait = 2,
    SetVariable = 3,
    Condition = 4,
    Event = 5,
    End = 6,
    // A fresh node record before a type is given.
    None = 7,
};

enum class VariableScope : int32_t
{
    Global = 0,
    Local = 1,
};

enum class VariableType : int32_t
{
    Bool = 0,
    Float = 1,
    String = 2,
};

enum class Comparison : int32_t
{
    Equal = 0,
    NotEqual = 1,
    Greater = 2,
    Less = 3,
    GreaterOrEqual = 4,
    LessOrEqual = 5,
};

enum class SetOperation : int32_t
{
    Assign = 0,
    Add = 1,
    Subtract = 2,
    Multiply = 3,
    Divide = 4,
    Toggle = 5,
};

enum class WaitMode : int32_t
{
    Seconds = 0,
    Frames = 1,
    Manual = 2,
};

}
XELCOR_MANAGED_ENUM(Game::NodeType);
XELCOR_MANAGED_ENUM(Game::VariableScope);
XELCOR_MANAGED_ENUM(Game::VariableType);
XELCOR_MANAGED_ENUM(Game::Comparison);
XELCOR_MANAGED_ENUM(Game::SetOperation);
XELCOR_MANAGED_ENUM(Game::WaitMode);

namespace Game
{
// The value's name, or "(unknown)" for a value outside the enumeration.
const char* NameOfScope(int32_t scope);
const char* NameOfVariableType(int32_t type);
const char* NameOfComparison(int32_t comparison);
const char* NameOfOperation(int32_t operation);
const char* NameOfWaitMode(int32_t mode);
}
