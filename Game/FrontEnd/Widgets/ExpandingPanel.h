#pragma once

// A panel that eases to a position and height: Open collapses it toward a target and, once it
// has shrunk there, tells the notified component by starting its settled routine by name;
// Restore grows it back home and keeps easing until the next request stops it.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct ExpandingPanel : OrvexEngine::MonoBehaviour
{
    OrvexEngine::MonoBehaviour* notified;
    OrvexEngine::RectTransform* panelRect;
    OrvexEngine::Vector3 targetPosition;
    OrvexEngine::Vector3 homePosition;
    float targetHeight;
    float homeHeight;
    bool animating;
    bool collapsing;

    XELCOR_MANAGED_CLASS();

    void Open(OrvexEngine::Vector3 position, float height);
    void Restore();
    System::Collections::IEnumerator* AnimatePanel();

private:
    XELCOR_ITERATOR static xelcor::Iterator AnimateSteps(ExpandingPanel* panel);
};
}
