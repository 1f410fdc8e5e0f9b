Shader "Fixture/FixedFunction" {
SubShader {
 Pass {
  Fog { Mode Exp2 Color (1,1,1) Density 0.5 Range 1, 10 }
  Material { Diffuse [_Color] Ambient (1,1,1,1) Shininess 0.7 }
  AlphaTest Greater 0.5
  ColorMaterial
   AmbientAndDiffuse
  BindChannels { Bind "Vertex", vertex Bind "normal", normal Bind "texcoord", texcoord0 }
  SetTexture [_A] { combine previous * texture + constant, previous alpha }
  SetTexture [_B] { matrix [orvex_LightmapMatrix] combine one - texture lerp (previous) constant quad }
 }
}
}
