/*
 * Checks the translation of a stored list of renderer numbers into the rendering APIs allowed, in
 * the same order. The list is cut to the maximum count first, then unknown numbers are skipped,
 * and OpenGL ES 2 stands in if nothing is left.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ShellInterface/RenderingAPI.h"

TEST(RenderingAPIList, StoredRenderersBecomeAllowedAPIsInOrder)
{
    struct Case
    {
        std::vector<int32_t> renderers;
        int maxCount;
        std::vector<RenderingAPI> expected;
    };
    // 16 gives Metal, 11 OpenGL ES 3 and 8 OpenGL ES 2. Duplicates are kept and use up places. A
    // maximum of 0 or less yields an empty result, without the fallback.
    const Case kCases[] = {
        {{16, 11, 8}, 3, {apiMetal, apiOpenGLES3, apiOpenGLES2}},
        {{8, 11}, 3, {apiOpenGLES2, apiOpenGLES3}},
        // Cut to the maximum first: the 8 in fourth place is never looked at.
        {{16, 99, 11, 8}, 3, {apiMetal, apiOpenGLES3}},
        {{99, 2, -1, 8}, 3, {apiOpenGLES2}},
        // Nothing known, nothing stored: OpenGL ES 2 alone.
        {{99, 0, -16}, 3, {apiOpenGLES2}},
        {{}, 3, {apiOpenGLES2}},
        {{11, 11, 11, 16}, 3, {apiOpenGLES3, apiOpenGLES3, apiOpenGLES3}},
        {{16, 11, 8}, 1, {apiMetal}},
        {{16, 11, 8}, 0, {}},
        {{16, 11, 8}, -4, {}},
    };
    for (const Case& c : kCases)
    {
        RenderingAPI apis[8] = {};
        int count = RenderingAPIsFromRendererList(c.renderers, c.maxCount, apis);
        EXPECT_EQ(std::vector<RenderingAPI>(apis, apis + count), c.expected) << "case with " << c.renderers.size()
                                                                              << " renderers, max " << c.maxCount;
    }
}
