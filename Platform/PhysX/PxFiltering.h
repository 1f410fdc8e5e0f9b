/*
 * Defines the words exchanged when a pair of objects is filtered. A shader gets an attribute word
 * and a PxFilterData for both objects, writes the wanted pair flags through a reference and
 * returns filter flags as a separate answer. The shader is a plain function pointer, so settings
 * of its own reach it through the constant block and its size.
 */
#pragma once

#include "Platform/PhysX/PxMath.h"

namespace physx
{
// Four words with no meaning attached here; the shader in use decides how to read them. The
// default is all zero, and equality needs all four to match.
struct PxFilterData
{
    PxU32 word0 = 0, word1 = 0, word2 = 0, word3 = 0;

    PxFilterData() = default;
    PxFilterData(PxU32 w0, PxU32 w1, PxU32 w2, PxU32 w3) : word0(w0), word1(w1), word2(w2), word3(w3) {}
    bool operator==(const PxFilterData& o) const
    {
        return word0 == o.word0 && word1 == o.word1 && word2 == o.word2 && word3 == o.word3;
    }
};

struct PxPairFlag
{
    // Single bits to be joined with |. They are stored in the 16-bit PxPairFlags, so a new flag
    // must stay below bit 16 or it is lost on conversion.
    enum Enum : PxU32
    {
        eSOLVE_CONTACT = 1 << 0,
        eMODIFY_CONTACTS = 1 << 1,
        eNOTIFY_TOUCH_FOUND = 1 << 2,
        eNOTIFY_TOUCH_PERSISTS = 1 << 3,
        eNOTIFY_TOUCH_LOST = 1 << 4,
        eNOTIFY_CONTACT_POINTS = 1 << 9,
        eDETECT_DISCRETE_CONTACT = 1 << 10,
        eDETECT_CCD_CONTACT = 1 << 11,
    };
};
using PxPairFlags = PxU16;

struct PxFilterFlag
{
    enum Enum : PxU16
    {
        // Zero is the absence of the other flags, so compare with == rather than testing it with
        // &.
        eDEFAULT = 0,
        eKILL = 1 << 0,
        eSUPPRESS = 1 << 1,
        eCALLBACK = 1 << 2,
    };
};
using PxFilterFlags = PxU16;

// Bits 0-3 the actor kind (0 static, 1 dynamic), then kinematic and trigger.
using PxFilterObjectAttributes = PxU32;
// These bits sit above the four kind bits and can be joined with them: a kinematic dynamic actor
// is 1 | 16 = 17.
struct PxFilterObjectFlag
{
    enum Enum : PxU32
    {
        eKINEMATIC = 1 << 4,
        eTRIGGER = 1 << 5,
    };
};
// Values of the low four bits, not flags. Mask with 0xF before comparing, since static is 0 and
// cannot be found with &.
struct PxFilterObjectType
{
    enum Enum : PxU32
    {
        eRIGID_STATIC = 0,
        eRIGID_DYNAMIC = 1,
    };
};

using PxSimulationFilterShader = PxFilterFlags (*)(PxFilterObjectAttributes attributes0, PxFilterData filterData0,
                                                   PxFilterObjectAttributes attributes1, PxFilterData filterData1,
                                                   PxPairFlags& pairFlags, const void* constantBlock,
                                                   PxU32 constantBlockSize);

// The extensions' shader: every pair is solved and reports nothing.
PxFilterFlags PxDefaultSimulationFilterShader(PxFilterObjectAttributes attributes0, PxFilterData filterData0,
                                              PxFilterObjectAttributes attributes1, PxFilterData filterData1,
                                              PxPairFlags& pairFlags, const void* constantBlock,
                                              PxU32 constantBlockSize);
}  // namespace physx
