/*
 * Converts the authored conversations into a new set of runtime objects and carries out the
 * editing operations on the conversation list. ToRuntime builds the globals first, then each
 * conversation with its nodes and local variables, then the named values, and leaves the authored
 * records unchanged. Flags and numbers are stored as text and parsed on the way. Nodes and
 * variables are referred to by list position, so the builders add one runtime entry for each
 * authored one, even where a value or a type is not understood.
 */
#include "Game/FrontEnd/Conversations/ConversationProject.h"

#include "Game/FrontEnd/Conversations/ChoiceNode.h"
#include "Game/FrontEnd/Conversations/ConditionNode.h"
#include "Game/FrontEnd/Conversations/ConversationDatabase.h"
#include "Game/FrontEnd/Conversations/ConversationEnums.h"
#include "Game/FrontEnd/Conversations/ConversationTexts.h"
#include "Game/FrontEnd/Conversations/EndNode.h"
#include "Game/FrontEnd/Conversations/EventNode.h"
#include "Game/FrontEnd/Conversations/SetVariableNode.h"
#include "Game/FrontEnd/Conversations/UnknownNode.h"
#include "Game/FrontEnd/Conversations/WaitNode.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ConversationProject, GameScripts::kGameAssemblyName, "", "ConversationProject", System::Object)
{
    using Game::ConversationProject;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&ConversationProject::selectedConversation>("selectedConversation");
    c.Field<&ConversationProject::flag>("flag");
    c.Field<&ConversationProject::conversations>("conversations");
    c.Field<&ConversationProject::globalDefinitions>("globalDefinitions");
    c.Field<&ConversationProject::namedValues>("namedValues");
    c.Field<&ConversationProject::offset>("offset");
    c.Constructor<&ConversationProject::_ctor>();
    c.Method<&ConversationProject::ToRuntime>("ToRuntime");
    c.Method<&ConversationProject::SetSelected>("SetSelected");
    c.Property<&ConversationProject::get_SelectedConversation>("SelectedConversation");
    c.Method<&ConversationProject::ConversationCount>("ConversationCount");
    c.Method<&ConversationProject::AddConversations>("AddConversations");
    c.Method<&ConversationProject::RemoveConversations>("RemoveConversations");
    // NamedValueLabels has two overloads, and the cast picks the one meant; its bare address would
    // be ambiguous as a template argument. Both are registered under one name and differ in their
    // parameters.
    c.Method<static_cast<System::SZArray<System::String*>* (ConversationProject::*)(bool)>(&ConversationProject::NamedValueLabels)>(
        "NamedValueLabels");
    c.Method<static_cast<System::SZArray<System::String*>* (ConversationProject::*)()>(&ConversationProject::NamedValueLabels)>(
        "NamedValueLabels");
}

