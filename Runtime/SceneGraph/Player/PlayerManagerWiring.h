#pragma once

// Connects the frame services to the managers of this library that exist (time, input, delayed
// calls, behaviours, preloading) and answers the scene queries' camera question; the start-up of
// a player calls it once before the first frame.
void InstallSceneGraphFrameServices();
