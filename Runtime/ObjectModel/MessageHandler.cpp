/*
 * Numbers the messages, collects handlers per class and turns them into tables that tell which
 * class takes which message and that deliver it. The order matters: messages are numbered first,
 * because a registration with a negative message index is dropped; registrations then go to
 * temporary tables; BuildHandlerTables adds inherited handlers, publishes the result and computes
 * the support bits. Queries and Deliver read only the published tables, so a registration has no
 * effect before a build. The free functions at the end forward to one process-wide handler.
 */
#include "Runtime/ObjectModel/MessageHandler.h"

#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/KnownClassIDs.h"
#include "Runtime/ObjectModel/Object.h"

namespace
{
MessageHandler* gMessageHandler = nullptr;

// Compares the text, since a map keyed by bare pointers would otherwise order by address and miss
// equal names from different definitions.
struct MessageNameLess
{
    bool operator()(const char* a, const char* b) const { return strcmp(a, b) < 0; }
};

int HighestRegisteredClassID()
{
    int highest = -1;
    // The scan runs to the end because IDs may have gaps; the last hit is the highest.
    for (int classID = 0; classID < kClassIDCount; ++classID)
        if (Object::FindClassRecord(classID) != nullptr)
            highest = classID;
    return highest;
}

int HighestComponentClassID()
{
    std::vector<int> components;
    Object::CollectDerivedClassIDs(kClassIDComponent, components, false);
    // Taking the last element as the highest relies on the IDs being collected in ascending order.
    return components.empty() ? -1 : components.back();
}
}

MessageHandlerFunction MessageForwarder::HandlerFor(int messageIndex) const
{
    // A table is only as long as its highest registered index requires, so an index past its end
    // simply means no handler.
    if (messageIndex < 0 || size_t(messageIndex) >= handlers.size())
        return nullptr;
    return handlers[messageIndex];
}

void MessageHandler::InitializeMessageIdentifiers(const MessageIdentifierList& messages)
{
    std::map<const char*, const MessageIdentifier*, MessageNameLess> byName;
    for (const MessageIdentifier* message : messages)
    {
        // Such messages get no index here and take no part in the conflict checks.
        if (message->options & MessageIdentifier::kNotInHandlerTable)
            continue;
        // The first definition of a name is the one kept; later ones are only compared with it,
        // and a conflict is logged without stopping the numbering.
        auto [found, inserted] = byName.emplace(message->name, message);
        if (inserted)
            continue;
        const MessageIdentifier& first = *found->second;
        const std::string conflict = std::string("There are conflicting definitions of the message: ") +
                                     message->name +
                                     ". The parameter of one message has to be the same across all definitions of "
                                     "that message.";
        if (first.parameterClassID != message->parameterClassID)
            PostLogEntry(conflict.c_str(), 0, "", __LINE__, kLogModeError);
        if (first.parameterClassName != message->parameterClassName)
            PostLogEntry(conflict.c_str(), 0, "", __LINE__, kLogModeError);
        if (first.options != message->options)
            PostLogEntry((std::string("There are conflicting options of the message: ") + message->name).c_str(), 0,
                         "", __LINE__, kLogModeError);
    }

    m_Messages.clear();
    m_MessageIndexByName.clear();
    for (const auto& [name, message] : byName)
    {
        // Indices follow the sorted names: messages listed as B, A, C get 1, 0, 2. The index must
        // equal the position in m_Messages, which GetMessageIdentifier relies on.
        int index = int(m_Messages.size());
        m_Messages.push_back(*message);
        m_Messages.back().messageIndex = index;
        m_MessageIndexByName[name] = index;
    }
    m_MessageCount = int(m_Messages.size());

    // Every numbered definition gets the index, duplicates too, because callers pass their own
    // definition and its messageIndex is what the tables are looked up by.
    for (MessageIdentifier* message : messages)
    {
        auto found = m_MessageIndexByName.find(message->name);
        if (found != m_MessageIndexByName.end() && !(message->options & MessageIdentifier::kNotInHandlerTable))
            message->messageIndex = found->second;
    }
}

MessageForwarder& MessageHandler::TemporaryTable(int classID)
{
    // Worked out on first use and then kept; while no component class is found it is asked for
    // again.
    if (m_HighestComponentClassID < 0)
        m_HighestComponentClassID = HighestComponentClassID();
    // Sizing for all component classes at once avoids growing step by step: class 20 with a
    // highest component ID of 300 gives 301 tables. Growth moves the tables, so a returned
    // reference must not be kept across another call.
    size_t needed = size_t(std::max(classID, m_HighestComponentClassID)) + 1;
    if (m_TemporaryForwarders.size() < needed)
        m_TemporaryForwarders.resize(needed);
    return m_TemporaryForwarders[classID];
}

