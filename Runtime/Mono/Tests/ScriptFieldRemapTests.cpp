/*
 * Runs remap transfers over script objects: a functor is asked for the new ID of each reference
 * reached, and write-back decides whether its answers are stored in the fields. Tests fill a
 * script, let TableFunctor translate and record IDs, and then compare the fields by wrapper
 * pointer. The list test works on classes without instances and shows that fields which cannot
 * lead to a reference get no command, while callbacks do.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/Serialization/ScriptCommandListBuilder.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Mono/Tests/ScriptSerializationFixtureClasses.h"
#include "Runtime/Mono/Tests/ScriptSerializationTestSupport.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"

using namespace SerializationFixture;

namespace
{
// Maps IDs by a table (others unchanged) and notes each ID and the flags it came with.
class TableFunctor : public GenerateIDFunctor
{
public:
    std::map<int32_t, int32_t> mapping;
    // Kept in call order and with repeats, so seen[0] is the first reference visited.
    std::vector<std::pair<int32_t, uint32_t>> seen;

    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t metaFlags) override
    {
        seen.emplace_back(oldInstanceID, metaFlags);
        auto found = mapping.find(oldInstanceID);
        // An ID without an entry comes back as it is. That includes 0, so null references stay
        // null under any mapping that has no entry for 0.
        return found != mapping.end() ? found->second : oldInstanceID;
    }
};

// The tests compare these results by pointer, which relies on getting the same wrapper for an
// object on repeated calls.
OrvexEngine::Object* WrapperOf(Object* object)
{
    return reinterpret_cast<OrvexEngine::Object*>(GetOrCreateManagedWrapper(object));
}
}  // namespace

class ScriptFieldRemapTest : public ScriptSerializationTest
{
protected:
    // Passes no cache, so the remap does not depend on lists kept from another test. The functor
    // is taken by reference, and what it recorded can be read afterwards.
    static void Remap(ScriptingObjectPtr instance, GenerateIDFunctor& functor, bool writeBack)
    {
        RemapTransfer transfer(functor, 0, writeBack);
        TransferScriptData(transfer, instance, ScriptingObjectGetClass(instance), nullptr);
    }

    std::vector<std::string> RemapListNames(const char* className)
    {
        ScriptingClassPtr klass = SerializationClass(className);
        ScriptCommandBuildContext context{klass, klass, &GetCoreScriptingClasses(), 0, kScriptTransferRemap};
        ScriptFieldCommandList list;
        BuildScriptFieldCommands(GetRemapScriptCommandSet(), context, list, false);
        std::vector<std::string> names;
        for (const ScriptFieldCommand& command : list.commands)
            names.push_back(command.args.name != nullptr ? command.args.name : "<callback>");
        return names;
    }
};

TEST_F(ScriptFieldRemapTest, ListHoldsOnlyWhatCanReachAReference)
{
    // The name target appears three times: as a field of its own, and after holder and holders,
    // whose nested commands follow them. The list is built from the class, so nullTargets is
    // present whatever an instance holds.
    EXPECT_EQ(RemapListNames("RemapFixture"), (std::vector<std::string>{"target", "targets", "nullTargets", "holder", "target", "holders",
                                                                        "target"}));
    EXPECT_TRUE(RemapListNames("Trio").empty());
    EXPECT_TRUE(RemapListNames("EngineRecords").empty()) << "curves, gradients and insets hold no reference";
    // No reference is listed for this class, yet its list is not empty: two nameless commands
    // remain for the callbacks.
    EXPECT_EQ(RemapListNames("CallbackScript"), (std::vector<std::string>{"<callback>", "<callback>"}));
}

TEST_F(ScriptFieldRemapTest, WriteBackRewritesFieldsAndElements)
{
    TextAsset* a = NewTextAsset();
    TextAsset* b = NewTextAsset();
    auto* script = NewScript<RemapFixture>("RemapFixture");
    script->target = WrapperOf(a);
    // Slot 1 stays null and is checked below, so the remap must not turn an empty slot into a
    // reference.
    script->targets = System::SZArray<OrvexEngine::Object*>::New(2);
    script->targets->At(0) = WrapperOf(a);
    script->holder.target = WrapperOf(a);
    script->holders = System::SZArray<Holder>::New(1);
    script->holders->At(0).target = WrapperOf(a);

    TableFunctor functor;
    // All four references set above point to a, so this single entry has to change each of them:
    // the plain field, the array element, the nested field and the field inside an array element.
    functor.mapping[a->GetInstanceID()] = b->GetInstanceID();
    Remap(reinterpret_cast<ScriptingObjectPtr>(script), functor, true);

    EXPECT_EQ(script->target, WrapperOf(b));
    EXPECT_EQ(script->targets->At(0), WrapperOf(b));
    EXPECT_EQ(script->targets->At(1), nullptr);
    EXPECT_EQ(script->holder.target, WrapperOf(b));
    EXPECT_EQ(script->holders->At(0).target, WrapperOf(b));
    ASSERT_NE(script->nullTargets, nullptr) << "a null array becomes an empty one";
    EXPECT_EQ(script->nullTargets->Length(), 0);
    DeleteObject(a);
    DeleteObject(b);
}

TEST_F(ScriptFieldRemapTest, WithoutWriteBackADestroyedTargetBecomesNull)
{
    TextAsset* live = NewTextAsset();
    TextAsset* doomed = NewTextAsset();
    auto* script = NewScript<RemapFixture>("RemapFixture");
    script->target = WrapperOf(doomed);
    script->holder.target = WrapperOf(live);
    // Deleted after its wrapper was stored, so the field holds a wrapper whose object is gone.
    DeleteObject(doomed);

    // The mapping is empty and no ID is changed, so the null found below comes from the destroyed
    // object and not from the functor.
    TableFunctor functor;
    Remap(reinterpret_cast<ScriptingObjectPtr>(script), functor, false);
    EXPECT_EQ(script->target, nullptr);
    EXPECT_EQ(script->holder.target, WrapperOf(live));
    EXPECT_EQ(script->nullTargets, nullptr) << "nothing is stored back without write-back";
    DeleteObject(live);
}

TEST_F(ScriptFieldRemapTest, FunctorSeesTheEnclosingFlags)
{
    auto* script = NewScript<RemapFixture>("RemapFixture");
    TableFunctor functor;
    // The transfer is made here and not through Remap, because the flag has to be pushed before
    // the script is transferred.
    RemapTransfer transfer(functor, 0, false);
    transfer.PushMetaFlag(0x10);
    TransferScriptData(transfer, reinterpret_cast<ScriptingObjectPtr>(script), SerializationClass("RemapFixture"), nullptr);
    ASSERT_FALSE(functor.seen.empty());
    // The target was not set, so its ID is 0, and it is still passed to the functor. The flags
    // combine to 0x10 | 0x800 = 0x810.
    EXPECT_EQ(functor.seen[0], (std::pair<int32_t, uint32_t>{0, 0x10u | 0x800u})) << "the field's flags ORed with the enclosing ones";
}

TEST_F(ScriptFieldRemapTest, RemapAsksBeforeAlwaysAndTellsAfterOnlyWhenWritingBack)
{
    struct Case { bool writeBack; int32_t expectedAfterCalls; };
    for (const Case& c : {Case{false, 0}, Case{true, 1}})
    {
        // A new script for each case, so the call counters do not carry over from the case before.
        auto* script = NewScript<CallbackScript>("CallbackScript");
        TableFunctor functor;
        Remap(reinterpret_cast<ScriptingObjectPtr>(script), functor, c.writeBack);
        EXPECT_EQ(script->beforeCalls, 1) << c.writeBack;
        EXPECT_EQ(script->afterCalls, c.expectedAfterCalls) << c.writeBack;
    }
}
