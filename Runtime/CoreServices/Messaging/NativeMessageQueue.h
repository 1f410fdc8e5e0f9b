#pragma once

#include "Runtime/CoreServices/Messaging/NativeMessageArgument.h"
#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// What delivering a native message needs from the scene and the scripting bridge; the
// scripting layer fills it. Managed values are opaque here.
class NativeMessageReceiver
{
public:
    virtual ~NativeMessageReceiver() = default;
    // The game object at a hierarchy path (a leading "/" anchors at the roots), or null.
    virtual void* FindGameObject(const char* path) = 0;
    // Sends method with the argument to every script of the object; false when no script
    // had such a method.
    virtual bool SendToScripts(void* gameObject, const char* method, void* argument) = 0;
    virtual void* NewBoxedInteger(int32_t value) = 0;
    virtual void* NewBoxedFloat(float value) = 0;
    virtual void* NewString(const char* bytes, int32_t length) = 0;
    virtual void* NewObjectArray(int32_t count) = 0;
    virtual void SetArrayElement(void* array, int32_t index, void* value) = 0;
};

// Messages addressed by object path and method name to the scripts of that object, posted
// from any thread and delivered on the main thread once per frame.
class NativeMessageQueue
{
public:
    NativeMessageQueue() = default;
    ~NativeMessageQueue();
    NativeMessageQueue(const NativeMessageQueue&) = delete;
    NativeMessageQueue& operator=(const NativeMessageQueue&) = delete;

    // The queue takes the argument; null names count as empty. False when out of memory.
    bool Post(const char* objectName, const char* methodName, NativeMessageArgument&& argument);
    int GetCount();

    struct Message;
    // Moves every queued message out under the lock, so delivery runs without it.
    void TakeAll(dynamic_array<Message*>& messages);
    static void DestroyMessage(Message* message);

private:
    Mutex m_Mutex;
    dynamic_array<Message*> m_Messages{kMemDefault};
};

struct NativeMessageQueue::Message
{
    char* objectName;
    char* methodName;
    NativeMessageArgument argument;
};

NativeMessageQueue& GetNativeMessageQueue();
// Filled by the scripting layer; without one every object counts as not found.
void SetNativeMessageReceiver(NativeMessageReceiver* receiver);
// Main thread, once per frame. Messages posted while it runs (also by the scripts it calls)
// wait for the next frame.
void DeliverNativeMessages(NativeMessageQueue& queue);
// The managed value of an argument; null for none and beyond the nesting limit.
void* ConvertNativeMessageArgument(const NativeMessageArgument& argument, NativeMessageReceiver& receiver);

constexpr int kMaxNativeMessageArgumentDepth = 10;
