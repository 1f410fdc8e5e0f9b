// Layer names and sorting-layer values as scripts read them from the game's tag manager.

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Math/Geometry.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace
{
// Puts a tag manager of its own into the manager context, with "Props" as layer 9 and the default
// sorting layer present.
class LayerLookupTest : public BindingTest
{
protected:
    void SetUp() override
    {
        m_Tags = static_cast<TagManager*>(Object::Produce(TagManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_NE(m_Tags, nullptr);
        m_Tags->Reset();
        m_Tags->RegisterLayer(9, "Props");
        m_Tags->EnsureDefaultSortingLayer();
        SetManagerInContext(kTagManager, m_Tags);
    }
    void TearDown() override
    {
        // Taken out of the context before it is destroyed, so no lookup can reach a dead manager.
        SetManagerInContext(kTagManager, nullptr);
        // TearDown also runs after a failed assertion in SetUp, when there may be no manager.
        if (m_Tags != nullptr)
            DestroyObjectImmediate(m_Tags, true);
        BindingTest::TearDown();
    }
    static std::string NameOf(int32_t layer) { return System::String::ToUtf8(OrvexEngine::LayerMask::LayerToName(layer)); }

    TagManager* m_Tags = nullptr;
};
}  // namespace

TEST_F(LayerLookupTest, LayerNamesComeFromTheTagManagerAndBadIndicesAreRefused)
{
    LogCapture log;
    EXPECT_EQ(NameOf(9), "Props");
    EXPECT_EQ(NameOf(0), "Default");
    EXPECT_EQ(NameOf(30), "");
    EXPECT_EQ(log.Count(), 0u);
    // Valid layers are 0 to 31, so these are the nearest indices outside. Layer 30 above gives the
    // same empty name but logs nothing, as it is merely unnamed.
    for (int32_t layer : {32, -1})
    {
        EXPECT_EQ(NameOf(layer), "") << layer;
        EXPECT_TRUE(log.Contains("Layer index out of bounds", kLogTypeError)) << layer;
        // Cleared so the second index has to log its own error.
        log.Clear();
    }
}

TEST_F(LayerLookupTest, TheDefaultOrAnUnknownSortingLayerHasValueZero)
{
    EXPECT_EQ(OrvexEngine::SortingLayer::GetLayerValueFromID(0), 0);
    // An unknown ID gives the default layer's value, so zero does not prove that a layer exists.
    EXPECT_EQ(OrvexEngine::SortingLayer::GetLayerValueFromID(123456), 0);
}
