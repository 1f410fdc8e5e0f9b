/*
 * Holds the one tuning record, built on first use and shared by reference.
 */
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DTuning.h"

Physics2DTuning& GetPhysics2DTuning()
{
    static Physics2DTuning sTuning;
    return sTuning;
}
