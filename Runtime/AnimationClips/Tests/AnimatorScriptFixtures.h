#pragma once

// Script components whose event methods record their calls, and state-machine behaviours;
// registered into "AnimatorFixture.dll".

#include <string>
#include <vector>

class Animator;
class GameObject;

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/AnimationEvent.h"
#include "Managed/EngineAPI/Components/Animator.h"
#include "Managed/EngineAPI/Components/AnimatorStateInfo.h"
#include "Managed/EngineAPI/Platform/AnimatorControllerPlayable.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"

namespace AnimatorFixture
{
enum class Side : int32_t
{
    Left = 0,
    Right = 1,
};

}  // namespace AnimatorFixture
XELCOR_MANAGED_ENUM(AnimatorFixture::Side);

namespace AnimatorFixture
{
// Every call as "<class>.<method> <argument>".
std::vector<std::string>& Calls();

// Event methods of every parameter kind.
struct EventReceiver : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void Step();
    void OnFloat(float value);
    void OnInt(int32_t value);
    void OnString(System::String* value);
    void OnSide(Side value);
    void OnEvent(OrvexEngine::AnimationEvent* value);
    void OnObject(OrvexEngine::Object* value);
    void OnTransform(OrvexEngine::Transform* value);
    void OnTwo(float a, float b);
    // Destroys gDestroyTarget from inside the event.
    void DestroyTarget();
    // Fires gReenterAnimator's events again from inside an event.
    void Reenter();
    // Unbinds gReenterAnimator from inside an event.
    void Unbind();
};

extern ::GameObject* gDestroyTarget;
// The animator the re-entering methods call back into.
extern ::Animator* gReenterAnimator;

// Moves the animated object itself.
struct RootMover : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnAnimatorMove();
};

// A second receiver of "Step", to show the order of components.
struct SecondReceiver : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void Step();
};

// State-machine behaviours: one owned by each animator (cloned), one shared between them.
struct OwnedBehaviour : OrvexEngine::StateMachineBehaviour
{
    XELCOR_MANAGED_CLASS();
};
struct SharedBehaviour : OrvexEngine::StateMachineBehaviour
{
    XELCOR_MANAGED_CLASS();
};

void RegisterAnimatorFixtureAssembly();
}  // namespace AnimatorFixture
