/*
 * Starts the runtime, registers the kit's assembly and opens it by name, in that order because
 * each step needs the one before, then checks its image name and that two pool classes are found.
 */
#include <gtest/gtest.h>

#include "Game/Kit/KitAssembly.h"
#include "Platform/Xelcor/Metadata.h"
#include "Platform/Xelcor/XelcorApi.h"

TEST(KitAssembly, RegistersQuillomarWithThePoolClasses)
{
    xelcor_api_init("XELCOR Root Domain");
    RegisterKitAssembly();
    XelcorAssembly* assembly = xelcor_api_domain_assembly_open(nullptr, Quillomar::kKitAssemblyName);
    ASSERT_NE(assembly, nullptr);
    XelcorImage* image = xelcor_api_assembly_get_image(assembly);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->name, "Quillomar.dll");
    EXPECT_NE(xelcor_api_class_from_name(image, "Quillomar", "SpawnPool"), nullptr);
    EXPECT_NE(xelcor_api_class_from_name(image, "Quillomar", "PrefabPool"), nullptr);
}
