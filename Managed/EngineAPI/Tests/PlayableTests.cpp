// What the managed playable decides before it asks the engine: port checks, validity,
// comparisons and release. Stand-ins in place of the engine's internal calls keep one node per
// managed playable and record what reaches them.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Managed/EngineAPI/Platform/Playable.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace
{
using OrvexEngine::Experimental::Director::Playable;

// The engine's side of a playable reduced to its port counts, which is what the index checks need.
struct FakeNode
{
    int32_t inputs = 0;
    int32_t outputs = 0;
};

// Requests in order of arrival, as text. Tests compare the whole list when nothing else may be
// asked, or just the last entry when port counts may be read first.
std::vector<std::string> gCalls;
// Keyed by the value in nativePlayable. Entries are not removed on release or between tests, which
// is harmless to later nodes because each one gets a new key.
std::map<void*, FakeNode> gNodes;
// Starts at 1 because the number becomes the native pointer, and 0 would look like a playable
// without a node.
int32_t gNextNode = 1;
int32_t gNextUniqueId = 100;

Playable& AsPlayable(XelcorObject* object) { return *reinterpret_cast<Playable*>(object); }

void InstantiateStandIn(XelcorObject* self)
{
    // The number is only a handle made to look like a pointer. It is compared and used as a map
    // key, and must not be dereferenced.
    void* node = reinterpret_cast<void*>(uintptr_t(gNextNode++));
    // One input and one output, so 0 is the sole valid index and 1 is the first one out of range.
    gNodes[node] = FakeNode{1, 1};
    AsPlayable(self).nativePlayable = node;
}
void ReleaseStandIn(XelcorObject* self)
{
    // Logged before the pointer is cleared, so the entry tells whether there was still a node to
    // release. A second release finds null and logs the other text.
    gCalls.push_back(AsPlayable(self).nativePlayable != nullptr ? "release" : "release nothing");
    AsPlayable(self).nativePlayable = nullptr;
}
// The id is the handle's own number: two playables holding the same node report the same id, and a
// released one reports 0.
int32_t UniqueIDStandIn(XelcorObject* self) { return int32_t(reinterpret_cast<uintptr_t>(AsPlayable(self).nativePlayable)); }
int32_t GenerateStandIn() { return gNextUniqueId++; }
void SetWeightStandIn(XelcorObject*, int32_t index, float weight)
{
    // std::to_string writes a float with six decimals, so -0.5 is logged as -0.500000 and expected
    // values must be spelled that way.
    gCalls.push_back("weight " + std::to_string(index) + " " + std::to_string(weight));
}
bool ConnectStandIn(XelcorObject*, XelcorObject*, int32_t source, int32_t target)
{
    gCalls.push_back("connect " + std::to_string(source) + " " + std::to_string(target));
    return true;
}
void DisconnectStandIn(XelcorObject*, int32_t port) { gCalls.push_back("disconnect " + std::to_string(port)); }
XelcorArray* PortsOf(XelcorObject* self, bool inputs)
{
    gCalls.push_back(inputs ? "inputs" : "outputs");
    // Indexing the map with an unknown handle, such as null after a release, inserts a node with
    // zero ports instead of failing.
    const FakeNode& node = gNodes[AsPlayable(self).nativePlayable];
    return reinterpret_cast<XelcorArray*>(System::SZArray<Playable*>::New(inputs ? node.inputs : node.outputs));
}
XelcorArray* InputsStandIn(XelcorObject* self) { return PortsOf(self, true); }
// The index checks ask for the count, recorded as the ports they read.
int32_t InputCountStandIn(XelcorObject* self)
{
    gCalls.push_back("inputs");
    return gNodes[AsPlayable(self).nativePlayable].inputs;
}
int32_t OutputCountStandIn(XelcorObject* self)
{
    gCalls.push_back("outputs");
    return gNodes[AsPlayable(self).nativePlayable].outputs;
}
XelcorArray* OutputsStandIn(XelcorObject* self) { return PortsOf(self, false); }
void InputsIntoListStandIn(XelcorObject*, XelcorObject* list)
{
    auto* playables = reinterpret_cast<Playable::PlayableList*>(list);
    // Logs the length the list has on arrival and adds nothing, which reveals whether the managed
    // side emptied it first.
    gCalls.push_back("fill list of " + std::to_string(playables->get_Count()));
}

class PlayableTest : public ManagedMathTest
{
protected:
    static void SetUpTestSuite()
    {
        ManagedMathTest::SetUpTestSuite();
        const std::pair<const char*, const void*> kStandIns[] = {
            {"OrvexEngine.Experimental.Director.Playable::InstantiateEnginePlayable", reinterpret_cast<const void*>(&InstantiateStandIn)},
            {"OrvexEngine.Experimental.Director.Playable::ReleaseEnginePlayable", reinterpret_cast<const void*>(&ReleaseStandIn)},
            {"OrvexEngine.Experimental.Director.Playable::GetUniqueIDInternal", reinterpret_cast<const void*>(&UniqueIDStandIn)},
            {"OrvexEngine.Experimental.Director.Playable::GenerateUniqueId", reinterpret_cast<const void*>(&GenerateStandIn)},
            {"OrvexEngine.Experimental.Director.Playable::SetInputWeightInternal", reinterpret_cast<const void*>(&SetWeightStandIn)},
            {"OrvexEngine.Experimental.Director.Playable::ConnectInternal", reinterpret_cast<const void*>(&ConnectStandIn)},
            {"OrvexEngine.Experimental.Director.Playable::DisconnectInternal", reinterpret_cast<const void*>(&DisconnectStandIn)},
            {"OrvexEngine.Experimental.Director.Playable::GetInputs", reinterpret_cast<const void*>(&InputsStandIn)},
            {"OrvexEngine.Experimental.Director.Playable::GetOutputs", reinterpret_cast<const void*>(&OutputsStandIn)},
            {"OrvexEngine.Experimental.Director.Playable::GetInputsInternal", reinterpret_cast<const void*>(&InputsIntoListStandIn)},
            {"OrvexEngine.Experimental.Director.Playable::get_inputCount", reinterpret_cast<const void*>(&InputCountStandIn)},
            {"OrvexEngine.Experimental.Director.Playable::get_outputCount", reinterpret_cast<const void*>(&OutputCountStandIn)},
        };
        for (const auto& [name, function] : kStandIns)
            xelcor::AddInternalCall(name, function);
    }
    // Only the log is reset. Node numbers and unique ids go on counting across tests, so tests
    // compare ids with each other and not with fixed numbers.
    void SetUp() override { gCalls.clear(); }

    // Runs the managed constructor. With createNative the node comes from InstantiateStandIn;
    // without it the playable stays unbound, for tests of invalid playables or of a second handle.
    static Playable* NewPlayable(bool createNative = true)
    {
        auto* playable = reinterpret_cast<Playable*>(xelcor::NewObject(Playable::Class()));
        playable->_ctor(createNative);
        return playable;
    }
    // Gives the class name, a colon and the message of the managed exception, or the word nothing.
    // Callers test the start with rfind(text, 0) == 0, which matches only at position 0.
    static std::string Raised(const std::function<void()>& call)
    {
        XelcorObject* exception = ManagedExceptionOf(call);
        if (exception == nullptr)
            return "nothing";
        auto* managed = reinterpret_cast<System::Exception*>(exception);
        return ExceptionClassName(exception) + ": " + System::String::ToUtf8(managed->get_Message());
    }
};

TEST_F(PlayableTest, DefaultPortsConnectWithoutAnyIndexCheck)
{
    Playable* a = NewPlayable();
    Playable* b = NewPlayable();
    EXPECT_TRUE(Playable::Connect(a, b));
    // Omitted ports arrive as -1. Comparing the whole log also shows that no port count was read,
    // since that would have added an entry.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"connect -1 -1"}));
}

TEST_F(PlayableTest, PortsAreCheckedAgainstThePortCountsBeforeTheEngineIsAsked)
{
    Playable* a = NewPlayable();
    Playable* b = NewPlayable();
    // Source port 1 on a playable with one output: valid indices end at 0, so this is the smallest
    // one that must be refused.
    const std::string beyond = Raised([&] { Playable::Connect(a, b, 1, 0); });
    EXPECT_EQ(beyond.rfind("IndexOutOfRangeException", 0), 0u) << beyond;
    // The trailing space keeps the number whole, so a message about index 10 would not match.
    EXPECT_NE(beyond.find("Index 1 "), std::string::npos) << beyond;
    EXPECT_NE(beyond.find("has 1 "), std::string::npos) << beyond;
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "connect 1 0"), 0);
    gCalls.clear();
    EXPECT_TRUE(Playable::Connect(a, b, 0, 0));
    // Only the last entry is checked, because reading the port counts has put entries before it.
    EXPECT_EQ(gCalls.back(), "connect 0 0");

    struct Case
    {
        const char* what;
        std::function<void()> call;
    };
    // Negative indices are refused without reading any count. Connect accepts -1 as its default
    // port, but Disconnect must refuse it, so the two can't share one range check.
    const Case cases[] = {
        {"any port is no disconnect port", [&] { Playable::Disconnect(b, -1); }},
        {"ports below -1", [&] { Playable::Connect(a, b, -2, 0); }},
        {"a negative weight index", [&] { b->SetInputWeight(-1, 0.5f); }},
        {"a negative weight index to read", [&] { b->GetInputWeight(-3); }},
    };
    for (const Case& c : cases)
    {
        gCalls.clear();
        EXPECT_EQ(Raised(c.call).rfind("IndexOutOfRangeException", 0), 0u) << c.what;
        EXPECT_TRUE(gCalls.empty()) << c.what << ": the engine is not asked";
    }
}

