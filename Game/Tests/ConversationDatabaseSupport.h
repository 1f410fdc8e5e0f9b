#pragma once

// The conversation system's statics as its Initialize leaves them, over a project the test
// built; and all of them cleared when the test ends.

#include <cstdint>

namespace Game
{
struct ConversationProject;
}

namespace GameTest
{
void UseConversationDatabase(Game::ConversationProject* project);
// The database of `count` conversations, the i-th one line "Message i" that sets global flag 0
// and ends.
void UseOneLineConversations(int32_t count);
void ClearConversationStatics();
}
