#pragma once

// Quillomar.ConstraintBehaviour: the base of the kit's constraints. While enabled, a loop
// coroutine, always started and stopped by one name so that the most derived loop runs, calls
// OnConstraintUpdate once a frame. A constraint runs one loop at a time: starting it again
// restarts it.
//
// The overridable members are virtual in the managed class and reached from C++ through the
// ...Virtual helpers.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Quillomar
{
struct ConstraintBehaviour : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    // Overridable, in slot order.
    void Awake() {}
    void OnEnable();
    void OnDisable();
    void InitConstraint();
    System::Collections::IEnumerator* ConstraintLoop();
    // Raises NotImplementedException: every concrete constraint has its own.
    void OnConstraintUpdate();

    void InitConstraintVirtual();
    void OnConstraintUpdateVirtual();

protected:
    void RestartLoop();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunLoop(ConstraintBehaviour* self);
};
}
