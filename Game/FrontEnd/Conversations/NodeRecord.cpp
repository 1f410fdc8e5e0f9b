/*
 * Builds authored node records with the defaults and the number of outputs their type needs.
 * NewNodeOfType picks the factory for a type number. The factories share NewTyped, with NewSpoken
 * on top of it for lines and choices, while an end node is built directly and gets no outputs.
 * AddOption and RemoveLastOption change outputs and options together, so that answer i belongs to
 * output i. Ids are stored as given, without a check for duplicates.
 */
#include "Game/FrontEnd/Conversations/NodeRecord.h"

#include "Game/FrontEnd/Conversations/ConversationEnums.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

// The static factories are not listed here; besides the constructor, only the four methods that
// edit the lists are registered.
XELCOR_DEFINE_CLASS(Game::NodeRecord, GameScripts::kGameAssemblyName, "", "NodeRecord", System::Object)
{
    using Game::NodeRecord;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&NodeRecord::id>("id");
    c.Field<&NodeRecord::type>("type");
    c.Field<&NodeRecord::spare>("spare");
    c.Field<&NodeRecord::extra1>("extra1");
    c.Field<&NodeRecord::position>("position");
    c.Field<&NodeRecord::outputs>("outputs");
    c.Field<&NodeRecord::spareFlag>("spareFlag");
    c.Field<&NodeRecord::extra4>("extra4");
    c.Field<&NodeRecord::text>("text");
    c.Field<&NodeRecord::extra2>("extra2");
    c.Field<&NodeRecord::extra3>("extra3");
    c.Field<&NodeRecord::extra5>("extra5");
    c.Field<&NodeRecord::extraNumber>("extraNumber");
    c.Field<&NodeRecord::extraRect>("extraRect");
    c.Field<&NodeRecord::closeAfter>("closeAfter");
    c.Field<&NodeRecord::options>("options");
    c.Field<&NodeRecord::waitMode>("waitMode");
    c.Field<&NodeRecord::waitDuration>("waitDuration");
    c.Field<&NodeRecord::scope>("scope");
    c.Field<&NodeRecord::valueType>("valueType");
    c.Field<&NodeRecord::variableIndex>("variableIndex");
    c.Field<&NodeRecord::spareValue>("spareValue");
    c.Field<&NodeRecord::operation>("operation");
    c.Field<&NodeRecord::setValue>("setValue");
    c.Field<&NodeRecord::comparison>("comparison");
    c.Field<&NodeRecord::compareValue>("compareValue");
    c.Field<&NodeRecord::eventName>("eventName");
    c.Constructor<&NodeRecord::_ctor>();
    c.Method<&NodeRecord::AddOutput>("AddOutput");
    c.Method<&NodeRecord::RemoveLastOutput>("RemoveLastOutput");
    c.Method<&NodeRecord::AddOption>("AddOption");
    c.Method<&NodeRecord::RemoveLastOption>("RemoveLastOption");
}

