#pragma once

class HostMotionManager;

// The device's motion sensors as engine input: accelerometer samples queued as they arrive
// on the sensor thread, gyroscope and device motion reported once per frame, every vector
// turned to the game view's content orientation.
void ShellInitSensorFlags();
void ShellStartMotionSensors();
void ShellStopMotionSensors();
void ShellUpdateDeviceMotion();

// The running manager (null before the start and after the stop), and the gyroscope build
// setting that ShellInitSensorFlags clears.
HostMotionManager* ShellGetMotionManager();
void ShellSetGyroscopeUse(bool use);
