#pragma once

// Connects the frame services to the managers of this library that exist (the time manager);
// the start-up of a player calls it once before the first frame.
void InstallSceneGraphFrameServices();
