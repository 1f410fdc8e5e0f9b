/*
 * Turns a parsed content description into the conversations, nodes, answers and variable
 * definitions of a project, and stops at the first fault. BuildConversationProject runs a reader
 * over the blocks in file order. Nodes are added as their lines are read, but their outputs wait
 * in a list that ReadConversation, Connect and ReadAnswer share, because a line may name a node
 * that comes later. The last choice node is shared in the same way, so answers depend on line
 * order. The small readers return false once Fail has kept a message, and that false travels up
 * through the callers.
 */
#include "Tools/DataBuilder/Content/ContentConversationFile.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Game/FrontEnd/Conversations/ConversationEnums.h"
#include "Game/FrontEnd/Conversations/ConversationProject.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
using Game::NodeRecord;
using Game::NodeType;

// An output waiting for the node count: the record's output slot and the node it names.
struct PendingOutput
{
    NodeRecord* node;
    int32_t output;
    int32_t target;
    // Kept because the target is checked after the whole block is read, when the property itself
    // is no longer at hand for the message.
    int line;
};

// Reads one description into one project. It holds references to both, so they must outlive it;
// the state for a single conversation is reset in ReadConversation.
class ConversationFileReader
{
public:
    ConversationFileReader(const ContentDescription& description, Game::ConversationProject& project)
        : m_Description(description), m_Project(project)
    {
    }

    // Blocks are applied to the project as they are met, so on false the project still holds what
    // was added before the fault.
    bool Read()
    {
        for (const ContentBlock& block : m_Description.blocks)
        {
            if (block.kind == "globals" && !ReadGlobals(block))
                return false;
            if (block.kind == "value" && !ReadNamedValue(block))
                return false;
            if (block.kind == "conversation" && !ReadConversation(block))
                return false;
            // Reached for a known kind as well, after its reader succeeded, hence the test against
            // the three names again.
            if (block.kind != "globals" && block.kind != "value" && block.kind != "conversation")
                return Fail(block.line, "unknown block kind '" + block.kind + "'");
        }
        return true;
    }

    const std::string& Error() const { return m_Error; }

private:
    // Returns false in every case, so a reader can report and leave in one statement.
    bool Fail(int line, const std::string& cause)
    {
        // The first cause wins: a later call cannot overwrite the message nearest to the fault.
        if (m_Error.empty())
            m_Error = ContentMessage(m_Description.path, line, cause);
        return false;
    }

    static System::String* Text(const std::string& text) { return System::String::FromUtf8(text); }

    // A word with '=' anywhere counts as an option, so spoken text or a value cannot contain such
    // a word: WordsFrom drops it and Word refuses it.
    static bool IsOption(const std::string& value) { return value.find('=') != std::string::npos; }

    // The values from `first` on that are no options, joined by one blank.
    static std::string WordsFrom(const ContentProperty& property, size_t first)
    {
        std::string words;
        for (size_t i = first; i < property.values.size(); ++i)
        {
            if (IsOption(property.values[i]))
                continue;
            // Testing the result and not the index keeps a skipped option from leaving a blank:
            // "Hello next=1 there" gives "Hello there".
            if (!words.empty())
                words += ' ';
            words += property.values[i];
        }
        return words;
    }

    // Positions count all values, options included, so the positional words must stand before the
    // options. The message counts from 1 while index counts from 0.
    bool Word(const ContentProperty& property, size_t index, std::string& out)
    {
        if (index >= property.values.size() || IsOption(property.values[index]))
            return Fail(property.line, "'" + property.key + "' needs a value at position " + std::to_string(index + 1));
        out = property.values[index];
        return true;
    }

    // Accepts whole numbers from 0 to INT32_MAX and leaves out untouched otherwise. Callers rely
    // on the lower bound and test node targets against the count alone.
    bool Integer(const ContentProperty& property, const std::string& text, int32_t& out)
    {
        try
        {
            size_t used = 0;
            const long value = std::stol(text, &used);
            // Comparing used with the length refuses trailing characters: "12x" converts to 12
            // with used 2, but the text has 3 characters. Empty text or a number too large for
            // long throws and ends in the same message.
            if (used == text.size() && value >= 0 && value <= INT32_MAX)
            {
                out = int32_t(value);
                return true;
            }
        }
        catch (const std::exception&)
        {
        }
        return Fail(property.line, "'" + text + "' is no node or variable number");
    }

