/*
 * Carries messages from posting threads to the thread that delivers them. Post builds a
 * self-contained message from copied names and a moved argument, then appends it under the mutex;
 * DeliverNativeMessages swaps the whole list out and, for each message in posting order, looks up
 * the object, converts the argument and calls the scripts through the receiver. Messages are raw
 * labelled allocations, so each one must end in DestroyMessage.
 */
#include "Runtime/CoreServices/Messaging/NativeMessageQueue.h"

#include <cstring>
#include <new>
#include <utility>

#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Startup/RuntimeStatic.h"

namespace
{
constexpr MemoryLabel kQueueLabel = kMemDefault;

RuntimeStatic<NativeMessageQueue> gNativeMessageQueue(kMemDefault, 16, "NativeMessageQueue", nullptr,
                                                      kRuntimeStaticCreateOnDemand, 0);
// Not owned and not locked: the receiver must outlive its use here, and should be set on the
// delivering thread.
NativeMessageReceiver* gReceiver = nullptr;

// Null text is copied as an empty string, so a null result can only mean that the allocation
// failed.
char* CopyName(const char* text)
{
    if (text == nullptr)
        text = "";
    const size_t length = std::strlen(text);
    char* copy = static_cast<char*>(AllocateLabeled(length + 1, kQueueLabel, 16, "", __LINE__));
    if (copy != nullptr)
        std::memcpy(copy, text, length + 1);
    return copy;
}

// Recurses through arrays, with the outermost argument at depth 1. Depth 10 is still converted and
// depth 11 gives null, so an array at depth 10 arrives with its full length but only null
// elements.
void* ConvertAtDepth(const NativeMessageArgument& argument, NativeMessageReceiver& receiver, int depth)
{
    if (depth > kMaxNativeMessageArgumentDepth)
        return nullptr;
    switch (argument.GetType())
    {
        case NativeMessageArgument::kInteger:
            return receiver.NewBoxedInteger(argument.GetInteger());
        case NativeMessageArgument::kFloat:
            return receiver.NewBoxedFloat(argument.GetFloat());
        case NativeMessageArgument::kString:
            return receiver.NewString(argument.GetStringBytes(), argument.GetStringLength());
        case NativeMessageArgument::kArray:
        {
            void* array = receiver.NewObjectArray(argument.GetArrayCount());
            if (array == nullptr)
                return nullptr;
            for (int32_t i = 0; i < argument.GetArrayCount(); ++i)
                receiver.SetArrayElement(array, i, ConvertAtDepth(argument.GetElement(i), receiver, depth + 1));
            return array;
        }
        default:
            return nullptr;
    }
}

void DeliverOne(const NativeMessageQueue::Message& message, NativeMessageReceiver* receiver)
{
    // A missing receiver takes the same path as an unknown object, so past the check below the
    // receiver can be dereferenced.
    void* gameObject = receiver != nullptr ? receiver->FindGameObject(message.objectName) : nullptr;
    if (gameObject == nullptr)
    {
        PrintConsole("SendMessage: object %s not found!\n", message.objectName);
        return;
    }
    void* argument = ConvertNativeMessageArgument(message.argument, *receiver);
    if (!receiver->SendToScripts(gameObject, message.methodName, argument))
        PrintConsole("SendMessage: object %s does not have receiver for function %s!\n", message.objectName,
                     message.methodName);
}
}  // namespace

// Takes no lock, so no other thread may still be using the queue. Messages never delivered are
// freed here.
NativeMessageQueue::~NativeMessageQueue()
{
    for (size_t i = m_Messages.size(); i-- > 0;)
        DestroyMessage(m_Messages[i]);
}

bool NativeMessageQueue::Post(const char* objectName, const char* methodName, NativeMessageArgument&& argument)
{
    void* memory = AllocateLabeled(sizeof(Message), kQueueLabel, 16, "", __LINE__);
    if (memory == nullptr)
        return false;
    // From here the argument belongs to the message: a later failure destroys it too, whereas a
    // failed allocation above leaves it with the caller.
    Message* message = new (memory) Message{CopyName(objectName), CopyName(methodName), std::move(argument)};
    if (message->objectName == nullptr || message->methodName == nullptr)
    {
        DestroyMessage(message);
        return false;
    }
    Mutex::AutoLock lock(m_Mutex);
    if (m_Messages.emplace_back(message) == nullptr)
    {
        DestroyMessage(message);
        return false;
    }
    return true;
}

int NativeMessageQueue::GetCount()
{
    Mutex::AutoLock lock(m_Mutex);
    return int(m_Messages.size());
}

// The swap also puts the caller's old contents into the queue, so the list passed in should be
// empty.
void NativeMessageQueue::TakeAll(dynamic_array<Message*>& messages)
{
    Mutex::AutoLock lock(m_Mutex);
    std::swap(messages, m_Messages);
}

// The names are freed first because their pointers are read from the message itself. The explicit
// destructor call releases the argument before the raw memory goes.
void NativeMessageQueue::DestroyMessage(Message* message)
{
    FreeLabeled(message->objectName, kQueueLabel);
    FreeLabeled(message->methodName, kQueueLabel);
    message->~Message();
    FreeLabeled(message, kQueueLabel);
}

NativeMessageQueue& GetNativeMessageQueue()
{
    // Producers on any thread may be first to ask.
    static Mutex creation;
    Mutex::AutoLock lock(creation);
    gNativeMessageQueue.EnsureCreated();
    return *gNativeMessageQueue.Get();
}

void SetNativeMessageReceiver(NativeMessageReceiver* receiver)
{
    gReceiver = receiver;
}

void* ConvertNativeMessageArgument(const NativeMessageArgument& argument, NativeMessageReceiver& receiver)
{
    return ConvertAtDepth(argument, receiver, 1);
}

void DeliverNativeMessages(NativeMessageQueue& queue)
{
    // Delivered outside the lock: a script that posts a message while it runs neither
    // changes the list being walked nor keeps other threads waiting for the whole step.
    dynamic_array<NativeMessageQueue::Message*> messages(kQueueLabel);
    queue.TakeAll(messages);
    // The receiver is read anew for each message, so a script that replaces it affects the rest of
    // this batch.
    for (NativeMessageQueue::Message* message : messages)
        DeliverOne(*message, gReceiver);
    for (size_t i = messages.size(); i-- > 0;)
        NativeMessageQueue::DestroyMessage(messages[i]);
}
