#pragma once

// The front end's scripts in the game's test world: UI objects laid out by rectangles, the game
// data manager on its object, the managed side of native objects, and the frames a condition
// took to come true.

#include <functional>
#include <initializer_list>
#include <vector>

#include "Game/Tests/GameTestWorld.h"

namespace Game
{
struct GameDataManager;
struct SoundEffectsPlayer;
}

namespace OrvexEngine
{
struct GameObject;
struct RectTransform;
}

class FrontEndTest : public GameWorldTest
{
protected:
    void TearDown() override;

    // An object with a rectangle transform under the parent, destroyed when the test ends.
    GameObject& MakeUiObject(const char* name, GameObject* parent = nullptr);
    static OrvexEngine::GameObject* ManagedObject(GameObject& native);
    static OrvexEngine::RectTransform* RectOf(GameObject& native);
    // The script added while its object is inactive, so that its wake-up runs only once the
    // fields are set and the object is shown.
    template <typename T>
    T* AddAsleep(GameObject& gameObject, const std::function<void(T*)>& setUp)
    {
        gameObject.SetActive(false);
        T* script = Add<T>(gameObject);
        setUp(script);
        gameObject.SetActive(true);
        return script;
    }
    // The game data object with its manager, started.
    Game::GameDataManager* MakeGameData();
    // The game data object with its two child sources (the effect source and the music source)
    // and its manager, not yet started.
    Game::GameDataManager* MakeGameDataWithSources();
    // The sound object with the sound effects player whose numbered sources (1 to 22) play a
    // short tone; 9 is always among them, as the player's start sets its volume.
    Game::SoundEffectsPlayer* MakeSoundPlayer(std::initializer_list<int> sources);
    // Frames run until the condition holds, at most the limit; the count run.
    int FramesUntil(const std::function<bool()>& condition, int limit = 600);

private:
    std::vector<int32_t> m_UiObjects;
};
