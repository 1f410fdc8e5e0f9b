/*
 * Implements the script classes the remote-call tests run and registers them as a managed
 * assembly. The define blocks tie C++ members to managed names and mark which methods carry the
 * RPC attribute. When the runtime invokes a method, it turns its arguments into one line of text
 * and appends it to the list behind RPCCalls(), which tests compare with expected lines.
 * StartRuntimeWithRPCScripts must run before any of these classes is looked up, and
 * DeleteRPCScriptAssets clears up the script assets afterwards.
 */
#include "Runtime/Networking/Tests/RPCTestScripts.h"

#include <cstdio>

#include "Runtime/Networking/Multiplayer/NetValuePacker.h"

#include "Managed/EngineAPI/EngineAssembly.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/ManagerContext.h"

namespace
{
constexpr const char* kRPCFixtureImage = "NetworkTests.dll";
}

// The strings are the names a remote call uses on the wire, so renaming one here breaks the tests
// that send it. A method needs the attribute to be callable remotely.
XELCOR_DEFINE_CLASS(RPCFixture::Receiver, kRPCFixtureImage, "RPCFixture", "Receiver", OrvexEngine::MonoBehaviour)
{
    using RPCFixture::Receiver;
    c.Field<&Receiver::tag>("tag");
    c.Method<&Receiver::Tell>("Tell").Attribute<OrvexEngine::RPC>();
    c.Method<&Receiver::TakeIntAndInfo>("TakeIntAndInfo").Attribute<OrvexEngine::RPC>();
    c.Method<&Receiver::TakeValues>("TakeValues").Attribute<OrvexEngine::RPC>();
    c.Method<&Receiver::TakeArrays>("TakeArrays").Attribute<OrvexEngine::RPC>();
    c.Method<&Receiver::TakeByte>("TakeByte").Attribute<OrvexEngine::RPC>();
    c.Method<&Receiver::TakeBytes>("TakeBytes").Attribute<OrvexEngine::RPC>();
    c.Method<&Receiver::TakeStrings>("TakeStrings").Attribute<OrvexEngine::RPC>();
    c.Method<&Receiver::TakeDoubles>("TakeDoubles").Attribute<OrvexEngine::RPC>();
    c.Method<&Receiver::TakeString>("TakeString").Attribute<OrvexEngine::RPC>();
    c.Method<&Receiver::Shared>("Shared").Attribute<OrvexEngine::RPC>();
    // Left without the attribute on purpose: a call to this name has to be refused as
    // unregistered.
    c.Method<&Receiver::Unmarked>("Unmarked");
    c.Method<&Receiver::Walk>("Walk").Attribute<OrvexEngine::RPC>();
}

XELCOR_DEFINE_CLASS(RPCFixture::Thrower, kRPCFixtureImage, "RPCFixture", "Thrower", OrvexEngine::MonoBehaviour)
{
    c.Method<&RPCFixture::Thrower::Shared>("Shared").Attribute<OrvexEngine::RPC>();
}

// Shared exists here under the same name as in Receiver and Thrower, so the missing attribute is
// the one thing that sets it apart.
XELCOR_DEFINE_CLASS(RPCFixture::Unmarker, kRPCFixtureImage, "RPCFixture", "Unmarker", OrvexEngine::MonoBehaviour)
{
    c.Method<&RPCFixture::Unmarker::Shared>("Shared");
}

XELCOR_DEFINE_CLASS(RPCFixture::Spawned, kRPCFixtureImage, "RPCFixture", "Spawned", OrvexEngine::MonoBehaviour)
{
    c.Method<&RPCFixture::Spawned::OnNetworkInstantiate>("OnNetworkInstantiate");
}

XELCOR_DEFINE_CLASS(RPCFixture::Synced, kRPCFixtureImage, "RPCFixture", "Synced", OrvexEngine::MonoBehaviour)
{
    c.Field<&RPCFixture::Synced::value>("value");
    c.Method<&RPCFixture::Synced::OnSerializeNetworkView>("OnSerializeNetworkView");
}

XELCOR_DEFINE_CLASS(RPCFixture::Bystander, kRPCFixtureImage, "RPCFixture", "Bystander", OrvexEngine::MonoBehaviour)
{
    c.Method<&RPCFixture::Bystander::Update>("Update");
}

// Registered like the scripts because Receiver::Walk allocates it through its managed class. The
// interface is declared here and not through C++ inheritance.
XELCOR_DEFINE_CLASS(RPCFixture::WalkEnumerator, kRPCFixtureImage, "RPCFixture", "WalkEnumerator", System::Object)
{
    using RPCFixture::WalkEnumerator;
    c.Implements<System::Collections::IEnumerator>();
    c.Field<&WalkEnumerator::remaining>("remaining");
    c.Virtual<&WalkEnumerator::MoveNext>("MoveNext");
    c.Virtual<&WalkEnumerator::get_Current>("get_Current");
    c.Virtual<&WalkEnumerator::Reset>("Reset");
}

