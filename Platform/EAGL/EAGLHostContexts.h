#pragma once

// Makes this stand-in the host's OpenGL ES context creator: every context asked for is an
// EAGLContext of that API in a sharegroup of its own, kept for the rest of the process; none
// (null) when the machine cannot make one.
void InstallEAGLHostContextCreator();
