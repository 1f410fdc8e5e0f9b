/*
 * Small records that pass old particle data through the same templated Transfer calls that the
 * engine's types use. The outer record hands its start delay and then its four module records to
 * the transfer, and each module record hands on its own fields. In each of them SetVersion comes
 * before the first field, so that the data is marked as version 1.
 */
#pragma once

#include <cstdint>

#include "Runtime/ObjectModel/Serialize/TransferBase.h"
#include "Runtime/ParticleSystems/Modules/ShapeModule.h"

// Version-1 records as older data kept them: only the fields the conversions read.
struct StoredOldInitialModule
{
    float inheritVelocity = 0.0f;
    static const char* GetTypeString() { return "InitialModule"; }
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(inheritVelocity, "inheritVelocity");
    }
};
struct StoredOldEmissionModule
{
    uint16_t cnt0 = 5;
    static const char* GetTypeString() { return "EmissionModule"; }
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(cnt0, "cnt0");
    }
};
struct StoredOldShapeModule
{
    // Held as a 32-bit integer, which fixes the stored size at four bytes.
    int32_t type = kShapeConeBase;
    bool randomDirection = false;
    static const char* GetTypeString() { return "ShapeModule"; }
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(type, "type");
        // The align flag pads the one-byte bool, so that the emission record after it starts on a
        // four-byte boundary.
        transfer.Transfer(randomDirection, "randomDirection", kMetaFlagAlignBytes);
    }
};
struct StoredOldCollisionModule
{
    float bounce = 0.5f;
    static const char* GetTypeString() { return "CollisionModule"; }
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(bounce, "bounce");
    }
};
// The outermost record. The names given to Transfer here match the type strings of the nested
// records, and the order of the calls is the order in which they are stored.
struct StoredOldParticleSystem
{
    float startDelay = 0.5f;
    StoredOldInitialModule initial;
    StoredOldShapeModule shape;
    StoredOldEmissionModule emission;
    StoredOldCollisionModule collision;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(startDelay, "startDelay");
        transfer.Transfer(initial, "InitialModule");
        transfer.Transfer(shape, "ShapeModule");
        transfer.Transfer(emission, "EmissionModule");
        transfer.Transfer(collision, "CollisionModule");
    }
};

