// Linked into every benchmark program: the process settings the player applies first, made
// before main and so before any thread or graphics driver exists.
#include "Runtime/CoreServices/Memory/SystemHeapSettings.h"

namespace
{
[[maybe_unused]] const bool kHeapSettingsApplied = (ApplySystemHeapSettings(), true);
}