namespace Game
{
namespace
{
System::String* EmptyText()
{
    return System::String::FromUtf8("");
}

// The outputs are made by AddOutput, so they start unconnected: an outputCount of 2 gives {-1,
// -1}. This relies on the constructor having created the list.
NodeRecord* NewTyped(NodeType type, int32_t nodeId, int32_t outputCount)
{
    auto* node = xelcor::New<NodeRecord>();
    node->id = nodeId;
    node->type = int32_t(type);
    node->position = OrvexEngine::Vector2{0.0f, 0.0f};
    node->spareFlag = false;
    node->extra4 = EmptyText();
    for (int32_t i = 0; i < outputCount; ++i)
        node->AddOutput();
    return node;
}

// Adds the defaults that lines and choices share. The text field needs no line here, as the
// constructor has already made it empty.
NodeRecord* NewSpoken(NodeType type, int32_t nodeId, int32_t outputCount)
{
    NodeRecord* node = NewTyped(type, nodeId, outputCount);
    node->extra2 = EmptyText();
    node->extra3 = EmptyText();
    node->extra5 = EmptyText();
    node->extraNumber = 0.0f;
    node->extraRect._ctor(0.0f, 0.0f, 0.0f, 0.0f);
    node->closeAfter = false;
    return node;
}

template <typename T>
void RemoveLastOf(System::Collections::Generic::List<T>* list)
{
    // Without this check an empty list would pass index -1 to RemoveAt.
    if (xelcor::NullCheck(list)->get_Count() == 0)
        xelcor::RaiseIndexOutOfRange();
    list->RemoveAt(list->get_Count() - 1);
}
}

// Creates both lists, which AddOutput and AddOption then use without a null check. Most fields
// that belong to single node types are left to the factories.
void NodeRecord::_ctor()
{
    type = int32_t(NodeType::None);
    position = OrvexEngine::Vector2{0.0f, 0.0f};
    text = EmptyText();
    outputs = OutputList::New();
    options = TextList::New();
    waitMode = 0;
}

NodeRecord* NodeRecord::NewNodeOfType(int32_t nodeType, int32_t nodeId)
{
    switch (NodeType(nodeType))
    {
        case NodeType::Line:
            return NewLine(nodeId);
        case NodeType::Choice:
            return NewChoice(nodeId);
        case NodeType::Wait:
            return NewWait(nodeId);
        case NodeType::SetVariable:
            return NewSetVariable(nodeId);
        case NodeType::Condition:
            return NewCondition(nodeId);
        case NodeType::Event:
            return NewEvent(nodeId);
        case NodeType::End:
            return NewEnd(nodeId);
        default:
            // NodeType::None has no case and ends here too, so callers have to expect null.
            return nullptr;
    }
}

NodeRecord* NodeRecord::NewLine(int32_t nodeId)
{
    return NewSpoken(NodeType::Line, nodeId, 1);
}

NodeRecord* NodeRecord::NewChoice(int32_t nodeId)
{
    // Starts with no outputs because AddOption brings its own: two calls give two outputs and two
    // empty answers. A count of 1 here would leave three outputs for two answers.
    NodeRecord* node = NewSpoken(NodeType::Choice, nodeId, 0);
    node->AddOption();
    node->AddOption();
    return node;
}

NodeRecord* NodeRecord::NewWait(int32_t nodeId)
{
    return NewTyped(NodeType::Wait, nodeId, 1);
}

NodeRecord* NodeRecord::NewSetVariable(int32_t nodeId)
{
    NodeRecord* node = NewTyped(NodeType::SetVariable, nodeId, 1);
    // A new node assigns to local flag 0, with an empty operand text until one is entered.
    node->scope = int32_t(VariableScope::Local);
    node->valueType = int32_t(VariableType::Bool);
    node->operation = int32_t(SetOperation::Assign);
    node->spareValue = 0;
    node->variableIndex = 0;
    node->setValue = EmptyText();
    return node;
}

NodeRecord* NodeRecord::NewCondition(int32_t nodeId)
{
    // Output 0 is for a comparison that holds, output 1 for one that does not.
    return NewTyped(NodeType::Condition, nodeId, 2);
}

NodeRecord* NodeRecord::NewEvent(int32_t nodeId)
{
    NodeRecord* node = NewTyped(NodeType::Event, nodeId, 1);
    node->eventName = EmptyText();
    return node;
}

NodeRecord* NodeRecord::NewEnd(int32_t nodeId)
{
    // Bypasses NewTyped, so spareFlag and extra4 are not assigned here. The output list exists but
    // stays empty.
    auto* node = xelcor::New<NodeRecord>();
    node->id = nodeId;
    node->type = int32_t(NodeType::End);
    node->position = OrvexEngine::Vector2{0.0f, 0.0f};
    return node;
}

void NodeRecord::AddOutput()
{
    outputs->Add(-1);
}

void NodeRecord::RemoveLastOutput()
{
    RemoveLastOf(outputs);
}

void NodeRecord::AddOption()
{
    AddOutput();
    options->Add(EmptyText());
}

void NodeRecord::RemoveLastOption()
{
    // A choice with three answers goes from 3 outputs and 3 options to 2 and 2. An empty output
    // list raises before the options are touched.
    RemoveLastOutput();
    RemoveLastOf(options);
}
}
