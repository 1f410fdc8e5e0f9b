#pragma once

struct CollisionRecord;

// The managed Collision of a record, seen from the side its flipped flag names; null without
// the managed classes.
void* CreateCollisionScriptObject(CollisionRecord& record);
