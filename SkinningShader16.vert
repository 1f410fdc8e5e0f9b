#version 300 es
const int max_bone_count = 16;
const highp float max_bone_count_inv = 1.0 / float(max_bone_count); 
const highp float half_texel = 0.5 * max_bone_count_inv; 
layout(location=0) in vec3 in_vertex;
layout(location=2) in vec3 in_normal;
layout(location=4) in ivec4 in_boneIndices;
layout(location=5) in vec4  in_boneWeights;
out vec3 out_pos;
out vec3 out_normal;

uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;
#define GET_MATRIX(idx) mat4( Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + 1], Matrices.bones[int(idx)*3 + 2], vec4(0.0, 0.0, 0.0, 1.0))

void main(void)
{
	vec4 inpos = vec4(in_vertex.xyz, 1.0);
 mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];
	if(in_boneWeights[1] > 0.0)
		localToWorldMatrix += GET_MATRIX(in_boneIndices.y) * in_boneWeights[1] ;
 	if(in_boneWeights[2] > 0.0)
		localToWorldMatrix += GET_MATRIX(in_boneIndices.z) * in_boneWeights[2] ;
 	if(in_boneWeights[3] > 0.0)
		localToWorldMatrix += GET_MATRIX(in_boneIndices.w) * in_boneWeights[3] ;
 	out_pos = (inpos * localToWorldMatrix).xyz;
	gl_Position = vec4(out_pos.xyz, 1.0);
	out_normal = normalize( ( vec4(in_normal.xyz, 0.0) * localToWorldMatrix)).xyz;
}
