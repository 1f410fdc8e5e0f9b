Shader "Fixture/Full" {
Properties {
 [HideInInspector] [Gamma] _Color ("Main Color", Color) = (1,1,1,1)
 _MainTex ("Base (RGB)", 2D) = "white" { TexGen SphereMap }
 _Cutoff ("Cutoff", Range(0,1)) = 0.5
 _Vec ("Vec", Float) = (1,2,3)
}
Category {
 Tags { "Queue"="Transparent+10" "IgnoreProjector"="True" }
 Cull Off Lighting Off ZWrite [_ZWrite]
 SubShader {
  LOD 200
  Pass {
   Name "FORWARD"
   Tags { "LightMode" = "ForwardBase" }
   Blend SrcAlpha OneMinusSrcAlpha
   BlendOp Add, Max
   ColorMask RGB
   Offset -1, -1
   Stencil { Ref 2 Comp Equal Pass Replace ZFailBack IncrWrap }
   GpuProgramID 1234
   Program "vp" {
    SubProgram "gles3 " {
     Keywords { "DIRECTIONAL" "SHADOWS_OFF" }
     GpuProgramIndex 0
     Bind "vertex" Vertex
     Bind "normal" Normal
     Vector 0 [_Color]
     Matrix 4 [_Object2World] 3
     ConstBuffer "PerDraw" 64
     VectorHalf 8 [_Half] 2
     BindCB "PerDraw" 0
     SetTexture 0 [_MainTex] 2D 0
    }
    SubProgram "gles " { "#version 100
void main() {}" }
   }
   Program "fp" { SubProgram { GpuProgramIndex 1 } }
   SetTexture [_MainTex] { constantColor (1,0,0,1) combine texture * primary double, texture alpha }
  }
  UsePass "Other/Shader/SHADOWCASTER"
  GrabPass { Name "base" "_GrabTexture" Tags { "A" = "B" } }
 }
}
Fallback "Diffuse", 1
Dependency "BaseMap" = "Hidden/Base"
CustomEditor "MyEditor"
}
