#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Vector2.h"

class Collider2D;
class Rigidbody2D;

enum ContactState2D : int32_t
{
    kContactNone = 0,       // dead: erased at the next report without a message
    kContactEnter = 1,      // began; enter pending
    kContactExit = 2,       // ended; exit pending
    kContactEnterExit = 3,  // began and ended before its enter was reported
    kContactStay = 4,       // ongoing
    kContactRecreated = 5,  // a collider of the pair was rebuilt while enabled
};

// One touching pair of colliders, in the contact table and in the report list.
struct ContactRecord2D
{
    Rigidbody2D* rigidbodyA = nullptr;
    Rigidbody2D* rigidbodyB = nullptr;
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    int32_t contactCount = 0;
    int32_t touchCount = 0;
    Vector2f normal = Vector2f(0.0f, 0.0f);
    Vector2f points[2] = {Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f)};
    float separations[2] = {0.0f, 0.0f};
    Vector2f relativeVelocity = Vector2f(0.0f, 0.0f);
    int32_t state = kContactNone;
    uint8_t swapped = 0;
    uint8_t isTrigger = 0;
    uint8_t enterReported = 0;
    uint8_t enabled = 0;
    // Set by effectors to keep the library contact disabled; no effector of this build sets it.
    uint8_t keepDisabled = 0;
};
