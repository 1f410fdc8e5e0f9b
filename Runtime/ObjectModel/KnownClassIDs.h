#pragma once

// Class IDs that the object model itself tests for; the class table holds all of them.
enum KnownClassID : int
{
    kClassIDObject = 0,
    kClassIDGameObject = 1,
    kClassIDComponent = 2,
    kClassIDTransform = 4,
    kClassIDGameManager = 9,
    kClassIDUnusedStoredComponent = 17,   // named by stored game objects, used by no class
    kClassIDRigidbody2D = 50,
    kClassIDCollider2D = 53,
    kClassIDRigidbody = 54,
    kClassIDAnimator = 95,
    kClassIDMonoBehaviour = 114,
    kClassIDUnregisteredManager156 = 156,
    kClassIDCanvas = 223,
    kClassIDRectTransform = 224,
};
