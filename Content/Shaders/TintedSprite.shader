// Tinted sprites and ribbons: the texture times the vertex colour times the material's tint,
// alpha-blended over what is behind, unlit and without depth writes. An effect fades one out by
// lowering the tint's alpha.
Shader "Orvex/TintedSprite" {
 Properties {
  _Color ("Tint", Color) = (1, 1, 1, 1)
  _MainTex ("Texture", 2D) = "white" {}
 }
 SubShader {
  Tags { "Queue"="Transparent" "RenderType"="Transparent" }
  Pass {
   Cull Off
   ZWrite Off
   Blend SrcAlpha OneMinusSrcAlpha
   GLSLPROGRAM
   #version 300 es
   precision highp float;
   #ifdef VERTEX
   in vec4 in_POSITION0;
   in vec4 in_COLOR0;
   in vec2 in_TEXCOORD0;
   uniform mat4 glstate_matrix_mvp;
   out vec4 tint;
   out vec2 uv;
   void main() {
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    tint = in_COLOR0;
    uv = in_TEXCOORD0;
   }
   #endif
   #ifdef FRAGMENT
   uniform sampler2D _MainTex;
   uniform vec4 _Color;
   in vec4 tint;
   in vec2 uv;
   out vec4 fragColor;
   void main() { fragColor = texture(_MainTex, uv) * tint * _Color; }
   #endif
   ENDGLSL
  }
 }
 Fallback Off
}
