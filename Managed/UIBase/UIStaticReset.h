#pragma once

// The UI's lazily created singletons (the current event system, the raycaster list, the pooled
// lists, ...) live in static storage the collector scans. Each owner registers a function that
// forgets its state; ResetUIStatics runs them all, so a test or a restarted world starts clean.
namespace OrvexEngine::UI
{
using UIStaticResetFunction = void (*)();
// Registering the same function twice keeps one entry.
void RegisterUIStaticReset(UIStaticResetFunction reset);
void ResetUIStatics();
}
