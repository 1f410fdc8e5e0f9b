/*
 * Builds command lists from script classes and checks which fields get a command, in what order
 * and with which meta flags, and what is logged for enums and class cycles that cannot be taken as
 * they are. Lists are flat: the commands of a nested class directly follow the command of its
 * block, so a position in the list carries meaning. The name and flag tests build a loose list,
 * while the cycle and thread tests go through a table of lists, which they have to free once they
 * are done with the lists found in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Serialization/ScriptCommandListBuilder.h"
#include "Runtime/Mono/Serialization/ScriptCommandListTable.h"
#include "Runtime/Mono/Tests/ScriptSerializationTestSupport.h"

namespace
{
// Gives one name per command in list order, so an index into the result is also an index into
// list.commands. A command without a name becomes "<callback>", since a std::string cannot be made
// from null.
std::vector<std::string> FieldNamesOf(const ScriptFieldCommandList& list)
{
    std::vector<std::string> names;
    for (const ScriptFieldCommand& command : list.commands)
        names.push_back(command.args.name != nullptr ? command.args.name : "<callback>");
    return names;
}

const char kDepthLimitMessage[] = "Serialization depth limit exceeded at 'SerializationFixture::Cycle";
}  // namespace

class ScriptFieldCommandListTest : public ScriptSerializationTest
{
protected:
    // Builds a new list on each call, outside any cache or table. The kind is used twice, to find
    // the command set and inside the context, and a set must exist for it because the result of
    // the lookup is dereferenced unchecked.
    ScriptFieldCommandList BuildList(const char* className, ScriptTransferKind kind)
    {
        ScriptingClassPtr klass = SerializationClass(className);
        ScriptCommandBuildContext context{klass, klass, &GetCoreScriptingClasses(), 0, kind};
        ScriptFieldCommandList list;
        BuildScriptFieldCommands(*FindScriptCommandSet(kind), context, list, false);
        return list;
    }
};

struct FieldOrderCase
{
    const char* className;
    std::vector<std::string> fields;
};

TEST_F(ScriptFieldCommandListTest, SerializedFieldsInOrderWithBaseClassFirst)
{
    const FieldOrderCase kCases[] = {
        // Not serialized: the not-serialized flag, read-only, private without the attribute,
        // a name with a dot, statics.
        {"Visibility", {"keep", "keptByAttribute"}},
        {"DerivedScript", {"baseValue", "ownValue"}},
        {"BoolThenInt", {"flag", "number"}},
    };
    for (const FieldOrderCase& c : kCases)
    {
        // Stored stream data carries no field names, so writing and reading have to visit the same
        // fields in the same order.
        for (ScriptTransferKind kind : {kScriptTransferStreamWrite, kScriptTransferStreamRead})
            EXPECT_EQ(FieldNamesOf(BuildList(c.className, kind)), c.fields) << c.className << " kind " << kind;
    }
}

TEST_F(ScriptFieldCommandListTest, NestedClassCommandsFollowTheirBlock)
{
    ScriptFieldCommandList list = BuildList("EveryField", kScriptTransferStreamWrite);
    const std::vector<std::string> names = FieldNamesOf(list);
    auto inner = std::find(names.begin(), names.end(), "inner");
    ASSERT_NE(inner, names.end());
    const ScriptFieldCommand& block = list.commands[inner - names.begin()];
    // The block counts the commands that belong to it, here value and label, and not itself. The
    // outer class therefore goes on at inner + 1 + 2, which is nullInner.
    EXPECT_EQ(block.args.commandCount, 2u);
    EXPECT_EQ(*(inner + 1), "value");
    EXPECT_EQ(*(inner + 2), "label");
    EXPECT_EQ(*(inner + 3), "nullInner");
}

TEST_F(ScriptFieldCommandListTest, BoolAndCharAddTheirMetaFlags)
{
    ScriptFieldCommandList list = BuildList("EveryField", kScriptTransferStreamWrite);
    // Both values contain 0x800; the bool adds 0x100 and the char adds 0x2000000. The indexes rely
    // on these two being the first fields of EveryField.
    EXPECT_EQ(list.commands[0].args.metaFlags, 0x900u);
    EXPECT_EQ(list.commands[1].args.metaFlags, 0x2000800u);
}

TEST_F(ScriptFieldCommandListTest, CompositionCycleLogsTheDepthLimitOncePerTable)
{
    DeliveredLogRecorder recorder;
    ScriptingClassPtr klass = SerializationClass("CycleHolder");
    // Starts as 0 and is 1 after the build that logged the limit. One message is expected for the
    // whole table, not one for each transfer kind.
    uint8_t reported = 0;
    ScriptCommandListTable* table = BuildScriptCommandListTable(klass, &reported);
    EXPECT_EQ(recorder.CountOf(kDepthLimitMessage), 1u);
    EXPECT_EQ(reported, 1);
    const ScriptFieldCommandList* write = FindScriptCommandList(table, kScriptTransferStreamWrite);
    ASSERT_NE(write, nullptr);
    // Eight nested levels of class fields; the struct field at the deepest level still counts.
    size_t whereFields = 0;
    for (const ScriptFieldCommand& command : write->commands)
        whereFields += std::string(command.args.name) == "where" ? 1 : 0;
    EXPECT_EQ(whereFields, 4u);
    // The list found above lies in the table, so the table is freed after the last use of write.
    FreeScriptCommandListTable(table);
}

// The error names the enum's own type, also for an array of it.
TEST_F(ScriptFieldCommandListTest, UnsupportedEnumIsReportedOncePerListAndSkipped)
{
    struct Case { const char* className; const char* message; };
    const Case kCases[] = {
        {"ShortEnumHolder", "Unsupported enum type 'SerializationFixture.ShortMood' used for field 'mood' in class 'ShortEnumHolder'"},
        {"ShortEnumArrayHolder",
         "Unsupported enum type 'SerializationFixture.ShortMood' used for field 'moods' in class 'ShortEnumArrayHolder'"},
    };
    for (const Case& c : kCases)
    {
        // One recorder per case, made before the list is built, so the count covers just this
        // build.
        DeliveredLogRecorder recorder;
        ScriptFieldCommandList list = BuildList(c.className, kScriptTransferStreamWrite);
        EXPECT_EQ(recorder.CountOf(c.message), 1u) << c.className;
        // The refused field leaves no command behind, and building goes on with the field after
        // it.
        EXPECT_EQ(FieldNamesOf(list), std::vector<std::string>{"after"}) << c.className;
    }
}

TEST_F(ScriptFieldCommandListTest, ThreadsRacingOnTheFirstTransferShareOneTable)
{
    MonoScriptCache cache;
    cache.klass = SerializationClass("EveryField");
    const ScriptFieldCommandList* seen[2] = {};
    std::vector<std::thread> threads;
    for (int slot = 0; slot < 2; ++slot)
    {
        // The slot is captured by value because the loop changes it while the threads run. Each
        // thread writes its own element of seen, and the joins below make both writes visible
        // here.
        threads.emplace_back([&, slot] {
            // A new thread has to be attached to the runtime before it works with script classes,
            // and is detached again before it ends.
            AttachCurrentThreadToRuntime(ScriptingGetCurrentDomain());
            uint8_t reported = 0;
            seen[slot] = GetScriptCommandList(&cache, kScriptTransferStreamRead, &reported);
            DetachCurrentThreadFromRuntime();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_NE(seen[0], nullptr);
    // Pointers are compared, not contents: two tables with equal lists would fail here.
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(FindScriptCommandList(cache.commandListTable.load(), kScriptTransferStreamRead), seen[0]);
    // The exchange empties the cache before the table is freed, so the cache is not left pointing
    // at freed memory.
    FreeScriptCommandListTable(cache.commandListTable.exchange(nullptr));
}

TEST_F(ScriptFieldCommandListTest, ClassWithoutSerializedFieldsHasAnEmptyList)
{
    // This class comes from FixtureClass, while BuildList looks its classes up through
    // SerializationClass, so the context is put together by hand here.
    ScriptingClassPtr klass = FixtureClass("Mover");
    ScriptCommandBuildContext context{klass, klass, &GetCoreScriptingClasses(), 0, kScriptTransferStreamWrite};
    ScriptFieldCommandList list;
    BuildScriptFieldCommands(GetStreamWriteScriptCommandSet(), context, list, false);
    EXPECT_TRUE(list.commands.empty());
}
