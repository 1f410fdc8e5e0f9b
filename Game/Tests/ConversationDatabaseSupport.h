#pragma once

// The conversation system's statics as its Initialize leaves them, over a project the test
// built; and all of them cleared when the test ends.

namespace Game
{
struct ConversationProject;
}

namespace GameTest
{
void UseConversationDatabase(Game::ConversationProject* project);
void ClearConversationStatics();
}
