/*
 * Checks when a MessageLoopQueue runs and destroys the messages posted to it. Test messages write
 * their effects into a trace or counter owned by the test, which is then compared after
 * ProcessMessages or after the queue is gone. Producers may post from several threads, but only
 * the test's own thread processes.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Runtime/CoreServices/BackgroundWork/MessageLoopQueue.h"

namespace
{
struct MessageTrace
{
    std::vector<int> executed;
    int destroyed = 0;
};

class TracedMessage : public MessageLoopMessage
{
public:
    TracedMessage(MessageTrace* trace, int id, MessageLoopQueue* repostTo = nullptr)
        : m_Trace(trace), m_Id(id), m_RepostTo(repostTo)
    {
    }
    // Writes to the trace, so the trace must still exist whenever a message is destroyed.
    ~TracedMessage() override { ++m_Trace->destroyed; }
    void Execute() override
    {
        // The follow-up message gets no queue of its own, so the chain ends after one repost.
        m_Trace->executed.push_back(m_Id);
        if (m_RepostTo != nullptr)
            m_RepostTo->PostMessage<TracedMessage>(m_Trace, m_Id + 100);
    }

private:
    MessageTrace* m_Trace;
    int m_Id;
    MessageLoopQueue* m_RepostTo;
};

class CountingMessage : public MessageLoopMessage
{
public:
    explicit CountingMessage(int* count) : m_Count(count) {}
    // The increment needs no lock because messages run only on the thread that calls
    // ProcessMessages.
    void Execute() override { ++*m_Count; }

private:
    int* m_Count;
};
}  // namespace

TEST(MessageLoopQueueTests, MessagesPostedWhileProcessingRunInTheSameStep)
{
    MessageLoopQueue queue;
    MessageTrace trace;
    // Message 1 posts message 101 while it runs; message 2 is already waiting, so the order is 1,
    // 2, 101.
    queue.PostMessage<TracedMessage>(&trace, 1, &queue);
    queue.PostMessage<TracedMessage>(&trace, 2);
    queue.ProcessMessages();
    EXPECT_EQ(trace.executed, (std::vector<int>{1, 2, 101}));
    EXPECT_EQ(trace.destroyed, 3);
    queue.ProcessMessages();
    EXPECT_EQ(trace.executed.size(), 3u);
}

TEST(MessageLoopQueueTests, MessagesFromManyThreadsEachRunOnce)
{
    MessageLoopQueue queue;
    int count = 0;
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([&] {
            for (int i = 0; i < 500; ++i)
                queue.PostMessage<CountingMessage>(&count);  // past the pool's first 8 nodes
        });
    // These steps overlap with the producers, so how many messages they catch varies from run to
    // run.
    for (int step = 0; step < 20; ++step)
        queue.ProcessMessages();
    for (std::thread& producer : producers)
        producer.join();
    // After the joins nothing more can be posted, so this step picks up the rest of the 4 * 500
    // messages.
    queue.ProcessMessages();
    EXPECT_EQ(count, 2000);
}

TEST(MessageLoopQueueTests, UnprocessedMessagesAreDeletedWithTheQueue)
{
    // Declared outside the inner scope because the queue's destructor deletes the message, which
    // then writes here.
    MessageTrace trace;
    {
        MessageLoopQueue queue;
        queue.PostMessage<TracedMessage>(&trace, 1);
    }
    EXPECT_TRUE(trace.executed.empty());
    EXPECT_EQ(trace.destroyed, 1);
}

TEST(MessageLoopQueueTests, StartUpCreatesTheSharedQueue)
{
    MessageLoopQueue& queue = GetMessageLoopQueue();
    EXPECT_EQ(&queue, &GetMessageLoopQueue());
    int count = 0;
    queue.PostMessage<CountingMessage>(&count);
    queue.ProcessMessages();
    EXPECT_EQ(count, 1);
}
