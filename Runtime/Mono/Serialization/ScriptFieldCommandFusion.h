#pragma once

// Joins runs of plain fixed-size fields into one command each, for the visitors whose bytes in
// the stream are the fields' bytes in memory (the streamed read and write of the native byte
// order). A run qualifies when its fields are numbers, vectors, colours or rectangles of whole
// 4-byte units with no alignment after them, lie back to back in the object and come in the
// stream's order; bools, chars, shorts, matrices, strings and references end a run.

struct ScriptCommandSet;
struct ScriptFieldCommandList;

// Rewrites the list in place; lists of sets without a fused command are left as they are.
void FuseScriptFieldCommands(const ScriptCommandSet& set, ScriptFieldCommandList& list);
