/*
 * Turns a health record into a bar width each time Refresh is called; it does not poll, so the bar
 * keeps its last width until the next call.
 */
#include "Game/Gameplay/Display/ProgressBar.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ProgressBar, GameScripts::kGameAssemblyName, "", "ProgressBar", OrvexEngine::MonoBehaviour)
{
    using Game::ProgressBar;
    c.Flags(kTypeAttributePublic);
    c.Field<&ProgressBar::bar>("bar");
    c.Field<&ProgressBar::fullWidth>("fullWidth");
    c.Field<&ProgressBar::tracked>("tracked");
    c.Method<&ProgressBar::Refresh>("Refresh");
}

namespace Game
{
void ProgressBar::Refresh()
{
    HealthRecord* record = xelcor::NullCheck(tracked);
    // The maximum is tested before the division. Health 30 of 120 gives 0.25, which at a fullWidth
    // of 200 makes the bar 50 wide.
    const float share = record->maxHealth > 0.0f ? OrvexEngine::Mathf::Clamp01(record->health / record->maxHealth) : 0.0f;
    OrvexEngine::RectTransform* rect = xelcor::NullCheck(bar);
    // sizeDelta equals the real size only while the anchors coincide on that axis.
    OrvexEngine::Vector2 size = rect->get_sizeDelta();
    size.x = fullWidth * share;
    rect->set_sizeDelta(size);
}
}
