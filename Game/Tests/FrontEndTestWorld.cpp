/*
 * Builds the front end's fixtures on top of the base test world and takes down the UI objects it
 * made. UI objects are remembered by instance ID and looked up again at teardown, so one that a
 * test has already destroyed is skipped. The game data and sound builders leave nothing in that
 * list. The manager with sources is returned before a frame has run, so a caller can still change
 * its fields, while the plain one has already had a frame.
 */
#include "Game/Tests/FrontEndTestWorld.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

void FrontEndTest::TearDown()
{
    // Newest first, so a child, which is made after its parent, is destroyed before it.
    for (auto it = m_UiObjects.rbegin(); it != m_UiObjects.rend(); ++it)
        if (Object* gameObject = Object::IDToPointer(*it))
            DestroyObjectImmediate(gameObject, true);
    m_UiObjects.clear();
    GameWorldTest::TearDown();
}

GameObject& FrontEndTest::MakeUiObject(const char* name, GameObject* parent)
{
    GameObject* gameObject = CreateGameObject(name, {"RectTransform"});
    if (parent != nullptr)
        GetTransformOf(*gameObject)->SetParent(GetTransformOf(*parent));
    m_UiObjects.push_back(gameObject->GetInstanceID());
    return *gameObject;
}

OrvexEngine::GameObject* FrontEndTest::ManagedObject(GameObject& native)
{
    return GameTest::Managed<OrvexEngine::GameObject>(&native);
}

OrvexEngine::RectTransform* FrontEndTest::RectOf(GameObject& native)
{
    return GameTest::Managed<OrvexEngine::RectTransform>(GetTransformOf(native));
}

Game::GameDataManager* FrontEndTest::MakeGameData()
{
    GameObject& data = MakeGameObject(Game::Names::kGameDataObject);
    auto* manager = Add<Game::GameDataManager>(data);
    RunFrame();
    return manager;
}

Game::GameDataManager* FrontEndTest::MakeGameDataWithSources()
{
    GameObject& data = MakeGameObject(Game::Names::kGameDataObject);
    auto* manager = Add<Game::GameDataManager>(data);
    AudioClip* clip = ToneClip("effect", 0.1);
    AddAudioSource(MakeGameObject("UiSource", &data), clip);
    AddAudioSource(MakeGameObject("MusicSource", &data), clip);
    return manager;
}

Game::SoundEffectsPlayer* FrontEndTest::MakeSoundPlayer(std::initializer_list<int> sources)
{
    GameObject& sound = MakeGameObject(Game::Names::kSoundObject);
    sound.SetActive(false);
    auto* player = Add<Game::SoundEffectsPlayer>(sound);
    AudioClip* clip = ToneClip("effect", 0.1);
    // Source n sits at index n - 1, so 9 is numbered[8]; the player's source fields must stay
    // consecutive and in number order for this to hold.
    OrvexEngine::AudioSource** numbered = &player->source01;
    for (int i : sources)
        numbered[i - 1] = AddAudioSource(MakeGameObject("Effect", &sound), clip);
    if (numbered[8] == nullptr)
        numbered[8] = AddAudioSource(MakeGameObject("Effect", &sound), clip);
    sound.SetActive(true);
    return player;
}

int FrontEndTest::FramesUntil(const std::function<bool()>& condition, int limit)
{
    int frames = 0;
    // Tested before each frame, so a condition that already holds returns 0.
    while (!condition() && frames < limit)
    {
        RunFrame();
        ++frames;
    }
    return frames;
}
