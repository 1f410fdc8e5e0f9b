// Links: EngineBindings Game Mono SceneGraph ObjectModel AssetLoading CoreServices EngineAPI Xelcor
// Arbitrary text as the conversation variables' XML, loaded into a database of three flags,
// three numbers and one text. The serializer's refusal (InvalidOperationException) is expected
// and must leave every variable as it was; any other exception, a crash, or a variable list
// that changes its length is a fault. An accepted text is saved and loaded again unchanged.
#include <cstdint>
#include <cstring>
#include <string>

#include "Game/FrontEnd/Conversations/DatabaseHolder.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Tests/Fuzz/ConversationFuzzSupport.h"

namespace
{
bool IsRefusal(const xelcor::ManagedException& raised)
{
    return std::strcmp(raised.Exception()->klass->name, "InvalidOperationException") == 0;
}

std::string VariablesText()
{
    return System::String::ToUtf8(Game::DatabaseHolder::SaveVariablesToXml());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartGameScriptingForFuzzing("ConversationVariablesXmlFuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Game::DatabaseHolder::current = SampleConversationProject()->ToRuntime();
    const std::string before = VariablesText();
    try
    {
        Game::DatabaseHolder::LoadVariablesFromXml(System::String::FromUtf8(reinterpret_cast<const char*>(data), size));
    }
    catch (const xelcor::ManagedException& raised)
    {
        if (!IsRefusal(raised) || VariablesText() != before)
            __builtin_trap();
        return 0;
    }
    Game::GlobalVariables* globals = Game::DatabaseHolder::Globals();
    if (globals->bools->get_Count() != 3 || globals->floats->get_Count() != 3 || globals->strings->get_Count() != 1)
        __builtin_trap();
    // A text read from the input may hold what XML cannot (the writer refuses it); otherwise
    // what was loaded saves and loads to the same text.
    std::string saved;
    try
    {
        saved = VariablesText();
    }
    catch (const xelcor::ManagedException& raised)
    {
        if (std::strcmp(raised.Exception()->klass->name, "ArgumentException") != 0)
            __builtin_trap();
        return 0;
    }
    Game::DatabaseHolder::LoadVariablesFromXml(System::String::FromUtf8(saved));
    if (VariablesText() != saved)
        __builtin_trap();
    return 0;
}
