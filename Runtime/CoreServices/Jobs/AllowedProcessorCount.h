#pragma once

// The number of processors the calling thread may run on (its CPU affinity, which threads it
// starts inherit), or 0 when the system does not say. A process confined to a few cores of a
// large machine sees those few here, not the machine's count.
int CountAllowedProcessors();
