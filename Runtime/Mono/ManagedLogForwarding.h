#pragma once

// Every log message reaches the managed log handlers through Application.CallLogCallback, on the
// thread that logged it, when that thread is attached to the managed runtime. Installing twice
// keeps one forwarding.

void InstallManagedLogForwarding();
void RemoveManagedLogForwarding();