namespace Game
{
namespace
{
using DefinitionList = System::Collections::Generic::List<VariableDefinition*>;
using FlagList = GlobalVariables::FlagList;
using NumberList = GlobalVariables::NumberList;
using TextList = GlobalVariables::TextList;

constexpr char kLabelSeparator[] = ": ";

// Checks both levels, the list object and the list inside it, so the loops below can use the
// result directly.
DefinitionList* DefinitionsOf(VariableDefinitionList* list)
{
    return xelcor::NullCheck(xelcor::NullCheck(list)->definitions);
}

// failed(i) reports the definition at i whose text does not parse.
template <typename Failed>
FlagList* FlagsFrom(VariableDefinitionList* list, Failed failed)
{
    FlagList* flags = FlagList::New();
    DefinitionList* definitions = DefinitionsOf(list);
    for (int32_t i = 0; i < definitions->get_Count(); ++i)
    {
        // Fresh for each definition, so a text that does not parse cannot take over the value of
        // the one before it.
        bool value = false;
        if (!ConversationTexts::ParseFlag(xelcor::NullCheck(definitions->get_Item(i))->value, value))
            failed(i);
        // Added even after a failure, because a variable is found by its index. The texts True, x,
        // False give true, false, false and one call failed(1); leaving out the second would move
        // the third to index 1.
        flags->Add(value);
    }
    return flags;
}

// Works like FlagsFrom with 0 as the fallback: the texts 2 and abc give 2 and 0, with one call
// failed(1).
template <typename Failed>
NumberList* NumbersFrom(VariableDefinitionList* list, Failed failed)
{
    NumberList* numbers = NumberList::New();
    DefinitionList* definitions = DefinitionsOf(list);
    for (int32_t i = 0; i < definitions->get_Count(); ++i)
    {
        float value = 0.0f;
        if (!ConversationTexts::ParseNumber(xelcor::NullCheck(definitions->get_Item(i))->value, value))
            failed(i);
        numbers->Add(value);
    }
    return numbers;
}

// Texts need no parsing, so there is no failure to report; the runtime list takes the authored
// string objects as they are.
TextList* TextsFrom(VariableDefinitionList* list)
{
    TextList* texts = TextList::New();
    DefinitionList* definitions = DefinitionsOf(list);
    for (int32_t i = 0; i < definitions->get_Count(); ++i)
        texts->Add(xelcor::NullCheck(definitions->get_Item(i))->value);
    return texts;
}

// A global that does not parse is reported as a warning, while LocalsFrom reports a local one
// through the plain log.
GlobalVariables* GlobalsFrom(GlobalVariableDefinitions* definitions)
{
    xelcor::NullCheck(definitions);
    FlagList* flags = FlagsFrom(definitions->flagDefinitions, [](int32_t i) {
        ConversationTexts::LogWarning("ConversationProject: global flag " + std::to_string(i) +
                                      " reads neither True nor False; it loads false.");
    });
    NumberList* numbers = NumbersFrom(definitions->numberDefinitions, [](int32_t i) {
        ConversationTexts::LogWarning("ConversationProject: global number " + std::to_string(i) +
                                      " is no number; it loads 0.");
    });
    return xelcor::New<GlobalVariables>(flags, numbers, TextsFrom(definitions->textDefinitions));
}

// conversationIndex is the position in the project's list, not the record's id, and serves only
// the log texts.
LocalVariables* LocalsFrom(ConversationRecord* record, int32_t conversationIndex)
{
    const std::string conversation = std::to_string(conversationIndex);
    // The lambda captures by reference, which holds because FlagsFrom calls it only before
    // returning and does not keep it.
    FlagList* flags = FlagsFrom(record->flagDefinitions, [&](int32_t i) {
        ConversationTexts::Log("ConversationProject: conversation " + conversation + ", local flag " + std::to_string(i) +
                               " reads neither True nor False; it loads false.");
    });
    NumberList* numbers = NumbersFrom(record->numberDefinitions, [&](int32_t i) {
        ConversationTexts::Log("ConversationProject: conversation " + conversation + ", local number " + std::to_string(i) +
                               " is no number; it loads 0.");
    });
    return xelcor::New<LocalVariables>(flags, numbers, TextsFrom(record->textDefinitions));
}

// The ids are stored signed but become unsigned in the line, so an id of -1 would turn into
// 4294967295. Null options give a line for which HasOptions is false.
ConversationLine LineOf(ConversationRecord* conversation, NodeRecord* node, NodeRecord::TextList* options)
{
    ConversationLine line{};
    line._ctor(uint32_t(conversation->id), uint32_t(node->id), node->text, node->extra1, node->closeAfter, node->extra2,
               node->extra3, node->extra4, node->extra5, node->extraNumber, node->extraRect.m_XMin, node->extraRect.m_YMin,
               node->extraRect.m_Width, node->extraRect.m_Height, options);
    return line;
}

// The stored type number alone decides which class is made and which fields of the record are
// used; the others are ignored. The order of arguments differs between the classes: outputs come
// first for most, but after the mode for a wait and last for an event.
ConversationNode* RuntimeNodeOf(ConversationRecord* conversation, NodeRecord* node)
{
    switch (NodeType(node->type))
    {
        case NodeType::Line:
            return xelcor::New<LineNode>(node->outputs, LineOf(conversation, node, nullptr));
        // A choice must have an option list, unlike a line. The same list goes in twice: the line
        // turns it into an array for the listeners, and the node receives the list itself.
        case NodeType::Choice:
            return xelcor::New<ChoiceNode>(node->outputs, LineOf(conversation, node, xelcor::NullCheck(node->options)),
                                           node->options);
        case NodeType::Wait:
            return xelcor::New<WaitNode>(node->waitMode, node->outputs, node->waitDuration);
        case NodeType::SetVariable:
            return xelcor::New<SetVariableNode>(node->outputs, node->scope, node->valueType, node->variableIndex,
                                                node->operation, node->setValue);
        case NodeType::Condition:
            return xelcor::New<ConditionNode>(node->outputs, node->scope, node->valueType, node->variableIndex,
                                              node->comparison, node->compareValue);
        case NodeType::Event:
            return xelcor::New<EventNode>(node->eventName, node->extra4, node->outputs);
        // The outputs are not passed on, since the runner ends the conversation on reaching this
        // node and does not enter it.
        case NodeType::End:
            return xelcor::New<EndNode>();
        // A placeholder instead of nothing: outputs name nodes by position, so leaving one out
        // would make every reference to a later node point one too far.
        default:
            return xelcor::New<UnknownNode>();
    }
}

Conversation* ConversationFrom(ConversationRecord* record, int32_t index)
{
    xelcor::NullCheck(record);
    auto* nodes = Conversation::NodeList::New();
    // Keeps the authored order, because startNode and the outputs are positions in this list. A
    // null entry goes to NullCheck and is not skipped, which would shift the nodes after it.
    for (NodeRecord* node : *xelcor::NullCheck(record->nodes))
        nodes->Add(RuntimeNodeOf(record, xelcor::NullCheck(node)));
    return xelcor::New<Conversation>(record->name, record->startNode, LocalsFrom(record, index), nodes);
}
}

void ConversationProject::_ctor()
{
    flag = true;
    conversations = ConversationRecordList::New();
    globalDefinitions = xelcor::New<GlobalVariableDefinitions>();
    namedValues = xelcor::New<NamedValueList>();
    offset = OrvexEngine::Vector2{0.0f, 0.0f};
    // A negative index takes the first branch of SetSelected, so a new project has 0 as its
    // selection.
    SetSelected(-1);
}

ConversationDatabase* ConversationProject::ToRuntime()
{
    GlobalVariables* globals = GlobalsFrom(globalDefinitions);
    auto* runtimeConversations = ConversationDatabase::ConversationList::New();
    for (int32_t i = 0; i < xelcor::NullCheck(conversations)->get_Count(); ++i)
        runtimeConversations->Add(ConversationFrom(conversations->get_Item(i), i));
    auto* values = ConversationDatabase::NamedValueList::New();
    // Only name and value reach the runtime; the id of the authored entry stays behind.
    for (NamedValueRecord* entry : *xelcor::NullCheck(xelcor::NullCheck(namedValues)->entries))
        values->Add(xelcor::New<NamedValue>(xelcor::NullCheck(entry)->name, entry->value));
    return xelcor::New<ConversationDatabase>(globals, runtimeConversations, values);
}

// With three conversations, -2 selects 0, 7 selects 2 and 1 stays 1.
void ConversationProject::SetSelected(int32_t i)
{
    if (i < 0)
        selectedConversation = 0;
    else if (i > ConversationCount() - 1)
        selectedConversation = ConversationCount() - 1;
    else
        selectedConversation = i;
}

void ConversationProject::AddConversations(int32_t n)
{
    for (int32_t k = 0; k < n; ++k)
    {
        // Read before the record is added, so it is the position the new record will get and
        // serves as its id. With two conversations and n = 2, the new ids are 2 and 3, and 3 ends
        // up selected.
        const int32_t count = ConversationCount();
        auto* record = xelcor::New<ConversationRecord>();
        conversations->Add(record);
        record->id = count;
        // Has to follow the Add: before it, count would lie past the last index and SetSelected
        // would pull it back by one.
        SetSelected(count);
    }
}

void ConversationProject::RemoveConversations(int32_t n)
{
    // Only a list that is empty from the start is passed over quietly. With two conversations and
    // n = 3, both are removed and the third pass raises the exception.
    if (ConversationCount() == 0)
        return;
    for (int32_t k = 0; k < n; ++k)
    {
        if (ConversationCount() == 0)
            xelcor::RaiseIndexOutOfRange();
        // Taking from the end leaves the positions of the remaining conversations as they were, so
        // their ids need no renumbering.
        conversations->RemoveAt(ConversationCount() - 1);
    }
    // Keeps the selection where it still exists and otherwise moves it to the last one: with five
    // conversations and 4 selected, removing two selects 2.
    SetSelected(selectedConversation);
}

System::SZArray<System::String*>* ConversationProject::NamedValueLabels(bool withIds)
{
    auto* entries = xelcor::NullCheck(namedValues)->entries;
    auto* labels = System::SZArray<System::String*>::New(entries->get_Count());
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        NamedValueRecord* entry = entries->get_Item(i);
        System::String* label = entry->name;
        // An entry with id 7 and name Door reads "7: Door". Without ids the label is the entry's
        // own string object, not a copy.
        if (withIds)
            label = System::String::FromUtf8(std::to_string(entry->id) + kLabelSeparator + ConversationTexts::Utf8(entry->name));
        // Label i belongs to entry i, so the index of a picked label leads back to its entry.
        labels->Data()[i] = label;
    }
    return labels;
}
}
