/*
 * Keeps print callbacks in a ring closed by a sentinel, so linking and unlinking need no special
 * case for the first or last node. Adding appends in front of the sentinel, and each walk starts
 * at the node after it and stops on returning to it.
 */
#include "Runtime/CoreServices/Logging/LogPrintCallbacks.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
// Circular doubly linked list; the sentinel is allocated with the first callback.
struct LogPrintCallbackNode
{
    LogPrintCallbackNode* previous;
    LogPrintCallbackNode* next;
    LogPrintCallback callback;
};

LogPrintCallbackNode* gLogPrintCallbackList = nullptr;

LogPrintCallbackNode* NewLogPrintCallbackNode(LogPrintCallback callback)
{
    return NewLabeled<LogPrintCallbackNode>(kMemLog, LogPrintCallbackNode{nullptr, nullptr, callback});
}

bool EnsureLogPrintCallbackSentinel()
{
    if (gLogPrintCallbackList != nullptr)
        return true;
    LogPrintCallbackNode* sentinel = NewLogPrintCallbackNode(nullptr);
    if (sentinel == nullptr)
        return false;
    // A sentinel linked to itself is the empty list: a walk finds next equal to the sentinel and
    // ends at once.
    sentinel->previous = sentinel;
    sentinel->next = sentinel;
    gLogPrintCallbackList = sentinel;
    return true;
}
}

void AddLogPrintCallback(LogPrintCallback callback)
{
    if (callback == nullptr || !EnsureLogPrintCallbackSentinel())
        return;
    LogPrintCallbackNode* node = NewLogPrintCallbackNode(callback);
    if (node == nullptr)
        return;
    LogPrintCallbackNode* sentinel = gLogPrintCallbackList;
    // The old tail is reached through sentinel->previous, so that link must be overwritten last.
    // In an empty list the old tail is the sentinel itself, and both of its links end up at the
    // new node.
    node->previous = sentinel->previous;
    node->next = sentinel;
    sentinel->previous->next = node;
    sentinel->previous = node;
}

void RemoveLogPrintCallback(LogPrintCallback callback)
{
    LogPrintCallbackNode* sentinel = gLogPrintCallbackList;
    if (sentinel == nullptr)
        return;
    for (LogPrintCallbackNode* node = sentinel->next; node != sentinel; node = node->next)
    {
        if (node->callback != callback)
            continue;
        // Only the first match goes; a callback added twice stays registered once.
        node->previous->next = node->next;
        node->next->previous = node->previous;
        DeleteLabeled(node, kMemLog);
        return;
    }
}

void InvokeLogPrintCallbacks(LogType type, const char* format, ...)
{
    LogPrintCallbackNode* sentinel = gLogPrintCallbackList;
    if (sentinel == nullptr)
        return;
    va_list arguments;
    va_start(arguments, format);
    for (LogPrintCallbackNode* node = sentinel->next; node != sentinel; node = node->next)
    {
        va_list callbackArguments;
        // A callback uses up the argument list it reads, so each one gets a fresh copy.
        va_copy(callbackArguments, arguments);
        node->callback(type, format, callbackArguments);
        va_end(callbackArguments);
    }
    va_end(arguments);
}

void CleanupLogPrintCallbacks()
{
    LogPrintCallbackNode* sentinel = gLogPrintCallbackList;
    if (sentinel == nullptr)
        return;
    gLogPrintCallbackList = nullptr;
    LogPrintCallbackNode* node = sentinel->next;
    while (node != sentinel)
    {
        // The link has to be read before its node is freed.
        LogPrintCallbackNode* next = node->next;
        DeleteLabeled(node, kMemLog);
        node = next;
    }
    DeleteLabeled(sentinel, kMemLog);
}