TEST_F(PlayableTest, ConnectAndDisconnectRequireAValidPlayableFirst)
{
    Playable* valid = NewPlayable();
    Playable* unbound = NewPlayable(false);
    EXPECT_EQ(Raised([&] { Playable::Connect(unbound, valid); }).rfind("NullReferenceException: ", 0), 0u);
    // The message has to name the argument at fault, so that a script author can tell which
    // playable is invalid.
    EXPECT_NE(Raised([&] { Playable::Disconnect(unbound, 0); }).find("target"), std::string::npos);
    // A null reference must raise the same exception class as an unbound playable, even with ports
    // that would be in range.
    EXPECT_EQ(Raised([&] { Playable::Connect(valid, nullptr, 0, 0); }).rfind("NullReferenceException", 0), 0u);
    EXPECT_TRUE(std::none_of(gCalls.begin(), gCalls.end(), [](const std::string& call) { return call.rfind("connect", 0) == 0; }));
}

TEST_F(PlayableTest, HandlesOfOneNodeAreEqualAndEveryReleasedHandleIsLikeNull)
{
    Playable* first = NewPlayable();
    Playable* second = NewPlayable(false);
    // Two managed objects now hold one node, so UniqueIDStandIn reports the same id for both.
    second->nativePlayable = first->nativePlayable;
    Playable* other = NewPlayable();
    EXPECT_TRUE(Playable::op_Equality(first, second));
    EXPECT_FALSE(Playable::op_Equality(first, other));
    EXPECT_TRUE(first->Equals(reinterpret_cast<System::Object*>(second)));
    // The hash comes from the uniqueId field, which must also differ between playables of
    // different nodes.
    EXPECT_EQ(first->GetHashCode(), first->uniqueId);
    EXPECT_NE(first->uniqueId, other->uniqueId);

    other->Dispose();
    Playable* disposed = NewPlayable();
    disposed->Dispose();
    // A released playable is still a real object, yet it must equal null, equal any other released
    // one and convert to false.
    EXPECT_TRUE(Playable::op_Equality(other, nullptr));
    EXPECT_TRUE(Playable::op_Equality(other, disposed));
    EXPECT_FALSE(Playable::op_Implicit(other));
    EXPECT_TRUE(Playable::op_Implicit(first));
    EXPECT_TRUE(other->Equals(nullptr));
    // An argument that is not a playable is treated like null, and a released playable equals
    // null, so the answer is true even for a string.
    EXPECT_TRUE(other->Equals(reinterpret_cast<System::Object*>(System::String::FromUtf8("not a playable"))));
    EXPECT_FALSE(other->IsValid());
}

