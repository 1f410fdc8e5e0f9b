// The sky: drawn on the engine's sky sphere, whose texture coordinate is the view direction. Deep
// blue overhead fading to a pale horizon, and a dark ground below it.
Shader "Skybox/Gradient" {
 Properties {
  _ZenithColor ("Zenith", Color) = (0.05, 0.08, 0.22, 1)
  _HorizonColor ("Horizon", Color) = (0.32, 0.40, 0.56, 1)
  _GroundColor ("Ground", Color) = (0.10, 0.10, 0.12, 1)
 }
 SubShader {
  Tags { "Queue"="Background" "RenderType"="Background" }
  Pass {
   Cull Off
   ZWrite Off
   GLSLPROGRAM
   #version 300 es
   precision highp float;
   #ifdef VERTEX
   in vec4 in_POSITION0;
   in vec3 in_TEXCOORD0;
   uniform mat4 glstate_matrix_mvp;
   out vec3 direction;
   void main() {
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    direction = in_TEXCOORD0;
   }
   #endif
   #ifdef FRAGMENT
   uniform vec4 _ZenithColor;
   uniform vec4 _HorizonColor;
   uniform vec4 _GroundColor;
   in vec3 direction;
   out vec4 fragColor;
   void main() {
    float height = normalize(direction).y;
    vec3 sky = mix(_HorizonColor.rgb, _ZenithColor.rgb, pow(max(height, 0.0), 0.6));
    vec3 ground = mix(_HorizonColor.rgb, _GroundColor.rgb, min(-height * 8.0, 1.0));
    fragColor = vec4(height >= 0.0 ? sky : ground, 1.0);
   }
   #endif
   ENDGLSL
  }
 }
 Fallback Off
}
