#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifier.h"

class Object;

using MessageHandlerFunction = void (*)(Object* receiver, int messageIndex, MessageData& data);
using MessageCanHandleFunction = bool (*)(Object* receiver, int messageIndex, MessageData& data);

// One class's handlers, indexed by message index.
struct MessageForwarder
{
    std::vector<MessageHandlerFunction> handlers;
    std::vector<int32_t> expectedParameterClassIDs;   // 0 accepts any
    MessageHandlerFunction genericHandler = nullptr;
    MessageCanHandleFunction canHandle = nullptr;

    MessageHandlerFunction HandlerFor(int messageIndex) const;
};

// Which class handles which message: one bit per (class, message), so that a send costs one bit
// test per component. Handlers registered per class are inherited by derived classes that
// register none of their own.
class MessageHandler
{
public:
    // Numbers the messages of the list (the process-wide message list unless another is given).
    void InitializeMessageIdentifiers(const MessageIdentifierList& messages = GetMessageIdentifierList());
    void RegisterMessageCallback(int classID, const MessageIdentifier& message, MessageHandlerFunction handler,
                                 int expectedParameterClassID);
    void RegisterGenericMessageHandler(int classID, MessageHandlerFunction handler, MessageCanHandleFunction canHandle);
    void BuildHandlerTables();

    bool HasMessageCallback(int classID, const MessageIdentifier& message) const;
    bool WillHandleMessage(Object* receiver, int classID, const MessageIdentifier& message) const;
    // The support bit; false for class IDs and indices outside the tables. Inline: a game object
    // asks it for each of its components whenever it judges which messages they take.
    bool IsSupported(int classID, int messageIndex) const
    {
        if (classID < 0 || classID >= m_ClassCount || messageIndex < 0 || messageIndex >= m_MessageCount)
            return false;
        const size_t bit = size_t(classID) + size_t(m_ClassCount) * size_t(messageIndex);
        return (m_SupportMatrix[bit >> 5] >> (bit & 31)) & 1u;
    }
    // Switches one class's handling of one message at run time (its handler stays registered);
    // nothing for class IDs and indices outside the tables.
    void SetSupported(int classID, int messageIndex, bool supported)
    {
        if (classID < 0 || classID >= m_ClassCount || messageIndex < 0 || messageIndex >= m_MessageCount)
            return;
        const size_t bit = size_t(classID) + size_t(m_ClassCount) * size_t(messageIndex);
        if (supported)
            m_SupportMatrix[bit >> 5] |= 1u << (bit & 31);
        else
            m_SupportMatrix[bit >> 5] &= ~(1u << (bit & 31));
    }
    // Calls the class's handler for the message, else its generic handler.
    void Deliver(Object* receiver, int classID, int messageIndex, MessageData& data) const;

    const char* GetMessageName(int messageIndex) const;
    int GetParameterClassID(int messageIndex) const;
    const MessageIdentifier& GetMessageIdentifier(int messageIndex) const;
    int GetMessageIndex(const char* name) const;
    int GetMessageCount() const { return m_MessageCount; }
    int GetClassCount() const { return m_ClassCount; }

private:
    bool HasMessageCallbackInTables(const std::vector<MessageForwarder>& tables, int classID, int messageIndex) const;
    MessageForwarder& TemporaryTable(int classID);

    std::vector<uint32_t> m_SupportMatrix;
    std::vector<MessageForwarder> m_Forwarders;
    int m_ClassCount = 0;
    int m_MessageCount = 0;
    std::vector<MessageIdentifier> m_Messages;
    std::map<std::string, int> m_MessageIndexByName;
    std::vector<MessageForwarder> m_TemporaryForwarders;
    int m_HighestComponentClassID = -1;
};

// The process-wide handler: created during engine initialisation, before the class initialize
// callbacks register their handlers; destroyed with the game-object lists.
MessageHandler& GetMessageHandler();
void CreateMessageHandler();
void DestroyMessageHandler();
bool HasMessageHandler();

void RegisterMessageCallback(int classID, const MessageIdentifier& message, MessageHandlerFunction handler,
                             int expectedParameterClassID);
void RegisterGenericMessageHandler(int classID, MessageHandlerFunction handler, MessageCanHandleFunction canHandle);