void MessageHandler::RegisterMessageCallback(int classID, const MessageIdentifier& message,
                                             MessageHandlerFunction handler, int expectedParameterClassID)
{
    int index = message.messageIndex;
    if (classID < 0 || classID >= kClassIDCount || index < 0)
        return;
    MessageForwarder& table = TemporaryTable(classID);
    if (table.handlers.size() < size_t(index) + 1)
    {
        // Both vectors grow together, as BuildHandlerTables checks only the length of handlers
        // before reading the expected parameter.
        table.handlers.resize(size_t(index) + 1, nullptr);
        table.expectedParameterClassIDs.resize(size_t(index) + 1, 0);
    }
    // Registering the same class and message again replaces the earlier handler.
    table.handlers[index] = handler;
    table.expectedParameterClassIDs[index] = expectedParameterClassID;
}

void MessageHandler::RegisterGenericMessageHandler(int classID, MessageHandlerFunction handler,
                                                   MessageCanHandleFunction canHandle)
{
    if (classID < 0 || classID >= kClassIDCount)
        return;
    MessageForwarder& table = TemporaryTable(classID);
    table.genericHandler = handler;
    table.canHandle = canHandle;
}

bool MessageHandler::HasMessageCallbackInTables(const std::vector<MessageForwarder>& tables, int classID,
                                                int messageIndex) const
{
    if (classID < 0 || size_t(classID) >= tables.size() || messageIndex < 0 || messageIndex >= m_MessageCount)
        return false;
    const MessageForwarder& table = tables[classID];
    if (table.HandlerFor(messageIndex) != nullptr)
        return true;
    // A generic handler counts only for messages flagged for scripts; a specific handler counts
    // whatever the options.
    return table.genericHandler != nullptr && (m_Messages[messageIndex].options & MessageIdentifier::kSendToScripts);
}

void MessageHandler::BuildHandlerTables()
{
    int classCount = HighestRegisteredClassID() + 1;
    if (m_TemporaryForwarders.size() < size_t(classCount))
        m_TemporaryForwarders.resize(size_t(classCount));

    // Inherit from the nearest ancestor that handles a message; Object contributes nothing.
    for (int classID = 0; classID < classCount; ++classID)
    {
        if (Object::FindClassRecord(classID) == nullptr)
            continue;
        MessageForwarder& table = m_TemporaryForwarders[classID];
        // Walking upwards and filling only empty entries makes the nearest ancestor win: if parent
        // and grandparent both handle message 3, the class gets the parent's handler. The outer
        // vector must not grow in this loop, since table and inherited refer into it.
        for (int ancestor = Object::GetSuperClassID(classID); ancestor != 0; ancestor = Object::GetSuperClassID(ancestor))
        {
            const MessageForwarder& inherited = m_TemporaryForwarders[ancestor];
            for (size_t index = 0; index < inherited.handlers.size(); ++index)
            {
                if (inherited.handlers[index] == nullptr || table.HandlerFor(int(index)) != nullptr)
                    continue;
                if (table.handlers.size() < index + 1)
                {
                    table.handlers.resize(index + 1, nullptr);
                    table.expectedParameterClassIDs.resize(index + 1, 0);
                }
                table.handlers[index] = inherited.handlers[index];
                // The expected parameter travels with its handler, so that the type check below
                // also judges inherited ones.
                table.expectedParameterClassIDs[index] = inherited.expectedParameterClassIDs[index];
            }
            if (table.genericHandler == nullptr)
            {
                // The two are copied as a pair, so canHandle comes from the same class as the
                // handler it speaks for.
                table.genericHandler = inherited.genericHandler;
                table.canHandle = inherited.canHandle;
            }
        }
    }

    // Replaces the published tables as a whole. The temporary ones are emptied at the end, so
    // another build would start from only what was registered since.
    m_Forwarders = m_TemporaryForwarders;
    m_ClassCount = int(m_Forwarders.size());
    // Rounds up to whole 32-bit words: 10 classes and 7 messages need 70 bits, hence 3 words.
    m_SupportMatrix.assign((size_t(m_ClassCount) * m_MessageCount + 31) / 32, 0);
    for (int classID = 0; classID < m_ClassCount; ++classID)
    {
        const MessageForwarder& table = m_Forwarders[classID];
        for (int index = 0; index < m_MessageCount; ++index)
        {
            bool supported = HasMessageCallbackInTables(m_Forwarders, classID, index);
            int messageParameter = m_Messages[index].parameterClassID;
            // The length test is needed because a class supported through its generic handler may
            // have a shorter table or none.
            if (supported && size_t(index) < table.handlers.size() && table.expectedParameterClassIDs[index] != 0 &&
                table.expectedParameterClassIDs[index] != messageParameter)
            {
                PostLogEntry(FormatString("The message: %s in the class with classID: %d uses a parameter type that is "
                                          "different from the message's parameter type: %d != %d.",
                                          m_Messages[index].name, classID, table.expectedParameterClassIDs[index],
                                          messageParameter)
                                 .c_str(),
                             0, "", __LINE__, kLogModeError);
                // Only the support bit stays clear; the handler remains in m_Forwarders.
                supported = false;
            }
            if (supported)
            {
                // Same layout as in IsSupported and SetSupported, and to be changed only together
                // with them. With 10 classes, class 5 and message 3 give bit 35: word 1, bit 3.
                size_t bit = size_t(classID) + size_t(m_ClassCount) * index;
                m_SupportMatrix[bit >> 5] |= 1u << (bit & 31);
            }
        }
    }
    m_TemporaryForwarders.clear();
    m_TemporaryForwarders.shrink_to_fit();
}

