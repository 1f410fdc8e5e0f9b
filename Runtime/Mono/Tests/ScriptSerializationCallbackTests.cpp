/*
 * Checks when a script's serialization callbacks run, first in the built command list and then in
 * real transfers. Scripts are written to bytes and read back into a second object, and the
 * counters and values kept by the fixture classes show which callback ran, at what point, and what
 * a thrown exception changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Mono/Serialization/ScriptCommandListBuilder.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/Tests/ScriptSerializationFixtureClasses.h"
#include "Runtime/Mono/Tests/ScriptSerializationTestSupport.h"
#include "Tests/Support/LogCapture.h"

using namespace SerializationFixture;

class ScriptSerializationCallbackTest : public ScriptSerializationTest
{
};

TEST_F(ScriptSerializationCallbackTest, BeforeSerializeRunsFirstAndAfterDeserializeLast)
{
    ScriptingClassPtr klass = SerializationClass("CallbackScript");
    for (ScriptTransferKind kind : {kScriptTransferStreamWrite, kScriptTransferStreamRead})
    {
        ScriptCommandBuildContext context{klass, klass, &GetCoreScriptingClasses(), 0, kind};
        ScriptFieldCommandList list;
        BuildScriptFieldCommands(*FindScriptCommandSet(kind), context, list, false);
        // Both callbacks are listed for either kind; choosing the one that fits the direction
        // happens later, during the transfer, as the next test's counters show.
        ASSERT_EQ(list.commands.size(), 3u) << kind;
        EXPECT_TRUE(list.commands[0].args.isBeforeSerialize) << kind;
        EXPECT_STREQ(list.commands[1].args.name, "stored") << kind;
        EXPECT_TRUE(list.commands[2].args.isAfterDeserialize) << kind;
    }
}

TEST_F(ScriptSerializationCallbackTest, WriteAsksBeforeAndReadTellsAfter)
{
    auto* written = NewScript<CallbackScript>("CallbackScript");
    const std::vector<uint8_t> bytes = WriteScriptFields(written);
    EXPECT_EQ(written->beforeCalls, 1);
    EXPECT_EQ(written->afterCalls, 0);
    // The callback raises beforeCalls to 1 and sets stored to 100 + 1 = 101, written as four bytes
    // with the lowest first.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{101, 0, 0, 0})) << "the value set by the callback is the one written";

    auto* read = NewScript<CallbackScript>("CallbackScript");
    EXPECT_EQ(ReadScriptFields(read, bytes), bytes.size());
    EXPECT_EQ(read->beforeCalls, 0);
    EXPECT_EQ(read->afterCalls, 1);
    EXPECT_EQ(read->storedWhenRead, 101) << "told after every field was read";
}

TEST_F(ScriptSerializationCallbackTest, ThrowingCallbackIsLoggedAndTheTransferGoesOn)
{
    auto* script = NewScript<ThrowingCallbackScript>("ThrowingCallbackScript");
    script->stored = 7;
    LogCapture log;
    const std::vector<uint8_t> bytes = WriteScriptFields(script);
    // The callback throws without touching stored, so the 7 set above is what gets written.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{7, 0, 0, 0}));
    EXPECT_TRUE(log.ContainsSubstring("before serialize failed"));
    auto* read = NewScript<ThrowingCallbackScript>("ThrowingCallbackScript");
    ReadScriptFields(read, bytes);
    EXPECT_EQ(read->stored, 7);
    // The capture spans both transfers, so the differing message texts tell the two callbacks
    // apart.
    EXPECT_TRUE(log.ContainsSubstring("after deserialize failed"));
}
