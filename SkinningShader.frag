#version 300 es

precision lowp float;
out vec4 outcol;
void main(void) { outcol = vec4(1.0, 1.0, 1.0, 1.0); }
