#pragma once

// A bar whose rectangle's width shows the tracked record's health over its maximum, at
// `fullWidth` when full; the height is kept.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct RectTransform;
}

namespace Game
{
struct HealthRecord;

struct ProgressBar : OrvexEngine::MonoBehaviour
{
    OrvexEngine::RectTransform* bar;
    float fullWidth;
    HealthRecord* tracked;

    XELCOR_MANAGED_CLASS();

    // A record without a positive maximum shows an empty bar, and the share is held within
    // [0, 1], so that the bar never grows past its frame nor turns inside out.
    void Refresh();
};
}
