#include "Runtime/PhysicsIntegration/Physics2D/Physics2DScripting.h"

void* CreateCollision2DFromRecord(const ContactRecord2D*)
{
    return nullptr;
}
