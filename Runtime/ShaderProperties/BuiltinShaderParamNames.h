#pragma once

// The names of the shader parameters that the graphics device supplies itself. Their rows are
// the rows of the device's built-in value tables and the low 30 bits of their tagged property
// IDs. Aliases are older names that look up to another row; a row's name is never an alias.
// The tables are constant data, so lookups need no start-up.

constexpr int kBuiltinVectorParamCount = 118;
constexpr int kBuiltinMatrixParamCount = 17;
constexpr int kBuiltinTexParamCount = 24;
// Matrices the device derives for each draw from its world, view and projection matrices.
constexpr int kBuiltinInstanceMatrixParamCount = 6;

// The name of a row; null for a row outside the table.
const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinMatrixParamName(int index);
const char* GetBuiltinTexParamName(int index);
const char* GetBuiltinInstanceMatrixName(int index);

// Exact, case-sensitive match of a name or an alias; the row goes to `outIndex` when given.
bool IsBuiltinVectorParam(const char* name, int* outIndex = nullptr);
bool IsBuiltinMatrixParam(const char* name, int* outIndex = nullptr);
bool IsBuiltinTexParam(const char* name, int* outIndex = nullptr);
bool IsBuiltinInstanceMatrixParam(const char* name, int* outIndex = nullptr);
