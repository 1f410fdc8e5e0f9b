#pragma once

// For tests that change the host's answers: every cached device and system answer of the
// platform layer is asked again at its next use. Text already handed out stays valid.
// Call only while no other thread asks for those answers.
void ForgetPlatformCaches();
