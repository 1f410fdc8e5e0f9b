#pragma once

// The bosses' and the companion's test scenes, on the ship's: an actor is an object with a 2D
// body without gravity, the directional mover, a visual child, its brain and its action children,
// configured while inactive and woken together by one frame, as a scene load wakes them.

#include <vector>

#include "Game/Tests/PlayTestWorld.h"

namespace Game
{
struct BeamBossBrain;
struct CompanionBrain;
struct DirectionalMover;
}

class BossWorldTest : public PlayWorldTest
{
protected:
    struct Actor
    {
        GameObject* object = nullptr;
        GameObject* visual = nullptr;
        Game::DirectionalMover* mover = nullptr;
        std::vector<GameObject*> actionObjects;
    };

    void SetUp() override;

    // An inactive actor at the place.
    Actor MakeActor(const char* name, OrvexEngine::Vector3 place);
    // An action child of the class; its managed instance.
    XelcorObject* AddAction(Actor& actor, XelcorClass* actionClass);
    template <typename T>
    T* AddAction(Actor& actor)
    {
        return reinterpret_cast<T*>(AddAction(actor, T::Class()));
    }
    // Wakes the actor and runs the frame of its start.
    void Wake(Actor& actor);

    // An object with a rectangle transform, under the parent or the scene's interface holder.
    GameObject& MakeUiObject(const char* name, GameObject* parent = nullptr);

    // The pool of the name, found in the registry.
    static Quillomar::SpawnPool* Pool(const char* name);
    static OrvexEngine::Transform* TransformOf(GameObject& gameObject);

    // The ship scene: the tagged ship, the camera with its shake, the pools, and the sound player
    // with the sources the bosses play besides the ship's.
    Ship m_Ship;

private:
    GameObject* m_UiHolder = nullptr;
};
