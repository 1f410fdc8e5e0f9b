#pragma once

#include <vector>

class ProceduralMaterialData;
struct SubstanceContext;

// Links the listed blocks with the kit's linker into one handle record whose engine handle is
// made on `engineContext` (the processing queue's). Blocks that link get the record, flag 0x8000
// and their inputs' engine indices; blocks that fail are marked broken (logged). Runs on the
// processing worker, one call at a time.
void PackSubstances(const std::vector<ProceduralMaterialData*>& blocks, SubstanceContext* engineContext);
