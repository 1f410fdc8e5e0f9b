// A diffuse surface: albedo (colour x texture) lit by the main directional light and by the
// ambient light the scene's spherical harmonics carry; further lights add in their own pass.
// The harmonics hold linear light; the player renders in gamma space, so the ambient term is
// taken back to gamma before it is added.
// The main light's shadow map is sampled with depth comparison when the light has one
// ("SHADOWS_SCREEN" with "SHADOWS_NATIVE"); the caster pass writes the depth the map holds.
// The data builder stores each GLSLPROGRAM block as one compiled program of both stages, one
// per keyword set of its "#pragma variants" line.
Shader "Orvex/Lit" {
 Properties {
  _Color ("Color", Color) = (1, 1, 1, 1)
  _MainTex ("Albedo", 2D) = "white" {}
 }
 SubShader {
  Tags { "RenderType"="Opaque" }
  Pass {
   Tags { "LightMode"="ForwardBase" }
   GLSLPROGRAM
   #version 300 es
   #pragma variants SHADOWS_OFF, SHADOWS_SCREEN SHADOWS_NATIVE
   precision highp float;
   uniform vec4 _Color;
   uniform vec4 _MainTex_ST;
   uniform vec4 _WorldSpaceLightPos0;
   uniform vec4 _LightColor0;
   uniform vec4 orvex_SHAr;
   uniform vec4 orvex_SHAg;
   uniform vec4 orvex_SHAb;
   #ifdef VERTEX
   in vec4 in_POSITION0;
   in vec3 in_NORMAL0;
   in vec2 in_TEXCOORD0;
   uniform mat4 glstate_matrix_mvp;
   uniform mat4 _Object2World;
   out vec3 worldNormal;
   out vec3 worldPosition;
   out vec2 uv;
   void main() {
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    worldNormal = mat3(_Object2World) * in_NORMAL0;
    worldPosition = (_Object2World * in_POSITION0).xyz;
    uv = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
   }
   #endif
   #ifdef FRAGMENT
   uniform sampler2D _MainTex;
   in vec3 worldNormal;
   in vec3 worldPosition;
   in vec2 uv;
   out vec4 fragColor;
   #if defined(SHADOWS_SCREEN) && defined(SHADOWS_NATIVE)
   uniform highp sampler2DShadow _ShadowMapTexture;
   uniform mat4 _World2Shadow;
   uniform vec4 _LightShadowData;
   float ShadowAttenuation() {
    vec4 coord = _World2Shadow * vec4(worldPosition, 1.0);
    float lit = texture(_ShadowMapTexture, coord.xyz / coord.w);
    return mix(_LightShadowData.x, 1.0, lit);
   }
   #else
   float ShadowAttenuation() { return 1.0; }
   #endif
   vec3 LinearToGamma(vec3 c) {
    c = max(c, vec3(0.0));
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
   }
   void main() {
    vec3 n = normalize(worldNormal);
    vec4 sh = vec4(n, 1.0);
    vec3 ambient = LinearToGamma(vec3(dot(orvex_SHAr, sh), dot(orvex_SHAg, sh), dot(orvex_SHAb, sh)));
    float diffuse = max(dot(n, _WorldSpaceLightPos0.xyz), 0.0);
    vec4 albedo = _Color * texture(_MainTex, uv);
    fragColor = vec4(albedo.rgb * (ambient + _LightColor0.rgb * diffuse * ShadowAttenuation()), albedo.a);
   }
   #endif
   ENDGLSL
  }
  Pass {
   Tags { "LightMode"="ShadowCaster" }
   GLSLPROGRAM
   #version 300 es
   precision highp float;
   // x: depth bias in clip space, z: how far to push the surface back along its normal.
   uniform vec4 orvex_LightShadowBias;
   #ifdef VERTEX
   in vec4 in_POSITION0;
   in vec3 in_NORMAL0;
   uniform mat4 glstate_matrix_mvp;
   void main() {
    vec4 position = vec4(in_POSITION0.xyz - normalize(in_NORMAL0) * orvex_LightShadowBias.z, 1.0);
    gl_Position = glstate_matrix_mvp * position;
    gl_Position.z = min(gl_Position.z + orvex_LightShadowBias.x * gl_Position.w, gl_Position.w);
   }
   #endif
   #ifdef FRAGMENT
   out vec4 fragColor;
   void main() { fragColor = vec4(0.0); }
   #endif
   ENDGLSL
  }
  Pass {
   Tags { "LightMode"="ForwardAdd" }
   Blend One One
   ZWrite Off
   GLSLPROGRAM
   #version 300 es
   precision highp float;
   uniform vec4 _Color;
   uniform vec4 _MainTex_ST;
   uniform vec4 _WorldSpaceLightPos0;
   uniform vec4 _LightColor0;
   #ifdef VERTEX
   in vec4 in_POSITION0;
   in vec3 in_NORMAL0;
   in vec2 in_TEXCOORD0;
   uniform mat4 glstate_matrix_mvp;
   uniform mat4 _Object2World;
   out vec3 worldNormal;
   out vec3 worldPosition;
   out vec2 uv;
   void main() {
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    worldNormal = mat3(_Object2World) * in_NORMAL0;
    worldPosition = (_Object2World * in_POSITION0).xyz;
    uv = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
   }
   #endif
   #ifdef FRAGMENT
   uniform sampler2D _MainTex;
   in vec3 worldNormal;
   in vec3 worldPosition;
   in vec2 uv;
   out vec4 fragColor;
   void main() {
    vec3 toLight = _WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w;
    float diffuse = max(dot(normalize(worldNormal), normalize(toLight)), 0.0);
    vec4 albedo = _Color * texture(_MainTex, uv);
    fragColor = vec4(albedo.rgb * _LightColor0.rgb * diffuse, 0.0);
   }
   #endif
   ENDGLSL
  }
 }
 Fallback Off
}
