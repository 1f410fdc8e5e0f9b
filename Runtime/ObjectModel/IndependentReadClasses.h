#pragma once

// Classes whose stored data reads into the object alone: reading one touches nothing but the
// object and the references it resolves, so that threads may read different objects of such
// classes at the same time. A class is marked when it is registered.
void SetClassReadIndependently(int classID, bool readsIndependently);
bool IsClassReadIndependently(int classID);