bool MessageHandler::HasMessageCallback(int classID, const MessageIdentifier& message) const
{
    // Reads the handler tables rather than the support bits, so a change made through SetSupported
    // does not show here.
    return HasMessageCallbackInTables(m_Forwarders, classID, message.messageIndex);
}

bool MessageHandler::WillHandleMessage(Object* receiver, int classID, const MessageIdentifier& message) const
{
    int index = message.messageIndex;
    if (classID < 0 || classID >= m_ClassCount || index < 0 || index >= m_MessageCount)
        return false;
    const MessageForwarder& table = m_Forwarders[classID];
    if (table.HandlerFor(index) != nullptr)
        return true;
    if (table.genericHandler != nullptr && (m_Messages[index].options & MessageIdentifier::kSendToScripts))
    {
        // This is only a question, so canHandle gets an empty payload; without a canHandle the
        // answer is no.
        MessageData empty;
        return table.canHandle != nullptr && table.canHandle(receiver, index, empty);
    }
    return false;
}

void MessageHandler::Deliver(Object* receiver, int classID, int messageIndex, MessageData& data) const
{
    if (classID < 0 || classID >= m_ClassCount)
        return;
    // Neither the support bit nor the message options are consulted here, so a sender that wants
    // them respected tests them beforehand. With no handler at all, nothing happens.
    const MessageForwarder& table = m_Forwarders[classID];
    if (MessageHandlerFunction handler = table.HandlerFor(messageIndex))
        handler(receiver, messageIndex, data);
    else if (table.genericHandler != nullptr)
        table.genericHandler(receiver, messageIndex, data);
}

const char* MessageHandler::GetMessageName(int messageIndex) const
{
    return GetMessageIdentifier(messageIndex).name;
}

int MessageHandler::GetParameterClassID(int messageIndex) const
{
    return GetMessageIdentifier(messageIndex).parameterClassID;
}

const MessageIdentifier& MessageHandler::GetMessageIdentifier(int messageIndex) const
{
    // A shared placeholder for bad indices, so that the getters built on this need no range check
    // of their own.
    static const MessageIdentifier kNoMessage = {"", nullptr, -1, 0, 0};
    if (messageIndex < 0 || messageIndex >= m_MessageCount)
        return kNoMessage;
    return m_Messages[messageIndex];
}

int MessageHandler::GetMessageIndex(const char* name) const
{
    // The lookup builds a std::string, so the name must not be null.
    auto found = m_MessageIndexByName.find(name);
    return found == m_MessageIndexByName.end() ? -1 : found->second;
}

MessageHandler& GetMessageHandler()
{
    // Requires a created handler; HasMessageHandler tells whether there is one.
    return *gMessageHandler;
}

bool HasMessageHandler()
{
    return gMessageHandler != nullptr;
}

void CreateMessageHandler()
{
    // A second call keeps the existing handler and only numbers the messages again.
    if (gMessageHandler == nullptr)
        gMessageHandler = NewLabeled<MessageHandler>(kMemNewDelete);
    gMessageHandler->InitializeMessageIdentifiers();
}

void DestroyMessageHandler()
{
    DeleteLabeled(gMessageHandler, kMemNewDelete);
    // Cleared so that later registrations are ignored and a new handler can be created.
    gMessageHandler = nullptr;
}

void RegisterMessageCallback(int classID, const MessageIdentifier& message, MessageHandlerFunction handler,
                             int expectedParameterClassID)
{
    // Without a handler the registration is dropped silently.
    if (gMessageHandler != nullptr)
        gMessageHandler->RegisterMessageCallback(classID, message, handler, expectedParameterClassID);
}

void RegisterGenericMessageHandler(int classID, MessageHandlerFunction handler, MessageCanHandleFunction canHandle)
{
    if (gMessageHandler != nullptr)
        gMessageHandler->RegisterGenericMessageHandler(classID, handler, canHandle);
}
