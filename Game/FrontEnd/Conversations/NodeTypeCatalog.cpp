/*
 * Builds a new dictionary from node type number to its presentation on each call, so a caller that
 * changes its catalog does not affect another's. The titles and descriptions come from a fixed
 * table and are turned into managed strings as the entries are made.
 */
#include "Game/FrontEnd/Conversations/NodeTypeCatalog.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::NodeTypeCatalog, GameScripts::kGameAssemblyName, "", "NodeTypeCatalog", System::Object)
{
    using Game::NodeTypeCatalog;
    // Abstract together with sealed is how .NET metadata marks a static class: it has no
    // instances.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.Method<&NodeTypeCatalog::Create>("Create");
}

namespace Game
{
System::Collections::Generic::Dictionary<int32_t, NodeTypeInfo*>* NodeTypeCatalog::Create()
{
    struct Entry
    {
        const char* title;
        const char* description;
    };
    // The row number is the type number and becomes the key, so the rows must stay in NodeType
    // order: row 4 describes a condition.
    static const Entry kEntries[] = {
        {"Line", "A spoken line; continues when the player taps."},
        {"Choice", "A line with answers; each answer has its own output."},
        {"Wait", "Waits for seconds, frames or a continue."},
        {"Set variable", "Changes a flag, number or text."},
        {"Condition", "Compares a variable: output 0 when true, 1 when false."},
        {"Event", "Raises a named event with an argument."},
        {"End", "Ends the conversation."},
    };
    auto* catalog = xelcor::New<System::Collections::Generic::Dictionary<int32_t, NodeTypeInfo*>>();
    for (int32_t type = 0; type < int32_t(std::size(kEntries)); ++type)
        catalog->Add(type, xelcor::New<NodeTypeInfo>(type, System::String::FromUtf8(kEntries[type].title),
                                                     System::String::FromUtf8(kEntries[type].description), nullptr, nullptr));
    return catalog;
}
}
