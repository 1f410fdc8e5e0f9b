Shader "Fixture/Construction" {
Properties {
 _Color ("Color", Color) = (1,0,0,0.5)
 _ZTestMode ("ZTest", Float) = 4
 _MainTex ("Tex", 2D) = "white" {}
}
SubShader {
 Tags { "Queue"="Transparent+10" "DisableBatching"="True" }
 LOD 300
 Pass {
  Name "BASE"
  Tags { "LightMode"="ForwardBase" }
  Blend SrcAlpha OneMinusSrcAlpha
  ZTest [_ZTestMode]
  Stencil { Ref [_Ref] Comp Equal CompBack Less PassFront Replace }
  Program "vp" { SubProgram { Keywords { "SHADOWS_NATIVE" } "a" } SubProgram { "b" } }
  Program "fp" { SubProgram { "c" } }
 }
 Pass {
  Tags { "LightMode"="ShadowCaster" }
  Offset 1, 1
  Program "vp" { SubProgram { "d" } }
  Program "fp" { SubProgram { "e" } }
 }
 Pass { Lighting On Program "vp" { SubProgram { "f" } } }
 GrabPass { "_Named" }
 UsePass "Other/PASS"
}
SubShader {
 Pass { Tags { "LightMode"="Deferred" } Program "vp" { SubProgram { "g" } } Program "fp" { SubProgram { "h" } } }
}
Fallback "Fixture/Construction"
Dependency "Base" = "Missing"
}
