#pragma once

// State that a library keeps in statics between tests (lazily created singletons) is cleared
// before each test by the functions registered here; the shared start-up runs them.
using PerTestResetFunction = void (*)();

// Registering the same function twice keeps one entry.
void RegisterPerTestReset(PerTestResetFunction reset);
void RunPerTestResets();
