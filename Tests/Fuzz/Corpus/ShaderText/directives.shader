Shader "Fixture/Directives" {
#LINE 100
/* nested /* comment */ still */
#warning look
SubShader { Pass { ZTest [_Z] ZTest Less } }
}
