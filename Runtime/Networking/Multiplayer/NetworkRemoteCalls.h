#pragma once

// Fills the manager's remote-call operations (relay, buffer, replay, removal) with the
// implementations of NetworkRemoteCalls.cpp.
void InstallNetworkRemoteCallOperations();
