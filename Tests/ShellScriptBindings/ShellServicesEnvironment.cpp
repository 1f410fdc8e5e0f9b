#include <gtest/gtest.h>

#include "Classes/Orvex/ShellPlatformServicesRegistration.h"

namespace
{
// The shell's Game Center, notification and ad services behind the bindings, as the shell
// registers them when it launches.
class ShellServicesEnvironment : public testing::Environment
{
public:
    void SetUp() override { RegisterShellPlatformServices(); }
};

testing::Environment* const gShellServicesEnvironment =
    testing::AddGlobalTestEnvironment(new ShellServicesEnvironment);
}  // namespace
