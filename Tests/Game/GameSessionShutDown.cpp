// The session ends with the program's last test, as the player's quit ends its run.
#include <gtest/gtest.h>

#include "Tests/Game/GameSession.h"

namespace
{
class SessionShutDown : public testing::Environment
{
    void TearDown() override { GameSession::ShutDown(); }
};
testing::Environment* const gSessionShutDown = testing::AddGlobalTestEnvironment(new SessionShutDown);
}
