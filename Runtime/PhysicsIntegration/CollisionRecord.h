#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Math/Vector3.h"

class Collider;
class Rigidbody;

// One contact point of a collision, as the kit reported it for side 0.
struct ContactPointRecord
{
    Collider* collider0 = nullptr;
    Collider* collider1 = nullptr;
    Vector3f point = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f normal = Vector3f(0.0f, 0.0f, 0.0f);
};

// The payload of "OnCollisionEnter", "OnCollisionStay" and "OnCollisionExit": one touching pair,
// read from either side as `flipped` says.
struct CollisionRecord
{
    static constexpr uint32_t kTouchFound = 4;
    static constexpr uint32_t kTouchPersists = 8;
    static constexpr uint32_t kTouchLost = 16;
    static constexpr size_t kMaxContacts = 16;

    uint32_t events = 0;
    bool flipped = false;
    Rigidbody* rigidbody0 = nullptr;
    Rigidbody* rigidbody1 = nullptr;
    Collider* collider0 = nullptr;
    Collider* collider1 = nullptr;
    Vector3f impulse = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f relativeVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    std::vector<ContactPointRecord> contacts;
};

// Bits of a game object's supported-message mask that the physics reads.
constexpr uint32_t kSupportsOnCollisionStay = 0x1;
constexpr uint32_t kSupportsOnCollisionEnterOrExit = 0x2;
constexpr uint32_t kSupportsVelocityChange = 0x20;
constexpr uint32_t kSupportsOnTriggerStay = 0x200;

// The report bits a collider asks of its pairs (kit pair flags shifted into filter word0).
constexpr uint32_t kReportStayFlags = 0x21C00;
constexpr uint32_t kReportEnterExitFlags = 0x21400;
inline uint32_t ReportFlagsForMessages(uint32_t mask)
{
    if (mask & kSupportsOnCollisionStay)
        return kReportStayFlags;
    if (mask & kSupportsOnCollisionEnterOrExit)
        return kReportEnterExitFlags;
    return 0;
}
