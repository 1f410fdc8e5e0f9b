#pragma once

// The main boss's test scenes, on the bosses' world: the boss (brain, health record and health,
// its collider and a part its defeat hides), wired to the scene's ship, camera shake, touch
// input, a music player and a white screen fader; the coin and creature pools; and, for the
// encounters, a conversation panel over a database whose every conversation is one line that
// waits for a tap and then sets flag 0.

#include <vector>

#include "Game/Tests/BossTestWorld.h"

namespace OrvexEngine
{
struct Collider2D;
}

namespace Game
{
struct ConversationPanel;
struct HealthRecord;
struct MainBossBrain;
struct MainBossHealth;
struct MusicPlayer;
struct ScreenFader;
}

class MainBossWorldTest : public BossWorldTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    struct Boss
    {
        Actor actor;
        Game::MainBossBrain* brain = nullptr;
        Game::HealthRecord* vitals = nullptr;
        Game::MainBossHealth* health = nullptr;
        OrvexEngine::Collider2D* collider = nullptr;
        GameObject* hidden = nullptr;
        GameObject* grown = nullptr;
        GameObject* bar = nullptr;
    };
    // The inactive boss at the place with 10 points of health and no shield; its bar is 2 wide a
    // point. Its actions are added with AddBossAction before it wakes.
    Boss MakeBoss(OrvexEngine::Vector3 place);
    template <typename T>
    T* AddBossAction(Boss& boss, int32_t weight)
    {
        return reinterpret_cast<T*>(AddBossAction(boss, T::Class(), weight));
    }
    XelcorObject* AddBossAction(Boss& boss, XelcorClass* actionClass, int32_t weight);

    // An object laid out by a rectangle, destroyed when the test ends.
    GameObject& MakeRectObject(const char* name, GameObject* parent = nullptr);

    // The panel on an active object, and the database of `conversations` one-line conversations.
    Game::ConversationPanel* MakePanel(int32_t conversations);
    // A tap on the open conversation's line: it ends and sets flag 0.
    static void TapMessage();

    int Count(const char* pool);
    bool Playing(int source);

    Game::MusicPlayer* m_Music = nullptr;
    Game::ScreenFader* m_Fader = nullptr;
    GameObject* m_FaderHolder = nullptr;
    GameObject* m_CoinPrefab = nullptr;
    GameObject* m_HitEffectPrefab = nullptr;

private:
    std::vector<int> m_RectObjects;
};
