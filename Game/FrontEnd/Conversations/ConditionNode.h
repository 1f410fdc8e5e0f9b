#pragma once

// Compares one variable with an operand (the variable on the left) and finishes through output
// 0 when the comparison holds, output 1 when not. An operand that does not parse is logged
// and counts as false or 0.

#include "Game/FrontEnd/Conversations/ConversationNode.h"

namespace Game
{
struct ConditionNode : ConversationNode
{
    int32_t scope;
    int32_t valueType;
    int32_t variableIndex;
    int32_t comparison;
    System::String* operandText;
    bool operandBool;
    bool currentBool;
    float operandFloat;
    float currentFloat;
    System::String* operandString;
    System::String* currentString;

    XELCOR_MANAGED_CLASS();

    void _ctor(OutputList* outputList, int32_t variableScope, int32_t type, int32_t index, int32_t howToCompare,
               System::String* operand);
    void OnStart();
    System::String* ToString();

private:
    void ReadValues();
    bool Holds();
};
}
