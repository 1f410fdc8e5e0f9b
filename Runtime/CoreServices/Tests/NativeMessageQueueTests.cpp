/*
 * Posts messages to a NativeMessageQueue and delivers them to a recording receiver in place of a
 * scripting runtime. DeliverNativeMessages looks up the target object by path, converts the stored
 * argument through the receiver's New functions, and hands both to SendToScripts. The fixture
 * installs its receiver globally for the length of a test, and the tests then compare the recorded
 * sends, the queue count and the console text. Posting may happen on other threads, while delivery
 * stays on the test's thread.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Messaging/NativeMessageQueue.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Managed values are stood in for by a tree of records the test owns.
struct FakeValue
{
    std::string kind;
    std::string text;
    // These pointers do not own their targets; the receiver deletes the values. A null entry
    // stands for no value.
    std::vector<FakeValue*> elements;
};

// Plays the object lookup, the script call and the value factory. It keeps every value it makes
// until its own destruction, so the pointers in sentArguments stay valid while a test inspects
// them.
class RecordingReceiver : public NativeMessageReceiver
{
public:
    // FindGameObject hands out addresses of these strings, so the vector must not change between a
    // lookup and the send that uses it.
    std::vector<std::string> objects = {"/Root", "/Root/Child"};
    std::vector<std::string> methodsWithReceivers = {"OnPing"};
    std::vector<std::string> sent;
    // Runs parallel to sent: entry i is the argument of send i.
    std::vector<FakeValue*> sentArguments;
    NativeMessageQueue* postDuringDelivery = nullptr;

    ~RecordingReceiver() override
    {
        for (FakeValue* value : values)
            delete value;
    }

    void* FindGameObject(const char* path) override
    {
        // "Child" becomes "/Root/Child" and is found, while "/Child" stays as it is and matches
        // nothing. A bare "Root" is found by the second comparison, which puts only a slash in
        // front.
        const std::string anchored = path[0] == '/' ? std::string(path) : "/Root/" + std::string(path);
        for (const std::string& object : objects)
            if (object == anchored || (path[0] != '/' && object == "/" + std::string(path)))
                return const_cast<std::string*>(&object);
        return nullptr;
    }
    bool SendToScripts(void* gameObject, const char* method, void* argument) override
    {
        // The object pointer is the string that FindGameObject returned, so the cast goes back to
        // the same type. The send is recorded even if no method matches below.
        sent.push_back(*static_cast<std::string*>(gameObject) + "." + method);
        sentArguments.push_back(static_cast<FakeValue*>(argument));
        if (postDuringDelivery != nullptr)
        {
            NativeMessageArgument none;
            postDuringDelivery->Post("/Root", "OnPing", std::move(none));
            // Cleared after one post; otherwise each delivered message would queue another.
            postDuringDelivery = nullptr;
        }
        // The result tells the caller whether a script took the message; false leads to the "does
        // not have receiver" text.
        for (const std::string& known : methodsWithReceivers)
            if (known == method)
                return true;
        return false;
    }
    void* NewBoxedInteger(int32_t value) override { return Make("int", std::to_string(value)); }
    void* NewBoxedFloat(float value) override { return Make("float", std::to_string(value)); }
    // The length decides the size, so zero bytes inside the text survive.
    void* NewString(const char* bytes, int32_t length) override { return Make("string", std::string(bytes, size_t(length))); }
    void* NewObjectArray(int32_t count) override
    {
        FakeValue* array = Make("array", "");
        // Slots start as null, so an element that is never set stays null.
        array->elements.resize(size_t(count), nullptr);
        return array;
    }
    void SetArrayElement(void* array, int32_t index, void* value) override
    {
        static_cast<FakeValue*>(array)->elements[size_t(index)] = static_cast<FakeValue*>(value);
    }

private:
    FakeValue* Make(const char* kind, const std::string& text)
    {
        values.push_back(new FakeValue{kind, text, {}});
        return values.back();
    }
    std::vector<FakeValue*> values;
};

class NativeMessageQueueTest : public testing::Test
{
protected:
    void SetUp() override { SetNativeMessageReceiver(&receiver); }
    // Removes the global pointer before the fixture's receiver member is destroyed.
    void TearDown() override { SetNativeMessageReceiver(nullptr); }

    // Leaving out the argument posts a message without a value. The argument is moved on, so a
    // caller that passed it with std::move should not reuse it.
    bool Post(const char* object, const char* method, NativeMessageArgument argument = {})
    {
        return queue.Post(object, method, std::move(argument));
    }

    RecordingReceiver receiver;
    NativeMessageQueue queue;
};

// Wraps the integer 42 in the given number of one-element arrays: 0 gives 42 itself, 2 gives an
// array holding an array holding 42.
NativeMessageArgument NestedArrays(int levels)
{
    NativeMessageArgument argument;
    if (levels == 0)
    {
        argument.SetInteger(42);
        return argument;
    }
    argument.SetArray(1);
    argument.GetElement(0) = NestedArrays(levels - 1);
    return argument;
}
}  // namespace

TEST_F(NativeMessageQueueTest, DeliversInOrderWithConvertedArguments)
{
    NativeMessageArgument number;
    number.SetInteger(7);
    NativeMessageArgument text;
    // The explicit length 3 carries the text past its embedded zero byte.
    text.SetString("a\0b", 3);
    NativeMessageArgument list;
    list.SetArray(2);
    list.GetElement(0).SetFloat(0.5f);
    Post("/Root", "OnPing", std::move(number));
    Post("Child", "OnPing", std::move(text));
    Post("/Root", "OnPing", std::move(list));
    DeliverNativeMessages(queue);
    ASSERT_EQ(receiver.sent.size(), 3u);
    EXPECT_EQ(receiver.sent[0], "/Root.OnPing");
    EXPECT_EQ(receiver.sent[1], "/Root/Child.OnPing");
    EXPECT_EQ(receiver.sentArguments[0]->text, "7");
    EXPECT_EQ(receiver.sentArguments[1]->text, std::string("a\0b", 3));
    ASSERT_EQ(receiver.sentArguments[2]->elements.size(), 2u);
    EXPECT_EQ(receiver.sentArguments[2]->elements[0]->kind, "float");
    EXPECT_EQ(receiver.sentArguments[2]->elements[1], nullptr);  // an element never set is no value
    EXPECT_EQ(queue.GetCount(), 0);
}

TEST_F(NativeMessageQueueTest, ASlashAnchorsTheLookupAtTheRoots)
{
    LogCapture log;
    Post("/Child", "OnPing");
    DeliverNativeMessages(queue);
    EXPECT_TRUE(receiver.sent.empty());
    EXPECT_EQ(log.ConsoleText(), "SendMessage: object /Child not found!\n");
}

TEST_F(NativeMessageQueueTest, MissingReceiverIsPrintedAndTheQueueEmpties)
{
    LogCapture log;
    // The object exists but the method is not in methodsWithReceivers, so this reaches the second
    // kind of message and not "not found".
    Post("/Root", "OnPong");
    Post(nullptr, nullptr);  // absent names count as empty
    DeliverNativeMessages(queue);
    EXPECT_EQ(log.ConsoleText(), "SendMessage: object /Root does not have receiver for function OnPong!\n"
                                 "SendMessage: object  not found!\n");
    EXPECT_EQ(queue.GetCount(), 0);
}

TEST_F(NativeMessageQueueTest, NestingBeyondTheLimitArrivesAsNull)
{
    // Twelve levels go past the limit, so the 42 at the bottom must not arrive.
    Post("/Root", "OnPing", NestedArrays(12));
    DeliverNativeMessages(queue);
    ASSERT_EQ(receiver.sentArguments.size(), 1u);
    FakeValue* value = receiver.sentArguments[0];
    // Counting starts at 1 and adds 1 per array, so a final depth of limit + 1 means that exactly
    // limit arrays were converted and the innermost holds null.
    int depth = 1;
    while (value != nullptr && value->kind == "array")
    {
        value = value->elements[0];
        ++depth;
    }
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(depth, kMaxNativeMessageArgumentDepth + 1);
}

TEST_F(NativeMessageQueueTest, AMessagePostedDuringDeliveryWaitsForTheNextStep)
{
    receiver.postDuringDelivery = &queue;
    Post("/Root", "OnPing");
    // The receiver posts during this call. That message stays queued, which gives one send and a
    // count of 1.
    DeliverNativeMessages(queue);
    EXPECT_EQ(receiver.sent.size(), 1u);
    EXPECT_EQ(queue.GetCount(), 1);
    DeliverNativeMessages(queue);
    EXPECT_EQ(receiver.sent.size(), 2u);
}

TEST_F(NativeMessageQueueTest, ProducersOnOtherThreadsAreNotLost)
{
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([this] {
            // Producers only post; the receiver's vectors are touched by the delivering thread
            // alone and need no lock.
            for (int i = 0; i < 100; ++i)
                Post("/Root", "OnPing");
        });
    int delivered = 0;
    while (delivered < 400)
    {
        DeliverNativeMessages(queue);
        delivered = int(receiver.sent.size());
        if (delivered < 400)
            std::this_thread::yield();
    }
    for (std::thread& producer : producers)
        producer.join();
    // All 400 have arrived by now, so this extra delivery would expose a message that was queued
    // twice.
    DeliverNativeMessages(queue);
    EXPECT_EQ(receiver.sent.size(), 400u);
}

TEST_F(NativeMessageQueueTest, WithoutAReceiverEveryObjectIsNotFound)
{
    // Replaces the receiver set by the fixture; without one the lookup fails even for a path that
    // would exist.
    SetNativeMessageReceiver(nullptr);
    LogCapture log;
    Post("/Root", "OnPing");
    DeliverNativeMessages(queue);
    EXPECT_EQ(log.ConsoleText(), "SendMessage: object /Root not found!\n");
}

TEST(NativeMessageArgument, BadStringsAndArraysAreRefused)
{
    NativeMessageArgument argument;
    EXPECT_FALSE(argument.SetString(nullptr, 4));
    EXPECT_FALSE(argument.SetString("x", -1));
    EXPECT_FALSE(argument.SetArray(-3));
    // The refused calls must leave the argument without a value, not half changed.
    EXPECT_EQ(argument.GetType(), NativeMessageArgument::kNone);
    EXPECT_TRUE(GetNativeMessageQueue().GetCount() >= 0);
}
