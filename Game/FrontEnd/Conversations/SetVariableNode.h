#pragma once

// Changes one variable (assign, add, subtract, multiply, divide or toggle, by the variable's
// type), then finishes through output 0. An operand that does not parse counts as false or 0
// and is logged.

#include "Game/FrontEnd/Conversations/ConversationNode.h"

namespace Game
{
struct SetVariableNode : ConversationNode
{
    int32_t scope;
    int32_t valueType;
    int32_t variableIndex;
    int32_t operation;
    System::String* operandText;
    bool operandBool;
    float operandFloat;
    System::String* textValue;

    XELCOR_MANAGED_CLASS();

    void _ctor(OutputList* outputList, int32_t variableScope, int32_t type, int32_t index, int32_t setOperation,
               System::String* operand);
    void OnStart();
    System::String* ToString();

private:
    void ChangeFlag();
    void ChangeNumber();
    void ChangeText();
};
}
