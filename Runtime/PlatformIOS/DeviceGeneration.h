#pragma once

// The device generation code of a hardware model identifier ("iPad4,5" gives 20): a known
// model its own code, an unknown phone 10001, tablet 10002, player 10003, anything else 0.
int DeviceGenerationFromModel(const char* model);
// The screen's dots per inch for a generation code; 0 for a code without a known screen.
float ScreenDPIForDeviceGeneration(int generation);
