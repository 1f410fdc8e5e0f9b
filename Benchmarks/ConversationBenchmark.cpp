// The conversation system's costs, one run each:
// - 10,000 conversation steps (line, choice, set-variable, condition, round again) through the
//   runner with a listener that formats every line it hears, against a plain loop over the same
//   node records calling the same formatting and changing the same number (target: within 2x).
//   Both must format the same lines and leave the number at the same value.
// - SaveVariablesToXml and LoadVariablesFromXml of 1,000 global variables, against pugixml
//   writing and reading the same document directly (target: within 1.5x). Both write the same
//   text, and every load reads every value back.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "Game/FrontEnd/Conversations/ConversationEnums.h"
#include "Game/FrontEnd/Conversations/ConversationProject.h"
#include "Game/FrontEnd/Conversations/ConversationRunner.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/Conversations/DatabaseHolder.h"
#include "Game/FrontEnd/Conversations/LineMarkup.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlSchemaLexical.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace ConversationBench
{
// Formats every line it hears, as a panel does.
struct LineListener : System::Object
{
    // Both counters run on until RunnerWalk sets them back to zero, so each walk's result covers
    // that walk alone. PlainWalk raises no events and leaves them as they are.
    int32_t heard;
    int32_t formattedUnits;
    XELCOR_MANAGED_CLASS();
    void OnLine(Game::ConversationLine line)
    {
        ++heard;
        // The length is summed so that the formatted text is really used, and so that
        // BM_PlainLoopSteps can compare the total with its own.
        formattedUnits += line.FormattedText()->get_Length();
    }
};
}

XELCOR_DEFINE_CLASS(ConversationBench::LineListener, "ConversationBenchmark.dll", "ConversationBench", "LineListener", System::Object)
{
    c.Method<&ConversationBench::LineListener::OnLine>("OnLine");
}

