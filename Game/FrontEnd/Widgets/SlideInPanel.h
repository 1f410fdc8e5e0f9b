#pragma once

// A panel that slides between two anchored positions (out at the first, in at the second),
// straightening its tilt on the way, and snaps once within 0.01 of its target.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Math/Vector2.h"

namespace Game
{
struct SlideInPanel : OrvexEngine::MonoBehaviour
{
    static constexpr char kMissingRectLog[] = "SlideInPanel: this object has no RectTransform to slide";

    OrvexEngine::RectTransform* rect;
    OrvexEngine::Vector2 firstPosition;
    OrvexEngine::Vector2 secondPosition;
    OrvexEngine::Vector2 startFirstPosition;
    OrvexEngine::Vector2 startSecondPosition;
    OrvexEngine::Vector2 target;
    float speed;
    bool shown;
    bool moving;

    XELCOR_MANAGED_CLASS();

    void Start();
    void SlideIn();
    void SlideOut();
    void Update();
};
}