    // Stores the position of the matching name, so the order of names in a call is the number
    // written into the record. With {"seconds", "frames", "manual"}, "frames" stores 1; reordering
    // a list changes the built data.
    bool Choice(const ContentProperty& property, const std::string& text, std::initializer_list<const char*> names, int32_t& out)
    {
        int32_t index = 0;
        std::string known;
        for (const char* name : names)
        {
            if (text == name)
            {
                out = index;
                return true;
            }
            // Collects the names passed so far; when none matches, the message can list the full
            // choice.
            known += (known.empty() ? "" : ", ") + std::string(name);
            ++index;
        }
        return Fail(property.line, "'" + text + "' is none of " + known);
    }

    bool ReadGlobals(const ContentBlock& block)
    {
        Game::GlobalVariableDefinitions* globals = m_Project.globalDefinitions;
        for (const ContentProperty& property : block.properties)
        {
            // The key picks the list, and nullptr stands for an unknown key, so the test below
            // covers every other word.
            Game::VariableDefinitionList* list = property.key == "flag"     ? globals->flagDefinitions
                                                 : property.key == "number" ? globals->numberDefinitions
                                                 : property.key == "text"   ? globals->textDefinitions
                                                                            : nullptr;
            if (list == nullptr)
                return Fail(property.line, "globals are 'flag', 'number' or 'text', not '" + property.key + "'");
            if (!AddDefinition(*list, property))
                return false;
        }
        return true;
    }

    // Shared by globals and locals. The first value is the name and the remaining words form the
    // initial value, which is empty text when there are none.
    bool AddDefinition(Game::VariableDefinitionList& list, const ContentProperty& property)
    {
        std::string name;
        if (!Word(property, 0, name))
            return false;
        Game::VariableDefinition* definition = list.Add();
        definition->name = Text(name);
        definition->value = Text(WordsFrom(property, 1));
        return true;
    }

    // The block's name is the key of the entry. Only the first "text" property counts, and a block
    // without one gets an empty value, not an error.
    bool ReadNamedValue(const ContentBlock& block)
    {
        Game::NamedValueRecord* entry = m_Project.namedValues->Add();
        entry->name = Text(block.name);
        const ContentProperty* text = block.Find("text");
        entry->value = Text(text != nullptr ? WordsFrom(*text, 0) : "");
        return true;
    }

    // Adds the record first and fills it from the properties, then settles what needs the full
    // node list: the outputs, the start node and the presence of an end node.
    bool ReadConversation(const ContentBlock& block)
    {
        m_Project.AddConversations(1);
        Game::ConversationRecord* conversation = m_Project.conversations->get_Item(m_Project.ConversationCount() - 1);
        conversation->name = Text(block.name);
        // Both belong to the previous conversation: a leftover output would be checked against the
        // wrong node count, and a leftover choice would accept an answer before this block has a
        // choice.
        m_Pending.clear();
        m_LastChoice = nullptr;
        bool hasEnd = false;
        // Faults of the start node point at the "start" line if there is one, otherwise at the
        // block line.
        int startLine = block.line;
        for (const ContentProperty& property : block.properties)
        {
            if (property.key == "start")
            {
                std::string word;
                if (!Word(property, 0, word) || !Integer(property, word, conversation->startNode))
                    return false;
                startLine = property.line;
                continue;
            }
            if (property.key == "local")
            {
                if (!ReadLocal(*conversation, property))
                    return false;
                continue;
            }
            if (property.key == "answer")
            {
                if (!ReadAnswer(property))
                    return false;
                continue;
            }
            if (!ReadNode(*conversation, property))
                return false;
            hasEnd = hasEnd || property.key == "end";
        }
        const int32_t count = conversation->nodes->get_Count();
        // The count is final here, so forward and backward references are tested alike. With 4
        // nodes, targets 0 to 3 pass and 4 fails.
        for (const PendingOutput& pending : m_Pending)
        {
            if (pending.target >= count)
                return Fail(pending.line, "node " + std::to_string(pending.target) + " is not in conversation '" + block.name + "'");
            pending.node->outputs->set_Item(pending.output, pending.target);
        }
        // The lower bound matters when no "start" was read, since Integer refuses negative numbers
        // and the field then still has the value the new record came with.
        if (conversation->startNode < 0 || conversation->startNode >= count)
            return Fail(startLine, "conversation '" + block.name + "' needs a start node among its nodes");
        if (!hasEnd)
            return Fail(block.line, "conversation '" + block.name + "' has no end node");
        return true;
    }

