#pragma once

// The native side of the internal calls that the scripting bridge itself answers.
void AddCoreInternalCallTables();
