#include <gtest/gtest.h>

#include "Runtime/ParticleSystems/ParticleRandom.h"

TEST(ParticleRandom, Placeholder) { EXPECT_TRUE(true); }
