#pragma once

// Per-class start-up callbacks, called by class ID in ascending order.
using ClassCallback = void (*)();

// Stores the class's register, initialize, post-initialize and cleanup callbacks (each may be
// null). A second registration of the same ID is reported, and the later callbacks win.
void RegisterClassCallbacks(int classID, ClassCallback registerClass, ClassCallback initialize,
                            ClassCallback postInitialize, ClassCallback cleanup);