    // Takes the type as the first word and hands the rest to AddDefinition. "local number coins 5"
    // defines "coins" with value "5" in the conversation's number list.
    bool ReadLocal(Game::ConversationRecord& conversation, const ContentProperty& property)
    {
        std::string type;
        if (!Word(property, 0, type))
            return false;
        Game::VariableDefinitionList* list = type == "flag"     ? conversation.flagDefinitions
                                             : type == "number" ? conversation.numberDefinitions
                                             : type == "text"   ? conversation.textDefinitions
                                                                : nullptr;
        if (list == nullptr)
            return Fail(property.line, "a local variable is a 'flag', 'number' or 'text', not '" + type + "'");
        // Works on a copy because the description is const; without the type word, the name moves
        // to position 0, where AddDefinition expects it.
        ContentProperty rest = property;
        rest.values.erase(rest.values.begin());
        return AddDefinition(*list, rest);
    }

    // Queues the output instead of setting it, as the target may not exist yet. The option is
    // required, so a node that calls this cannot be left without a destination.
    bool Connect(NodeRecord* node, int32_t output, const ContentProperty& property, const char* option)
    {
        std::string target;
        if (!OptionOf(property, option, target))
            return Fail(property.line, "'" + property.key + "' needs " + option + "=<node>");
        int32_t index = 0;
        if (!Integer(property, target, index))
            return false;
        m_Pending.push_back(PendingOutput{node, output, index, property.line});
        return true;
    }

    // Finds the type, checks the number, adds the node and then fills it by type. The line must
    // start with the node's number, directly after the keyword.
    bool ReadNode(Game::ConversationRecord& conversation, const ContentProperty& property)
    {
        static const std::pair<const char*, NodeType> kKinds[] = {
            {"line", NodeType::Line},           {"choice", NodeType::Choice}, {"wait", NodeType::Wait},
            {"set", NodeType::SetVariable}, {"if", NodeType::Condition},  {"event", NodeType::Event},
            {"end", NodeType::End},
        };
        const NodeType* type = nullptr;
        for (const auto& [name, kind] : kKinds)
            if (property.key == name)
                type = &kind;
        if (type == nullptr)
            return Fail(property.line, "unknown conversation line '" + property.key + "'");
        std::string number;
        int32_t index = 0;
        if (!Word(property, 0, number) || !Integer(property, number, index))
            return false;
        // Numbers run from 0 without gaps or repeats, which makes a node's number equal to its
        // index in the list. That is why a target can be stored as an index without a lookup
        // table.
        if (index != conversation.nodes->get_Count())
            return Fail(property.line, "node " + number + " is out of order; the next node is " +
                                           std::to_string(conversation.nodes->get_Count()));
        // The node's number serves as its y coordinate, so no two nodes of a conversation share a
        // position.
        conversation.AddNode(int32_t(*type), OrvexEngine::Vector2{0.0f, float(index)});
        NodeRecord* node = conversation.nodes->get_Item(index);
        switch (*type)
        {
            case NodeType::Line:
                return ReadSpoken(*node, property) && Connect(node, 0, property, "next");
            case NodeType::Choice:
                // Answers add the outputs, each with its text.
                node->RemoveLastOption();
                // Both removals come before any answer is read: ReadAnswer appends, so an option
                // left here would stand ahead of the first answer and shift its output number.
                node->RemoveLastOption();
                m_LastChoice = node;
                return ReadSpoken(*node, property);
            case NodeType::Wait:
                return ReadWait(*node, property) && Connect(node, 0, property, "next");
            case NodeType::SetVariable:
                return ReadVariableTarget(*node, property) && ReadOperation(*node, property) && Connect(node, 0, property, "next");
            case NodeType::Condition:
                // Output 0 is taken when the comparison holds and output 1 otherwise, as "then"
                // and "else" name them; both options are required.
                return ReadVariableTarget(*node, property) && ReadComparison(*node, property) &&
                       Connect(node, 0, property, "then") && Connect(node, 1, property, "else");
            case NodeType::Event:
            {
                std::string name;
                if (!Word(property, 1, name))
                    return false;
                node->eventName = Text(name);
                // Words after the event name are joined into one text; it is empty if the name
                // stands alone.
                node->extra4 = Text(WordsFrom(property, 2));
                return Connect(node, 0, property, "next");
            }
            // An end node has no fields to read and no output to connect.
            default:
                return true;
        }
    }