TEST_F(PlayableTest, DisposingTwiceAsksTwiceAndTheSecondFindsNothing)
{
    Playable* playable = NewPlayable();
    playable->Dispose();
    playable->Dispose();
    playable->Finalize();
    // Three requests for two Dispose calls and a finalizer: the managed side does not remember
    // that it was released, so the release call has to tolerate a playable without a node.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"release", "release nothing", "release nothing"}));
}

TEST_F(PlayableTest, WeightsAndListsForwardAfterTheirChecks)
{
    Playable* playable = NewPlayable();
    // Index 0 passes the check against the single input, and the negative weight goes through
    // unchanged because only the index is checked.
    EXPECT_TRUE(playable->SetInputWeight(0, -0.5f));
    EXPECT_EQ(gCalls.back(), "weight 0 -0.500000");
    auto* list = reinterpret_cast<Playable::PlayableList*>(xelcor::NewObject(xelcor::ClassOf<Playable::PlayableList*>()));
    list->_ctor();
    // One entry is put in beforehand; without it a count of 0 would not show that the list was
    // cleared.
    list->Add(playable);
    playable->GetInputs(list);
    EXPECT_EQ(gCalls.back(), "fill list of 0") << "the list is cleared before the engine fills it";
    // The cast gives the null a type, so the form that takes a list is the one called.
    EXPECT_EQ(Raised([&] { playable->GetInputs(static_cast<Playable::PlayableList*>(nullptr)); }).rfind("NullReferenceException", 0), 0u);
}
}  // namespace
