#pragma once

// Fields renamed in code stay readable from data stored under a former name. Names are kept,
// not copied: register literals.

// Adds oldFieldName to the former names of (className, newFieldName).
void RegisterRenamedField(const char* className, const char* oldFieldName, const char* newFieldName);
// Whether storedFieldName is a former name of (className, currentFieldName).
bool IsRenamedField(const char* className, const char* currentFieldName, const char* storedFieldName);

// The table is created at start-up, with the engine's renamed fields, and destroyed at shutdown.
void InitializeRenamedFields();
void CleanupRenamedFields();
