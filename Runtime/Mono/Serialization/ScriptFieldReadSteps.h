#pragma once

// The in-place read of a class's fields from data of the native byte order: the common case of
// loading, taken without a function call per field. Next to its command list, the stream read
// keeps one step per top-level value: plain bytes (a field or a fused run), a string, an object
// reference or an array of plain elements are taken straight from the reader's span; everything
// else (nested classes, class arrays, engine types, callbacks) stays a run of its commands. A
// step whose value does not lie whole in the span, or whose array must be replaced, runs its
// commands instead, so the result is always what the commands alone would give.

class StreamReadTransfer;
struct ScriptCommandSet;
struct ScriptDataRef;
struct ScriptFieldCommandList;

// Fills the list's read steps from its (fused) commands; only the stream read's set has them.
void BuildScriptFieldReadSteps(const ScriptCommandSet& set, ScriptFieldCommandList& list);

// Reads the fields of a managed object with the list's steps (its commands when it has none).
void ReadScriptFieldsInPlace(StreamReadTransfer& transfer, const ScriptFieldCommandList& list, const ScriptDataRef& ref);
