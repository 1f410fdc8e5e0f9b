/*
 * Places its object at the target's x on every Update and, separately, moves a blended value
 * toward a goal chosen by the level settings. Start has to run first: it finds the settings and
 * the target by tag and fixes the depth. The blended value ends up in fields only, and the
 * position does not depend on it.
 */
#include "Game/Gameplay/Scenery/TargetFollower.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Scenery/FollowBlend.h"
#include "Game/Gameplay/Scenery/LevelSettings.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::TargetFollower, GameScripts::kGameAssemblyName, "", "TargetFollower", OrvexEngine::MonoBehaviour)
{
    using Game::TargetFollower;
    c.Flags(kTypeAttributePublic);
    c.Field<&TargetFollower::levelSettings>("levelSettings");
    c.Field<&TargetFollower::levelObject>("levelObject");
    c.Field<&TargetFollower::target>("target");
    c.Field<&TargetFollower::depthOffset>("depthOffset");
    c.Field<&TargetFollower::depth>("depth");
    c.Field<&TargetFollower::height>("height");
    c.Field<&TargetFollower::chosenLevel>("chosenLevel");
    c.Field<&TargetFollower::chosenFlag>("chosenFlag");
    c.Field<&TargetFollower::levelA>("levelA");
    c.Field<&TargetFollower::levelB>("levelB");
    c.Field<&TargetFollower::blendedCopy>("blendedCopy");
    c.Field<&TargetFollower::blended>("blended");
    c.Field<&TargetFollower::goal>("goal");
    c.Constructor<&TargetFollower::_ctor>();
    c.Method<&TargetFollower::Start>("Start", kMethodPrivate);
    c.Method<&TargetFollower::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;

constexpr float kDefaultDepthOffset = 1.0f;
constexpr float kDefaultLevel = 3.0f;

// The result is checked here, so a missing tagged object shows up in Start and not later in
// Follow.
GameObject* Tagged(const char* tag)
{
    return xelcor::NullCheck(GameObject::FindGameObjectWithTag(System::String::FromUtf8(tag)));
}
}

void TargetFollower::_ctor()
{
    depthOffset = kDefaultDepthOffset;
    // Both levels start out equal, so the chosen flag makes a difference only once they are set
    // apart.
    levelA = levelB = kDefaultLevel;
}

void TargetFollower::Start()
{
    levelObject = Tagged(Names::kLevelSettingsTag);
    levelSettings = levelObject->GetComponent<LevelSettings>();
    target = Tagged(Names::kFollowTargetTag);
    // Taken once: a target at z 10 with an offset of 1 gives a depth of 9, and later moves of the
    // target along z are not followed.
    depth = target->get_transform()->get_position().z - depthOffset;
}

void TargetFollower::Follow()
{
    LevelSettings* settings = xelcor::NullCheck(levelSettings);
    chosenFlag = settings->chosenFlag;
    chosenLevel = chosenFlag ? levelA : levelB;
    // With blending off the goal is zero, so the value sinks back toward 0 instead of stopping
    // where it is.
    goal = settings->blendEnabled ? chosenLevel : 0.0f;
    OrvexEngine::Transform* followed = xelcor::NullCheck(target)->get_transform();
    // The target sets the pace, so it must carry a FollowBlend.
    const float t = xelcor::NullCheck(followed->GetComponent<FollowBlend>())->blend;
    // Each frame starts from the last result: from 0 toward 3 with a factor of 0.5 the value goes
    // to 1.5, then 2.25. A factor of 0 holds it still.
    blended = blendedCopy = OrvexEngine::Mathf::Lerp(blended, goal, t);
    get_transform()->set_position(OrvexEngine::Vector3{followed->get_position().x, height, depth});
}
}
