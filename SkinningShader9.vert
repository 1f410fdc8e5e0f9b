#version 300 es
const int max_bone_count = 16;
const highp float max_bone_count_inv = 1.0 / float(max_bone_count); 
const highp float half_texel = 0.5 * max_bone_count_inv; 
layout(location=0) in vec3 in_vertex;
layout(location=4) in int in_boneIndices;
out vec3 out_pos;

uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;
#define GET_MATRIX(idx) mat4( Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + 1], Matrices.bones[int(idx)*3 + 2], vec4(0.0, 0.0, 0.0, 1.0))

void main(void)
{
	vec4 inpos = vec4(in_vertex.xyz, 1.0);
 mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);
	out_pos = (inpos * localToWorldMatrix).xyz;
	gl_Position = vec4(out_pos.xyz, 1.0);
}
