/*
 * Branches a conversation on the value of one variable. When the node starts, it turns the operand
 * text and the variable into typed fields, compares them, chooses an output and finishes within
 * the same call. The order matters, because the comparison reads only the fields that the reading
 * step has filled. A type or comparison outside its enumeration makes the condition false and so
 * leads to output 1.
 */
#include "Game/FrontEnd/Conversations/ConditionNode.h"

#include "Game/FrontEnd/Conversations/ConversationEnums.h"
#include "Game/FrontEnd/Conversations/ConversationTexts.h"
#include "Game/FrontEnd/Conversations/ConversationVariables.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ConditionNode, GameScripts::kGameAssemblyName, "", "ConditionNode", Game::ConversationNode)
{
    using Game::ConditionNode;
    c.Flags(kTypeAttributePublic);
    c.Field<&ConditionNode::scope>("scope");
    c.Field<&ConditionNode::valueType>("valueType");
    c.Field<&ConditionNode::variableIndex>("variableIndex");
    c.Field<&ConditionNode::comparison>("comparison");
    c.Field<&ConditionNode::operandText>("operandText");
    c.Field<&ConditionNode::operandBool>("operandBool");
    c.Field<&ConditionNode::currentBool>("currentBool");
    c.Field<&ConditionNode::operandFloat>("operandFloat");
    c.Field<&ConditionNode::currentFloat>("currentFloat");
    c.Field<&ConditionNode::operandString>("operandString");
    c.Field<&ConditionNode::currentString>("currentString");
    c.Constructor<&ConditionNode::_ctor>();
    c.Virtual<&ConditionNode::OnStart>("OnStart");
    c.Virtual<&ConditionNode::ToString>("ToString");
}

namespace Game
{
void ConditionNode::_ctor(OutputList* outputList, int32_t variableScope, int32_t type, int32_t index,
                          int32_t howToCompare, System::String* operand)
{
    ConversationNode::_ctor(outputList);
    scope = variableScope;
    valueType = type;
    variableIndex = index;
    comparison = howToCompare;
    // The operand stays text here and is parsed on each start, so a bad operand is reported when
    // the node runs, not when it is built.
    operandText = operand;
}

void ConditionNode::OnStart()
{
    // The variable is read at the start of the node, so a value set earlier in the conversation is
    // the one compared.
    ReadValues();
    // The output is chosen before the state changes, so the choice is already in place once the
    // node counts as finished.
    ChooseVirtual(Holds() ? 0 : 1);
    SetState(kFinished);
}

void ConditionNode::ReadValues()
{
    switch (VariableType(valueType))
    {
        case VariableType::Bool:
            if (!ConversationTexts::ParseFlag(operandText, operandBool))
                ConversationTexts::LogError("ConditionNode: the flag operand does not parse: " + ConversationTexts::Utf8(operandText));
            // The index alone does not identify a variable: the scope and the value type together
            // select the list that it points into.
            currentBool = ConversationVariables::Get(ConversationVariables::FlagsOf(scope, variables), variableIndex);
            break;
        case VariableType::Float:
            if (!ConversationTexts::ParseNumber(operandText, operandFloat))
                ConversationTexts::LogError("ConditionNode: the number operand does not parse: " +
                                            ConversationTexts::Utf8(operandText));
            currentFloat = ConversationVariables::Get(ConversationVariables::NumbersOf(scope, variables), variableIndex);
            break;
        case VariableType::String:
            // Text needs no parsing, so this case has no error to log.
            operandString = operandText;
            currentString = ConversationVariables::Get(ConversationVariables::TextsOf(scope, variables), variableIndex);
            break;
        // An unknown type leaves the typed fields as they were; Holds returns false for it without
        // looking at them.
        default:
            break;
    }
}

// The variable stands on the left: a current value of 3 with Less and an operand of 5 holds and
// gives output 0, while GreaterOrEqual with the same numbers gives output 1.
bool ConditionNode::Holds()
{
    const Comparison how = Comparison(comparison);
    switch (VariableType(valueType))
    {
        case VariableType::Bool:
            if (how == Comparison::Equal)
                return currentBool == operandBool;
            // Flags have no order, so Greater, Less and their variants are false whatever the two
            // values are.
            return how == Comparison::NotEqual && currentBool != operandBool;
        case VariableType::Float:
            switch (how)
            {
                case Comparison::Equal:
                    // The match is exact, with no tolerance, so a number that results from
                    // fractional steps may miss an operand that looks the same when printed.
                    return currentFloat == operandFloat;
                case Comparison::NotEqual:
                    return currentFloat != operandFloat;
                case Comparison::Greater:
                    return currentFloat > operandFloat;
                case Comparison::Less:
                    return currentFloat < operandFloat;
                case Comparison::GreaterOrEqual:
                    return currentFloat >= operandFloat;
                case Comparison::LessOrEqual:
                    return currentFloat <= operandFloat;
            }
            // Reached by a comparison number outside the enumeration, since the inner switch has
            // no default.
            return false;
        case VariableType::String:
            // Equals is needed because == would compare the two pointers. As with flags, an
            // ordering comparison is false.
            if (how == Comparison::Equal)
                return System::String::Equals(currentString, operandString);
            return how == Comparison::NotEqual && !System::String::Equals(currentString, operandString);
    }
    return false;
}

System::String* ConditionNode::ToString()
{
    // Shows the operand as stored and not the parsed fields, so the description does not depend on
    // the node having started. The std::string around the first literal makes the following +
    // operators join text.
    return System::String::FromUtf8(std::string("Condition: ") + NameOfScope(scope) + " " + NameOfVariableType(valueType) +
                                    " " + std::to_string(variableIndex) + " " + NameOfComparison(comparison) + " '" +
                                    ConversationTexts::Utf8(operandText) + "', outputs: " + std::to_string(OutputOrUnset(0)) +
                                    ", " + std::to_string(OutputOrUnset(1)));
}
}
