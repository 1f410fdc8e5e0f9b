/*
 * Changes one variable as soon as the node starts, then leaves through output 0 without waiting
 * for the player. The variable's type picks one of three change methods. Each of them finds the
 * list for the scope, reads the old value if the operation needs it and writes the result back at
 * variableIndex. The operand is kept as text; for flags and numbers it is parsed at every start,
 * not in the constructor.
 */
#include "Game/FrontEnd/Conversations/SetVariableNode.h"

#include "Game/FrontEnd/Conversations/ConversationEnums.h"
#include "Game/FrontEnd/Conversations/ConversationTexts.h"
#include "Game/FrontEnd/Conversations/ConversationVariables.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::SetVariableNode, GameScripts::kGameAssemblyName, "", "SetVariableNode", Game::ConversationNode)
{
    using Game::SetVariableNode;
    c.Flags(kTypeAttributePublic);
    c.Field<&SetVariableNode::scope>("scope");
    c.Field<&SetVariableNode::valueType>("valueType");
    c.Field<&SetVariableNode::variableIndex>("variableIndex");
    c.Field<&SetVariableNode::operation>("operation");
    c.Field<&SetVariableNode::operandText>("operandText");
    c.Field<&SetVariableNode::operandBool>("operandBool");
    c.Field<&SetVariableNode::operandFloat>("operandFloat");
    c.Field<&SetVariableNode::textValue>("textValue");
    c.Constructor<&SetVariableNode::_ctor>();
    c.Virtual<&SetVariableNode::OnStart>("OnStart");
    c.Virtual<&SetVariableNode::ToString>("ToString");
}

namespace Game
{
namespace
{
// Only logs: it neither stops the node nor changes a variable.
void WarnUnparsedOperand(System::String* operand)
{
    ConversationTexts::LogWarning("SetVariableNode: the operand '" + ConversationTexts::Utf8(operand) +
                                  "' is no value of the variable's type; the variable takes none.");
}
}

void SetVariableNode::_ctor(OutputList* outputList, int32_t variableScope, int32_t type, int32_t index,
                            int32_t setOperation, System::String* operand)
{
    ConversationNode::_ctor(outputList);
    scope = variableScope;
    valueType = type;
    variableIndex = index;
    operation = setOperation;
    operandText = operand;
}

void SetVariableNode::OnStart()
{
    switch (VariableType(valueType))
    {
        case VariableType::Bool:
            ChangeFlag();
            break;
        case VariableType::Float:
            ChangeNumber();
            break;
        case VariableType::String:
            ChangeText();
            break;
        default:
            // An unknown type changes nothing, yet the node still takes output 0 and finishes
            // below, so the conversation does not stop here.
            WarnUnparsedOperand(operandText);
            break;
    }
    // The output is chosen first and the node marked finished after it, the order LineNode::Choose
    // keeps as well.
    ChooseVirtual(0);
    SetState(kFinished);
}

void SetVariableNode::ChangeFlag()
{
    const bool parsed = ConversationTexts::ParseFlag(operandText, operandBool);
    auto* flags = ConversationVariables::FlagsOf(scope, variables);
    // Toggle needs no operand, so it returns before the warning and an empty operand text goes
    // unreported.
    if (operation == int32_t(SetOperation::Toggle))
    {
        ConversationVariables::Set(flags, variableIndex, !ConversationVariables::Get(flags, variableIndex));
        return;
    }
    // An operation other than Toggle and Assign, such as Add, leaves the flag as it was.
    if (operation == int32_t(SetOperation::Assign))
        ConversationVariables::Set(flags, variableIndex, operandBool);
    if (!parsed)
        WarnUnparsedOperand(operandText);
}

void SetVariableNode::ChangeNumber()
{
    const bool parsed = ConversationTexts::ParseNumber(operandText, operandFloat);
    auto* numbers = ConversationVariables::NumbersOf(scope, variables);
    // The stored number is the left side: with 6 stored and the operand "2", Add gives 8, Subtract
    // 4, Multiply 12 and Divide 3.
    switch (SetOperation(operation))
    {
        case SetOperation::Assign:
            ConversationVariables::Set(numbers, variableIndex, operandFloat);
            break;
        case SetOperation::Add:
            ConversationVariables::Set(numbers, variableIndex, ConversationVariables::Get(numbers, variableIndex) + operandFloat);
            break;
        case SetOperation::Subtract:
            ConversationVariables::Set(numbers, variableIndex, ConversationVariables::Get(numbers, variableIndex) - operandFloat);
            break;
        case SetOperation::Multiply:
            ConversationVariables::Set(numbers, variableIndex, ConversationVariables::Get(numbers, variableIndex) * operandFloat);
            break;
        case SetOperation::Divide:
            ConversationVariables::Set(numbers, variableIndex, ConversationVariables::Get(numbers, variableIndex) / operandFloat);
            break;
        // Toggle does not apply to numbers and ends here with the value unchanged.
        default:
            break;
    }
    if (!parsed)
        WarnUnparsedOperand(operandText);
}

void SetVariableNode::ChangeText()
{
    // A text operand is used as it is, so there is nothing to parse and no warning to give.
    textValue = operandText;
    auto* texts = ConversationVariables::TextsOf(scope, variables);
    // Assign replaces the text and Add appends to it: "ab" with the operand "c" becomes "abc".
    // Other operations leave the text alone.
    if (operation == int32_t(SetOperation::Assign))
        ConversationVariables::Set(texts, variableIndex, textValue);
    else if (operation == int32_t(SetOperation::Add))
        ConversationVariables::Set(texts, variableIndex,
                                   System::String::Concat(ConversationVariables::Get(texts, variableIndex), textValue));
}

System::String* SetVariableNode::ToString()
{
    // Starting from a std::string makes each + that follows a string concatenation, even where a
    // name function returns a plain character pointer.
    return System::String::FromUtf8(std::string("Set variable: ") + NameOfScope(scope) + " " + NameOfVariableType(valueType) +
                                    " " + std::to_string(variableIndex) + " " + NameOfOperation(operation) + " '" +
                                    ConversationTexts::Utf8(operandText) + "', output: " + std::to_string(OutputOrUnset(0)));
}
}
