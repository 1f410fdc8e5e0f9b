#include "Managed/EngineAPI/Math/MathInternalCalls.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace
{
// The same wrappers the math types call: one slot per signature.
namespace Wrappers
{
ORVEX_VECTOR3_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_QUATERNION_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

void WritesNothing(OrvexEngine::Quaternion*, OrvexEngine::Quaternion*) {}
void WritesNothingToEuler(OrvexEngine::Quaternion*, OrvexEngine::Vector3*) {}

// Puts a function in a wrapper's slot for the test and the resolved one back afterwards.
template <typename Wrapper>
class ScopedSlot
{
public:
    explicit ScopedSlot(typename Wrapper::Function replacement)
    {
        Wrapper::Resolve();
        m_Saved = Wrapper::s_Slot.exchange(replacement);
    }
    ~ScopedSlot() { Wrapper::s_Slot.store(m_Saved); }
    ScopedSlot(const ScopedSlot&) = delete;
    ScopedSlot& operator=(const ScopedSlot&) = delete;

private:
    typename Wrapper::Function m_Saved;
};

using InternalCallResultTest = ManagedMathTest;
}

TEST_F(InternalCallResultTest, AValueResultTheEngineDoesNotWriteIsZero)
{
    {
        ScopedSlot<Wrappers::Quaternion_INTERNAL_CALL_Inverse> slot(&WritesNothing);
        OrvexEngine::Quaternion inverse = OrvexEngine::Quaternion::Inverse(OrvexEngine::Quaternion{1, 2, 3, 4});
        EXPECT_EQ(inverse.x, 0.0f);
        EXPECT_EQ(inverse.y, 0.0f);
        EXPECT_EQ(inverse.z, 0.0f);
        EXPECT_EQ(inverse.w, 0.0f);
    }
    {
        ScopedSlot<Wrappers::Quaternion_INTERNAL_CALL_Internal_ToEulerRad> slot(&WritesNothingToEuler);
        OrvexEngine::Vector3 euler = OrvexEngine::Quaternion{0, 0.5f, 0, 0.5f}.get_eulerAngles();
        EXPECT_EQ(euler.x, 0.0f);
        EXPECT_EQ(euler.y, 0.0f);
        EXPECT_EQ(euler.z, 0.0f);
    }
    // The real natives are back in place.
    EXPECT_EQ(OrvexEngine::Quaternion::Inverse(OrvexEngine::Quaternion{1, 2, 3, 4}).x, -1.0f);
}
