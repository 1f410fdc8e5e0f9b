#pragma once

// Device facts the engine core asks of the platform layer.

// The number of processors, asked of the system until it answers and then kept.
int GetProcessorCount();
// The same answer, for sizing the job system.
int GetProcessorCountForJobs();
// The application's documents folder, or null when the system names none.
const char* GetDocumentsFolder();
