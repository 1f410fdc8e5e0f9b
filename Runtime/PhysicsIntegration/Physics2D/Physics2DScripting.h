#pragma once

struct ContactRecord2D;

// The managed Collision2D of a contact record, seen from the side its swapped flag names; null
// when the managed classes are not loaded.
void* CreateCollision2DFromRecord(const ContactRecord2D* record);
