#pragma once

// Lets the asynchronous read manager of the core services read through the engine's File.
// The persistent manager, which creates the read manager, installs it first.
void InstallAsyncReadEngineFileOperations();
