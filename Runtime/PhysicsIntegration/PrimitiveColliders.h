#pragma once

// The three primitive colliders.
#include "Runtime/PhysicsIntegration/BoxCollider.h"
#include "Runtime/PhysicsIntegration/CapsuleCollider.h"
#include "Runtime/PhysicsIntegration/SphereCollider.h"
