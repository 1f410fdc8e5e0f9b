/*
 * Describes collision shapes as small value types that share a type tag in their base. Each
 * concrete constructor fixes the tag, and code that holds only a PxGeometry reads it to choose the
 * type to cast to. PxGeometryHolder keeps one of the six kinds in a union, so a shape can be
 * stored and passed on without heap memory. Mesh and height field geometries carry plain pointers
 * and do not own what they point to.
 */
#pragma once

#include "Platform/PhysX/PxMath.h"

namespace physx
{
class PxTriangleMesh;
class PxConvexMesh;
class PxHeightField;

struct PxGeometryType
{
    enum Enum : PxI32
    {
        eSPHERE = 0,
        ePLANE = 1,
        eCAPSULE = 2,
        eBOX = 3,
        eCONVEXMESH = 4,
        eTRIANGLEMESH = 5,
        eHEIGHTFIELD = 6,
        eINVALID = -1,
    };
};

// Has no virtual functions, so the tag is the sole way to tell the kinds apart. Copying a
// PxGeometry by value keeps the tag but cuts off the dimensions; pass it by reference.
class PxGeometry
{
public:
    PxGeometryType::Enum getType() const { return mType; }

protected:
    explicit PxGeometry(PxGeometryType::Enum type) : mType(type) {}
    PxGeometryType::Enum mType;
};

class PxSphereGeometry : public PxGeometry
{
public:
    PxSphereGeometry() : PxGeometry(PxGeometryType::eSPHERE) {}
    explicit PxSphereGeometry(PxReal r) : PxGeometry(PxGeometryType::eSPHERE), radius(r) {}
    PxReal radius = 0.0f;
};

class PxBoxGeometry : public PxGeometry
{
public:
    PxBoxGeometry() : PxGeometry(PxGeometryType::eBOX) {}
    explicit PxBoxGeometry(const PxVec3& h) : PxGeometry(PxGeometryType::eBOX), halfExtents(h) {}
    // Measured from the centre to the faces: a cube with sides of 2 has (1, 1, 1). The default is
    // a box of zero size.
    PxVec3 halfExtents;
};

// Along the shape frame's x axis: a cylinder of 2 x halfHeight between two caps.
class PxCapsuleGeometry : public PxGeometry
{
public:
    PxCapsuleGeometry() : PxGeometry(PxGeometryType::eCAPSULE) {}
    PxCapsuleGeometry(PxReal r, PxReal h) : PxGeometry(PxGeometryType::eCAPSULE), radius(r), halfHeight(h) {}
    PxReal radius = 0.0f;
    PxReal halfHeight = 0.0f;
};

struct PxMeshScale
{
    // Factors along x, y and z; the default of 1 leaves the mesh at its own size.
    PxVec3 scale{1.0f, 1.0f, 1.0f};
};

class PxTriangleMeshGeometry : public PxGeometry
{
public:
    PxTriangleMeshGeometry() : PxGeometry(PxGeometryType::eTRIANGLEMESH) {}
    explicit PxTriangleMeshGeometry(PxTriangleMesh* mesh, const PxMeshScale& s = PxMeshScale())
        : PxGeometry(PxGeometryType::eTRIANGLEMESH), scale(s), triangleMesh(mesh) {}
    PxMeshScale scale;
    // Stays null after default construction, so set or check it before use.
    PxTriangleMesh* triangleMesh = nullptr;
};

class PxConvexMeshGeometry : public PxGeometry
{
public:
    PxConvexMeshGeometry() : PxGeometry(PxGeometryType::eCONVEXMESH) {}
    explicit PxConvexMeshGeometry(PxConvexMesh* mesh, const PxMeshScale& s = PxMeshScale())
        : PxGeometry(PxGeometryType::eCONVEXMESH), scale(s), convexMesh(mesh) {}
    PxMeshScale scale;
    PxConvexMesh* convexMesh = nullptr;
};

class PxHeightFieldGeometry : public PxGeometry
{
public:
    PxHeightFieldGeometry() : PxGeometry(PxGeometryType::eHEIGHTFIELD) {}
    explicit PxHeightFieldGeometry(PxHeightField* field) : PxGeometry(PxGeometryType::eHEIGHTFIELD), heightField(field) {}
    PxHeightField* heightField = nullptr;
};

// Any one geometry by value.
class PxGeometryHolder
{
public:
    // An untouched holder reports eSPHERE with radius 0, not eINVALID.
    PxGeometryHolder() = default;
    explicit PxGeometryHolder(const PxGeometry& geometry) { storeAny(geometry); }
    void storeAny(const PxGeometry& geometry);
    PxGeometryType::Enum getType() const { return any().getType(); }
    // Relies on the PxGeometry part lying at the start of every union member. Giving a geometry a
    // virtual function or another base could move it and break getType().
    const PxGeometry& any() const { return *reinterpret_cast<const PxGeometry*>(&m_Storage); }
    // This and the accessors below do not check the tag. Call getType() first and use just the one
    // that matches.
    const PxSphereGeometry& sphere() const { return m_Storage.sphere; }
    const PxBoxGeometry& box() const { return m_Storage.box; }
    const PxCapsuleGeometry& capsule() const { return m_Storage.capsule; }
    const PxTriangleMeshGeometry& triangleMesh() const { return m_Storage.triangleMesh; }
    const PxConvexMeshGeometry& convexMesh() const { return m_Storage.convexMesh; }
    const PxHeightFieldGeometry& heightField() const { return m_Storage.heightField; }

private:
    union Storage
    {
        // The members have constructors of their own, so the union needs one too; starting the
        // sphere gives the tag a defined value.
        Storage() : sphere() {}
        PxSphereGeometry sphere;
        PxBoxGeometry box;
        PxCapsuleGeometry capsule;
        PxTriangleMeshGeometry triangleMesh;
        PxConvexMeshGeometry convexMesh;
        PxHeightFieldGeometry heightField;
    } m_Storage;
};
}  // namespace physx
