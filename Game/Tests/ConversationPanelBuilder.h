#pragma once

// The conversation panel as a level scene holds it, built under a rectangle object the test
// owns (everything built is its child, so it goes with it): click sounds, a portrait image, a
// speaker frame and an answer frame that slide in, a line bubble typing a character each
// `lineCharDelay` seconds, three answer bubbles that type at once, and a continue marker. The
// panel's script gets its fields while `root` is inactive and wakes when `root` is next active;
// `root` is left as active as it was.

class AudioClip;
class GameObject;

namespace Game
{
struct ConversationPanel;
}

namespace GameTest
{
Game::ConversationPanel* BuildConversationPanel(GameObject& root, AudioClip* click, float lineCharDelay);
}
