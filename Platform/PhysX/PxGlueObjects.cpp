/*
 * Implements lifetime, joint breaking and wheel mass sharing for the glue objects. Managers and
 * joints are made with PxNew, and the release methods end in PxDelete, so the pointer is dead once
 * release returns. A broken joint stores its forces and queues a record with the scene's world,
 * and the listener can read those forces back through the constraint.
 */
#include "Platform/PhysX/PxGlueObjects.h"

#include <cmath>

#include "Platform/PhysX/BulletSceneWorld.h"
#include "Platform/PhysX/PxFoundation.h"
#include "Platform/PhysX/PxScene.h"

namespace physx
{
void PxControllerManager::release()
{
    PxDelete(this);
}

PxControllerManager* PxCreateControllerManager(PxScene& scene)
{
    return PxNew<PxControllerManager>(scene);
}

void PxClothFabric::release()
{
    PxDelete(this);
}

void PxCloth::release()
{
    // Leaves the scene before the memory goes, so the scene is not left with a pointer to a dead
    // cloth.
    if (m_Scene != nullptr)
        m_Scene->removeActor(*this);
    PxDelete(this);
}

void PxConstraint::getForce(PxVec3& linear, PxVec3& angular) const
{
    m_Joint.getForces(linear, angular);
}

void PxJoint::release()
{
    PxDelete(this);
}

void PxJoint::breakWithForces(PxScene& scene, const PxVec3& linear, const PxVec3& angular)
{
    // A joint breaks once: later calls neither queue a second record nor replace the first forces.
    if (m_Broken)
        return;
    m_Broken = true;
    m_Linear = linear;
    m_Angular = angular;
    PxConstraintInfo info;
    // The record holds plain pointers into this joint, so the joint must stay alive until the
    // break has been reported.
    info.constraint = &m_Constraint;
    info.externalReference = this;
    scene.world().queueConstraintBreak(info);
}

PxJoint* PxJointCreate()
{
    return PxNew<PxJoint>();
}

namespace
{
// Solves the 3 x 3 system; false when it is singular.
bool Solve3(double m[3][3], double b[3], double x[3])
{
    // Cramer's rule: each unknown is the determinant with its column replaced by b, over this one.
    // On failure x is left unwritten.
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    if (std::fabs(det) < 1e-12)
        return false;
    for (int column = 0; column < 3; ++column)
    {
        double replaced[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                replaced[r][c] = c == column ? b[r] : m[r][c];
        x[column] = (replaced[0][0] * (replaced[1][1] * replaced[2][2] - replaced[1][2] * replaced[2][1]) -
                     replaced[0][1] * (replaced[1][0] * replaced[2][2] - replaced[1][2] * replaced[2][0]) +
                     replaced[0][2] * (replaced[1][0] * replaced[2][1] - replaced[1][1] * replaced[2][0])) / det;
    }
    return true;
}
}  // namespace

void PxVehicleComputeSprungMasses(PxU32 count, const PxVec3* offsets, const PxVec3& centreOfMass, PxReal totalMass,
                                  PxU32 gravityDirection, PxReal* sprungMasses)
{
    if (count == 0)
        return;
    if (count == 1)
    {
        sprungMasses[0] = totalMass;
        return;
    }
    // The two axes of the ground plane: gravity along x gives y and z, along y gives x and z,
    // along z gives x and y.
    const int a = gravityDirection == 0 ? 1 : 0;
    const int b = gravityDirection == 2 ? 1 : 2;
    if (count == 2)
    {
        // Along the line between the two wheels.
        const PxVec3 axis = offsets[1] - offsets[0];
        PxVec3 flat = axis;
        flat[int(gravityDirection)] = 0.0f;
        const float length2 = flat.magnitudeSquared();
        if (length2 <= 0.0f)
        {
            sprungMasses[0] = sprungMasses[1] = 0.5f * totalMass;
            return;
        }
        PxVec3 toCentre = centreOfMass - offsets[0];
        toCentre[int(gravityDirection)] = 0.0f;
        // Position of the centre along the line from wheel 0 (t = 0) to wheel 1 (t = 1). Wheels at
        // 0 and 4 with the centre at 1 give t = 4 / 16 = 0.25, so 1000 splits into 750 and 250.
        const float t = toCentre.dot(flat) / length2;
        sprungMasses[0] = totalMass * (1.0f - t);
        sprungMasses[1] = totalMass * t;
        return;
    }
    // The least-norm masses with the right total and moments in the ground plane.
    double normal[3][3] = {};
    for (PxU32 i = 0; i < count; ++i)
    {
        // Each mass is sought as lambda0 + lambda1 * a + lambda2 * b, which turns any number of
        // wheels into three equations. Wheels at (+-1, +-2) with total 1000 and centre (0.5, 0)
        // give lambda = (250, 125, 0): 375 on each wheel at a = 1 and 125 on each at a = -1.
        const double row[3] = {1.0, offsets[i][a], offsets[i][b]};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                normal[r][c] += row[r] * row[c];
    }
    double rhs[3] = {totalMass, totalMass * centreOfMass[a], totalMass * centreOfMass[b]};
    double lambda[3];
    // Wheels that all lie on one line in the ground plane leave the system singular; the mass is
    // then shared evenly, wherever the centre is.
    if (!Solve3(normal, rhs, lambda))
    {
        for (PxU32 i = 0; i < count; ++i)
            sprungMasses[i] = totalMass / float(count);
        return;
    }
    for (PxU32 i = 0; i < count; ++i)
        sprungMasses[i] = float(lambda[0] + lambda[1] * offsets[i][a] + lambda[2] * offsets[i][b]);
}
}  // namespace physx