namespace RPCFixture
{
namespace
{
// The quotes keep a null reference apart from a string that spells null: the first gives null, the
// second 'null'.
std::string Text(System::String* text)
{
    return text == nullptr ? "null" : "'" + text->ToUtf8() + "'";
}

// Six significant digits hide the noise of widening a float: 0.1f becomes 0.1, not 0.10000000149.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

// A fixed number of decimals, so the text has a predictable shape: 4.3 with one decimal is 4.3,
// and 0.01 is 0.0.
std::string Seconds(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.*f", decimals, value);
    return text;
}

// Prints the three raw fields as they are stored; a scene ID of 1 with prefix 0 comes out as
// view(0,1,1).
std::string ViewText(const OrvexEngine::NetworkViewID& id)
{
    return "view(" + std::to_string(id.a) + "," + std::to_string(id.b) + "," + std::to_string(id.c) + ")";
}

std::string VectorText(const OrvexEngine::Vector3& v)
{
    return "(" + Number(v.x) + "," + Number(v.y) + "," + Number(v.z) + ")";
}

std::string QuaternionText(const OrvexEngine::Quaternion& q)
{
    return "(" + Number(q.x) + "," + Number(q.y) + "," + Number(q.z) + "," + Number(q.w) + ")";
}

// Elements are separated by one space inside brackets, so 1, 2 gives [1 2], an empty array [] and
// a null array null. The format callback must return a std::string, since its result is added to a
// string literal.
template <class T, class Format>
std::string ArrayText(Array<T>* array, Format format)
{
    if (array == nullptr)
        return "null";
    std::string text = "[";
    for (int32_t index = 0; index < array->Length(); ++index)
        text += (index > 0 ? " " : "") + format(array->Data()[index]);
    return text + "]";
}
}  // namespace

// One list for the whole process, created on first use. Server and clients in a test share it, so
// lines stand in the order the calls ran. The reference is mutable because tests clear the list
// between steps.
std::vector<std::string>& RPCCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

void Receiver::TakeIntAndInfo(int32_t value, OrvexEngine::NetworkMessageInfo info)
{
    RPCCalls().push_back("TakeIntAndInfo " + std::to_string(value) + " " + Seconds(info.m_TimeStamp, 3) + " " +
                         std::to_string(info.m_Sender.index) + " " + ViewText(info.m_ViewID));
}

// The leading tag is needed because every peer's copy writes to the same list. A typical line is:
// peer1 Tell 9 2.0 0 view(0,1,1), which gives the value, seconds, sender and view.
void Receiver::Tell(int32_t value, OrvexEngine::NetworkMessageInfo info)
{
    RPCCalls().push_back("peer" + std::to_string(tag) + " Tell " + std::to_string(value) + " " + Seconds(info.m_TimeStamp, 1) + " " +
                         std::to_string(info.m_Sender.index) + " " + ViewText(info.m_ViewID));
}

void Receiver::TakeValues(bool flag, int32_t number, float ratio, System::String* text, OrvexEngine::NetworkPlayer player,
                          OrvexEngine::NetworkViewID viewID, OrvexEngine::Vector3 position, OrvexEngine::Quaternion rotation)
{
    RPCCalls().push_back("TakeValues " + std::string(flag ? "true" : "false") + " " + std::to_string(number) + " " +
                         Number(ratio) + " " + Text(text) + " " + std::to_string(player.index) + " " + ViewText(viewID) + " " +
                         VectorText(position) + " " + QuaternionText(rotation));
}

void Receiver::TakeArrays(Array<bool>* flags, Array<uint8_t>* bytes, Array<int32_t>* numbers, Array<float>* ratios,
                          Array<System::String*>* texts, Array<OrvexEngine::NetworkPlayer>* players,
                          Array<OrvexEngine::NetworkViewID>* viewIDs, Array<OrvexEngine::Vector3>* positions,
                          Array<OrvexEngine::Quaternion>* rotations)
{
    // Each array becomes one bracketed group in parameter order, so an argument unpacked into the
    // wrong slot shows up in the line. The bool lambda wraps its literals in std::string to
    // satisfy ArrayText.
    RPCCalls().push_back(
        "TakeArrays " + ArrayText(flags, [](bool v) { return std::string(v ? "true" : "false"); }) + " " +
        ArrayText(bytes, [](uint8_t v) { return std::to_string(v); }) + " " +
        ArrayText(numbers, [](int32_t v) { return std::to_string(v); }) + " " + ArrayText(ratios, [](float v) { return Number(v); }) +
        " " + ArrayText(texts, [](System::String* v) { return Text(v); }) + " " +
        ArrayText(players, [](const OrvexEngine::NetworkPlayer& v) { return std::to_string(v.index); }) + " " +
        ArrayText(viewIDs, ViewText) + " " + ArrayText(positions, VectorText) + " " + ArrayText(rotations, QuaternionText));
}

void Receiver::TakeByte(uint8_t value)
{
    // to_string widens the byte to an int, so 65 is recorded as 65 and not as the letter A.
    RPCCalls().push_back("TakeByte " + std::to_string(value));
}

void Receiver::TakeBytes(Array<uint8_t>* bytes)
{
    RPCCalls().push_back("TakeBytes " + ArrayText(bytes, [](uint8_t v) { return std::to_string(v); }));
}

void Receiver::TakeStrings(Array<System::String*>* texts)
{
    RPCCalls().push_back("TakeStrings " + ArrayText(texts, [](System::String* v) { return Text(v); }));
}

void Receiver::TakeDoubles(Array<double>* values)
{
    RPCCalls().push_back("TakeDoubles " + ArrayText(values, [](double v) { return Number(v); }));
}

void Receiver::TakeString(System::String* text)
{
    RPCCalls().push_back("TakeString " + Text(text));
}

// Three classes have a Shared method, so the line names the class to show which of them ran.
void Receiver::Shared(int32_t value)
{
    RPCCalls().push_back("Receiver.Shared " + std::to_string(value));
}

void Receiver::Unmarked(int32_t value)
{
    RPCCalls().push_back("Unmarked " + std::to_string(value));
}

System::Collections::IEnumerator* Receiver::Walk(int32_t steps)
{
    RPCCalls().push_back("Walk " + std::to_string(steps));
    // The count must be stored before the enumerator is handed back, since MoveNext works from it
    // alone.
    auto* walk = reinterpret_cast<WalkEnumerator*>(xelcor::NewObject(WalkEnumerator::Class()));
    walk->remaining = steps;
    // The C++ struct derives from System::Object only, so the conversion is a plain
    // reinterpretation that relies on the interface declared at registration.
    return reinterpret_cast<System::Collections::IEnumerator*>(walk);
}

void Spawned::OnNetworkInstantiate(OrvexEngine::NetworkMessageInfo info)
{
    RPCCalls().push_back("OnNetworkInstantiate " + Seconds(info.m_TimeStamp, 1) + " " + std::to_string(info.m_Sender.index) + " " +
                         ViewText(info.m_ViewID));
}

void Synced::OnSerializeNetworkView(OrvexEngine::BitStream* stream, OrvexEngine::NetworkMessageInfo info)
{
    // Through the packer the stream is bound to, as the stream's own serializers do.
    auto& packer = *reinterpret_cast<NetValuePacker*>(stream->nativePacker);
    // Reads into or writes from value, depending on the packer's direction. The line is recorded
    // afterwards, so on the reading side it shows the value received.
    packer.Serialize(value);
    RPCCalls().push_back(std::string(packer.IsReading() ? "read " : "write ") + std::to_string(value) + " " +
                         Seconds(info.m_TimeStamp, 0) + " " + ViewText(info.m_ViewID));
}

void Thrower::Shared(int32_t value)
{
    // Recorded before the raise, because nothing after the raise would run.
    RPCCalls().push_back("Thrower.Shared " + std::to_string(value));
    xelcor::RaiseCorlibException("System", "InvalidOperationException", "thrower failed");
}

void Unmarker::Shared(int32_t value)
{
    RPCCalls().push_back("Unmarker.Shared " + std::to_string(value));
}

bool WalkEnumerator::MoveNext()
{
    RPCCalls().push_back("MoveNext " + std::to_string(remaining));
    // Tests the old count and then lowers it. Starting from 2, the calls record 2, 1 and 0 and
    // return true, true and false.
    return remaining-- > 0;
}

void StartRuntimeWithRPCScripts()
{
    // Several test suites may ask for the runtime in one process; calls after the first return at
    // once.
    static bool started = false;
    if (started)
        return;
    started = true;
    const char* arguments[] = {"NetworkingTests"};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    InstallManagedWrapperBridge();
    // A class missing from this list cannot be found by name, even if it has a define block above.
    xelcor::RegisterAssembly(kRPCFixtureImage,
                             {&Receiver::Class, &Thrower::Class, &Unmarker::Class, &Spawned::Class, &Synced::Class, &Bystander::Class, &WalkEnumerator::Class});
    auto* scripting = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The manager has to be in the context, with both assembly names set, before AfterLoad runs.
    SetManagerInContext(kMonoManager, scripting);
    scripting->GetAssemblyNames() = {"OrvexEngine.dll", kRPCFixtureImage};
    scripting->AfterLoad(0);
    GetCoreScriptingClasses();
}

void DeleteRPCScriptAssets()
{
    // WalkEnumerator is left out because it is a plain object, not a MonoBehaviour, and is never
    // added as a component.
    for (const char* name : {"Receiver", "Thrower", "Unmarker", "Spawned", "Synced", "Bystander"})
        if (MonoScript* script = FindScriptByClass(FindScriptingClass(kRPCFixtureImage, "RPCFixture", name)))
            DeleteObject(script);
}
}  // namespace RPCFixture