namespace
{
using Game::NodeType;

// Must stay a multiple of 4, the nodes in one round. With 10,002, RunnerWalk would still do 2,500
// rounds and hear 5,001 lines, while CheckWalk would expect 5,002.
constexpr int kSteps = 10000;
constexpr int kFlags = 400;
constexpr int kNumbers = 400;
constexpr int kTexts = 200;

// Static storage, which the collector scans.
Game::ConversationProject* gProject = nullptr;
// Null until the first UseDatabase call, which creates and subscribes it; RunnerWalk may touch it
// only after that call.
ConversationBench::LineListener* gListener = nullptr;

// Ends the whole process, so a run whose two sides did different work prints no further figures.
void Fail(const char* why)
{
    std::fprintf(stderr, "ConversationBenchmark: %s\n", why);
    std::abort();
}

// Line -> choice (two answers, both on) -> add 1 to number 0 -> number 0 at least 0 -> line.
Game::ConversationProject* Project()
{
    // The project is built once. Later calls return it unchanged, so both walks read the same node
    // records.
    if (gProject != nullptr)
        return gProject;
    // The runtime has to be up and the classes registered before the first managed object is made,
    // so these three calls come ahead of every New.
    xelcor_api_init("ConversationBenchmark");
    RegisterGameScriptsAssembly();
    xelcor::RegisterAssembly("ConversationBenchmark.dll", {&ConversationBench::LineListener::Class});
    // Stored in the static before it is filled, so the collector can reach the half-built project
    // during the allocations that follow.
    gProject = xelcor::New<Game::ConversationProject>();
    auto* globals = gProject->globalDefinitions;
    // These become number 0 and text 0, which the line's markup names by index. The number must
    // start at 0 for CheckWalk's total to hold.
    globals->numberDefinitions->Add()->value = System::String::FromUtf8("0");
    globals->textDefinitions->Add()->value = System::String::FromUtf8("pilot");
    gProject->AddConversations(1);
    Game::ConversationRecord* conversation = gProject->conversations->get_Item(0);
    // The order of this list fixes the node indices used below: 0 line, 1 choice, 2 set-variable,
    // 3 condition.
    for (NodeType type : {NodeType::Line, NodeType::Choice, NodeType::SetVariable, NodeType::Condition})
        conversation->AddNode(int32_t(type), OrvexEngine::Vector2{0.0f, 0.0f});
    auto node = [&](int32_t i) { return conversation->nodes->get_Item(i); };
    node(0)->text = System::String::FromUtf8("Fuel at [gnum]0[/gnum], [gtext]0[/gtext].");
    node(0)->outputs->set_Item(0, 1);
    node(1)->text = System::String::FromUtf8("Go on?");
    // Both answers lead to node 2, so the path is the same whichever one a tap takes.
    node(1)->outputs->set_Item(0, 2);
    node(1)->outputs->set_Item(1, 2);
    node(2)->scope = int32_t(Game::VariableScope::Global);
    node(2)->valueType = int32_t(Game::VariableType::Float);
    node(2)->operation = int32_t(Game::SetOperation::Add);
    // PlainWalk has this operand, and the condition's comparison with 0, written into its own
    // code. A change here has to be made there as well.
    node(2)->setValue = System::String::FromUtf8("1");
    node(2)->outputs->set_Item(0, 3);
    node(3)->valueType = int32_t(Game::VariableType::Float);
    node(3)->comparison = int32_t(Game::Comparison::GreaterOrEqual);
    node(3)->compareValue = System::String::FromUtf8("0");
    // Output 0 is taken when the condition holds and output 1 when it does not. Both return to the
    // line, so the conversation has no end of its own and RunnerWalk has to clear it.
    node(3)->outputs->set_Item(0, 0);
    node(3)->outputs->set_Item(1, 0);
    conversation->startNode = 0;
    return gProject;
}

// Runs at the start of each walk, inside the timed part of both benchmarks. It installs the
// project's runtime database again so that number 0 starts from its defined value: carried over
// from an earlier walk, it would finish at 5,000 where CheckWalk wants 2,500.
void UseDatabase()
{
    Game::DatabaseHolder::current = Project()->ToRuntime();
    // The events and the listener are set up on the first call only. A second subscription would
    // count every line twice.
    if (Game::ConversationSystem::Events == nullptr)
    {
        Game::ConversationSystem::Events = xelcor::New<Game::ConversationEvents>();
        Game::ConversationSystem::Events->ListenToNotifier();
        Game::ConversationSystem::initialized = true;
        gListener = xelcor::New<ConversationBench::LineListener>();
        Game::ConversationSystem::Events->add_LineReached(
            Game::LineReachedHandler::Create<&ConversationBench::LineListener::OnLine>(gListener));
    }
}

// Both walks: steps counted as nodes entered, a line's text formatted at each line and choice.
struct WalkResult
{
    int32_t lines;
    int32_t units;
    float number;
};

// Drives the real system and reads the outcome from the listener and the database.
WalkResult RunnerWalk()
{
    UseDatabase();
    // Reset after UseDatabase, which creates the listener on first use, and before
    // StartConversation, whose opening line already counts.
    gListener->heard = 0;
    gListener->formattedUnits = 0;
    Game::ConversationSystem::StartConversation(0);
    // Each round of four steps takes two taps: the line's and the choice's.
    for (int step = 0; step + 4 <= kSteps; step += 4)
    {
        // The first tap moves from the line to the choice, which is heard. The second answers it
        // and runs through the addition and the condition to the next line, heard too. That makes
        // two a round, so 2 * 2,500 + 1 = 5,001 in all.
        Game::ConversationSystem::ContinueConversation();
        Game::ConversationSystem::ContinueConversation();
    }
    // After the last tap the conversation is still standing on a line, so it is dropped here
    // before another walk starts one.
    Game::ConversationRunner::Clear();
    return {gListener->heard, gListener->formattedUnits, Game::DatabaseHolder::GetFloat(0)};
}

// The baseline: follows the output indices of the same records directly, with no runner, events or
// listener involved.
WalkResult PlainWalk()
{
    UseDatabase();
    Game::ConversationRecord* conversation = Project()->conversations->get_Item(0);
    WalkResult result{0, 0, 0.0f};
    int32_t current = conversation->startNode;
    // One pass more than kSteps. Pass 10,000 lands on node 0 again, since 10,000 is a multiple of
    // 4, and formats the closing line that the runner also reaches.
    for (int step = 0; step < kSteps + 1; ++step)
    {
        Game::NodeRecord* node = conversation->nodes->get_Item(current);
        switch (NodeType(node->type))
        {
            case NodeType::Line:
            case NodeType::Choice:
                ++result.lines;
                result.units += Game::LineMarkup::FormatText(node->text)->get_Length();
                break;
            case NodeType::SetVariable:
                // The text is parsed on every pass instead of using a ready constant, because the
                // node keeps its operand as text.
                Game::DatabaseHolder::SetFloat(0, Game::DatabaseHolder::GetFloat(0) + std::strtof("1", nullptr));
                break;
            default:
                break;
        }
        // The condition alone picks between two outputs; the other kinds follow output 0, which
        // for the choice means the first answer.
        if (NodeType(node->type) == NodeType::Condition)
            current = node->outputs->get_Item(Game::DatabaseHolder::GetFloat(0) >= 0.0f ? 0 : 1);
        else
            current = node->outputs->get_Item(0);
    }
    result.number = Game::DatabaseHolder::GetFloat(0);
    return result;
}

// The exact float comparison is sound: adding 1 up to 2,500 stays within the whole numbers a float
// holds exactly.
void CheckWalk(const WalkResult& result)
{
    // 2,500 rounds: the start's line, then a choice and a line a round (the last line is the
    // round after), and one addition a round.
    if (result.lines != kSteps / 2 + 1 || result.number != float(kSteps / 4))
        Fail("a walk did not take every step");
}

void BM_RunnerSteps(benchmark::State& state)
{
    for (auto _ : state)
    {
        const WalkResult result = RunnerWalk();
        CheckWalk(result);
        benchmark::DoNotOptimize(result.units);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSteps);
}

void BM_PlainLoopSteps(benchmark::State& state)
{
    // An untimed runner walk supplies the text total that each plain walk must match. It also gets
    // the one-time setup done before timing starts.
    const WalkResult reference = RunnerWalk();
    for (auto _ : state)
    {
        const WalkResult result = PlainWalk();
        CheckWalk(result);
        if (result.units != reference.units)
            Fail("the plain loop formatted other texts than the runner's listener");
        benchmark::DoNotOptimize(result.units);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSteps);
}

// 1,000 globals: 400 flags, 400 numbers, 200 texts.
void UseManyVariables()
{
    // Called for its side effect of starting the runtime and registering the classes; the walk's
    // project is not used here.
    Project();
    static Game::ConversationProject* many = nullptr;
    if (many == nullptr)
    {
        many = xelcor::New<Game::ConversationProject>();
        auto* globals = many->globalDefinitions;
        for (int i = 0; i < kFlags; ++i)
            globals->flagDefinitions->Add()->value = System::String::FromUtf8(i % 3 == 0 ? "True" : "False");
        // Steps of a quarter from -17 to 82.75. Floats hold these exactly and six decimals print
        // them in full, so values can be compared with != after a round trip.
        for (int i = 0; i < kNumbers; ++i)
            globals->numberDefinitions->Add()->value = System::String::FromUtf8(std::to_string(i * 0.25f - 17.0f));
        for (int i = 0; i < kTexts; ++i)
            globals->textDefinitions->Add()->value = System::String::FromUtf8("text number " + std::to_string(i));
    }
    // Replaces the database that the walks installed; UseDatabase puts theirs back, so the
    // benchmarks can run in any order.
    Game::DatabaseHolder::current = many->ToRuntime();
}

struct PlainVariables
{
    std::vector<bool> flags;
    std::vector<float> numbers;
    std::vector<std::string> texts;
};

// Copies the current globals into standard containers, so that later comparisons and the baseline
// work without managed objects.
PlainVariables PlainOfDatabase()
{
    Game::GlobalVariables* globals = Game::DatabaseHolder::Globals();
    PlainVariables plain;
    for (bool flag : *globals->bools)
        plain.flags.push_back(flag);
    for (float number : *globals->floats)
        plain.numbers.push_back(number);
    for (System::String* text : *globals->strings)
        plain.texts.push_back(System::String::ToUtf8(text));
    return plain;
}

// Has to match SaveVariablesToXml character for character, so the attribute order, the element
// names, the order of the three lists and the two-space indent all matter.
std::string PlainDocument(const PlainVariables& plain)
{
    using namespace System::Xml::Serialization;
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    pugi::xml_node root = document.append_child("GlobalVariables");
    root.append_attribute("xmlns:xsi").set_value("http://www.w3.org/2001/XMLSchema-instance");
    root.append_attribute("xmlns:xsd").set_value("http://www.w3.org/2001/XMLSchema");
    pugi::xml_node flags = root.append_child("bools");
    for (bool flag : plain.flags)
        flags.append_child("boolean").text().set(BooleanLexical(flag).c_str());
    pugi::xml_node numbers = root.append_child("floats");
    for (float number : plain.numbers)
        numbers.append_child("float").text().set(FloatLexical(number).c_str());
    pugi::xml_node texts = root.append_child("strings");
    for (const std::string& text : plain.texts)
        texts.append_child("string").text().set(text.c_str());
    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    std::string written = out.str();
    // pugixml ends the document with a line break, which the saved text it is compared with does
    // not have.
    while (!written.empty() && written.back() == '\n')
        written.pop_back();
    return written;
}

PlainVariables PlainRead(const std::string& text)
{
    using namespace System::Xml::Serialization;
    pugi::xml_document document;
    // The extra flag keeps text made up of spaces alone when it is an element's only content,
    // while the indentation between elements is still dropped. The parse result is not looked at
    // here: missing elements give shorter lists, which the caller's size check catches.
    document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    pugi::xml_node root = document.document_element();
    PlainVariables plain;
    for (pugi::xml_node item : root.child("bools").children("boolean"))
        plain.flags.push_back(ParseBooleanLexical(item.child_value()).value_or(false));
    for (pugi::xml_node item : root.child("floats").children("float"))
        plain.numbers.push_back(ParseFloatLexical(item.child_value()).value_or(0.0f));
    for (pugi::xml_node item : root.child("strings").children("string"))
        plain.texts.push_back(item.child_value());
    return plain;
}

void BM_VariablesXmlSaveAndLoad(benchmark::State& state)
{
    UseManyVariables();
    const PlainVariables before = PlainOfDatabase();
    for (auto _ : state)
    {
        System::String* text = Game::DatabaseHolder::SaveVariablesToXml();
        // Each pass loads what it has just saved, so a value altered in any pass carries forward
        // to the comparison after the loop, which stays out of the timing.
        Game::DatabaseHolder::LoadVariablesFromXml(text);
        benchmark::DoNotOptimize(text);
    }
    const PlainVariables after = PlainOfDatabase();
    if (after.flags != before.flags || after.numbers != before.numbers || after.texts != before.texts)
        Fail("save and load changed the variables");
    state.SetItemsProcessed(int64_t(state.iterations()) * (kFlags + kNumbers + kTexts));
}

void BM_PugixmlSaveAndLoad(benchmark::State& state)
{
    UseManyVariables();
    const PlainVariables before = PlainOfDatabase();
    // Checked once before timing: the two figures compare only if both sides write the same
    // document.
    if (PlainDocument(before) != System::String::ToUtf8(Game::DatabaseHolder::SaveVariablesToXml()))
        Fail("the baseline writes another document");
    for (auto _ : state)
    {
        const PlainVariables read = PlainRead(PlainDocument(before));
        // Only the sizes are compared, as this check sits inside the timed loop.
        if (read.flags.size() != before.flags.size() || read.numbers.size() != before.numbers.size() ||
            read.texts.size() != before.texts.size())
            Fail("the baseline read back another document");
        benchmark::DoNotOptimize(read.texts.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * (kFlags + kNumbers + kTexts));
}
}  // namespace

BENCHMARK(BM_RunnerSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoopSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VariablesXmlSaveAndLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PugixmlSaveAndLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