    bool ReadSpoken(NodeRecord& node, const ContentProperty& property)
    {
        std::string speaker;
        if (OptionOf(property, "speaker", speaker))
            node.extra1 = Text(speaker);
        std::string close;
        if (OptionOf(property, "close", close))
        {
            if (close != "yes" && close != "no")
                return Fail(property.line, "close is yes or no");
            node.closeAfter = close == "yes";
        }
        node.text = Text(WordsFrom(property, 1));
        return true;
    }

    // Appends one option to the latest choice. m_LastChoice stays set until the next choice or
    // conversation, so several answers in a row extend the same node.
    bool ReadAnswer(const ContentProperty& property)
    {
        if (m_LastChoice == nullptr)
            return Fail(property.line, "an answer follows a choice");
        std::string target;
        int32_t index = 0;
        if (!Word(property, 0, target) || !Integer(property, target, index))
            return false;
        m_LastChoice->AddOption();
        // The new option is the last one, and its index is also the output that leads to the
        // answer's target: the first answer gets output 0, the second output 1.
        const int32_t output = m_LastChoice->options->get_Count() - 1;
        m_LastChoice->options->set_Item(output, Text(WordsFrom(property, 1)));
        m_Pending.push_back(PendingOutput{m_LastChoice, output, index, property.line});
        return true;
    }

    // "wait 3 seconds 1.5 next=4" stores mode 0 and duration 1.5.
    bool ReadWait(NodeRecord& node, const ContentProperty& property)
    {
        std::string mode;
        std::string duration;
        if (!Word(property, 1, mode) || !Choice(property, mode, {"seconds", "frames", "manual"}, node.waitMode))
            return false;
        // A manual wait has no duration word, so reading stops before position 2. The comparison
        // with the enum holds only while the names passed to Choice keep the enum's order.
        if (node.waitMode == int32_t(Game::WaitMode::Manual))
            return true;
        if (!Word(property, 2, duration))
            return false;
        try
        {
            node.waitDuration = std::stof(duration);
        }
        catch (const std::exception&)
        {
            return Fail(property.line, "'" + duration + "' is no duration");
        }
        return true;
    }

    // Reads positions 1 to 3, common to "set" and "if"; && stops at the first fault. "set 4 local
    // number 2 add 5 next=5" gives scope 1, value type 1 and variable index 2.
    bool ReadVariableTarget(NodeRecord& node, const ContentProperty& property)
    {
        std::string scope;
        std::string type;
        std::string index;
        return Word(property, 1, scope) && Choice(property, scope, {"global", "local"}, node.scope) && Word(property, 2, type) &&
               Choice(property, type, {"flag", "number", "text"}, node.valueType) && Word(property, 3, index) &&
               Integer(property, index, node.variableIndex);
    }

    // Continues at position 4, after the variable target. In "set 4 local number 2 add 5 next=5"
    // the operation becomes 1 and the value "5"; the option is left out of the value.
    bool ReadOperation(NodeRecord& node, const ContentProperty& property)
    {
        std::string operation;
        if (!Word(property, 4, operation) ||
            !Choice(property, operation, {"assign", "add", "subtract", "multiply", "divide", "toggle"}, node.operation))
            return false;
        node.setValue = Text(WordsFrom(property, 5));
        return true;
    }

    // Same layout as ReadOperation, with a comparison in position 4 and the value to compare with
    // after it.
    bool ReadComparison(NodeRecord& node, const ContentProperty& property)
    {
        std::string comparison;
        if (!Word(property, 4, comparison) ||
            !Choice(property, comparison, {"equal", "notEqual", "greater", "less", "atLeast", "atMost"}, node.comparison))
            return false;
        node.compareValue = Text(WordsFrom(property, 5));
        return true;
    }

    const ContentDescription& m_Description;
    Game::ConversationProject& m_Project;
    // Outputs of the conversation being read, in line order; applied once its last property is
    // read.
    std::vector<PendingOutput> m_Pending;
    // Points into the current conversation's nodes and is not owned; null means that no choice has
    // come yet.
    NodeRecord* m_LastChoice = nullptr;
    std::string m_Error;
};
}  // namespace

// error is written only on failure, and a project that comes back with false is incomplete.
bool BuildConversationProject(const ContentDescription& description, Game::ConversationProject& project, std::string& error)
{
    ConversationFileReader reader(description, project);
    if (reader.Read())
        return true;
    error = reader.Error();
    return false;
}
