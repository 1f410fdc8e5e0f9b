#pragma once

// What the level's damageable targets find at start-up: the sound player by its tag, the main
// camera's shake and the level controller on the game controller object.

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
template <typename T>
T* TaggedComponent(const char* tag)
{
    OrvexEngine::GameObject* tagged = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(tag));
    return OrvexEngine::GameObject::GetComponent<T>(xelcor::NullCheck(tagged));
}

inline SoundEffectsPlayer* TaggedSoundPlayer() { return TaggedComponent<SoundEffectsPlayer>(Names::kSoundObject); }
inline CameraShake* MainCameraShake() { return TaggedComponent<CameraShake>(Names::kMainCameraTag); }
inline LevelController* TaggedLevelController() { return TaggedComponent<LevelController>(Names::kGameControllerTag); }
}
