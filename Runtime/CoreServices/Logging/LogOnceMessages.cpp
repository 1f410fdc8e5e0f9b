/*
 * Remembers which once-only entries have been logged, in a mutex-guarded set. PostLogEntryOnce
 * inserts the triple first and posts only if it was new; the lock is released before posting
 * starts, so a slow delivery does not hold up other threads.
 */
#include "Runtime/CoreServices/Logging/LogOnceMessages.h"

#include <new>

#include "Runtime/CoreServices/Startup/RuntimeStatic.h"

bool LogOnceMessages::EntryOrder::operator()(const Entry& a, const Entry& b) const
{
    // The integers decide first, so text is compared only for equal ID and mode. Equal triples
    // give false both ways round, which is how the set recognises a duplicate.
    if (a.instanceID != b.instanceID)
        return a.instanceID < b.instanceID;
    if (a.mode != b.mode)
        return a.mode < b.mode;
    return a.message < b.message;
}

bool LogOnceMessages::Insert(const std::string& message, LogMode mode, int instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    try
    {
        // When two threads insert the same triple, one gets true and the other false.
        return m_Entries.insert(Entry{message, mode, instanceID}).second;
    }
    catch (const std::bad_alloc&)
    {
        return true;  // out of memory: rather log again than lose the message
    }
}

void LogOnceMessages::Clear()
{
    Mutex::AutoLock lock(m_Mutex);
    m_Entries.clear();
}

size_t LogOnceMessages::Count()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Entries.size();
}

namespace
{
// Created by the start-up initialisers; until then every once-only entry logs.
RuntimeStatic<LogOnceMessages> gLogOnceMessages(kMemUtility, 16, "LogMessages", nullptr, kRuntimeStaticCreateAtStartup,
                                                0);
}

LogOnceMessages* GetLogOnceMessages()
{
    return gLogOnceMessages.Get();
}

void PostLogEntryOnce(const std::string& message, LogMode mode, int instanceID)
{
    LogOnceMessages* messages = GetLogOnceMessages();
    if (messages != nullptr && !messages->Insert(message, mode, instanceID))
        return;
    PostLogEntry(message.c_str(), 0, "", 0, mode, instanceID, 0, 0);
}

void ClearLogOnceEntries()
{
    if (LogOnceMessages* messages = GetLogOnceMessages())
        messages->Clear();
}
