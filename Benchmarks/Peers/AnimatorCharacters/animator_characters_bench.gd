extends SceneTree

# 300 characters, each a Skeleton of a 20-bone chain driven by an AnimationTree whose root is an
# AnimationNodeStateMachine of 3 states; each state is an AnimationNodeBlendSpace1D over the
# same 3 looping animations (1, 1.5 and 2 s) at positions 0, 0.5 and 1, every animation with a
# rotation track per bone sampled at 30 keys a second. State 0 goes to 1 when the speed passes
# 1/3, state 1 to 2 when it passes 2/3, state 2 back to 0 at the end of its motion; every
# transition cross-fades over 0.25 s. Each frame sets the parameters the way the benchmark's
# own side does and advances every tree by 1/60 s; 600 frames are timed after 60.
const CHARACTER_COUNT = 300
const BONE_COUNT = 20
const STATE_COUNT = 3
const CLIP_COUNT = 3
const FRAMES = 600
const WARMUP_FRAMES = 60
const SAMPLES_PER_SECOND = 30.0
const AMPLITUDE = 0.4

var trees = []


func clip_length(c):
	return 1.0 + 0.5 * c


func clip_axis(c):
	return [Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 1, 0)][c]


func make_skeleton():
	var skeleton = Skeleton.new()
	skeleton.name = "Skeleton"
	for b in range(BONE_COUNT):
		skeleton.add_bone("Bone%d" % b)
		skeleton.set_bone_parent(b, b - 1)
		skeleton.set_bone_rest(b, Transform(Basis(), Vector3(0, 0.1, 0)))
	return skeleton


func make_animation(c):
	var animation = Animation.new()
	var length = clip_length(c)
	animation.length = length
	animation.loop = true
	var keys = int(length * SAMPLES_PER_SECOND) + 1
	for b in range(BONE_COUNT):
		var track = animation.add_track(Animation.TYPE_TRANSFORM)
		animation.track_set_path(track, NodePath("Skeleton:Bone%d" % b))
		animation.track_set_interpolation_type(track, Animation.INTERPOLATION_LINEAR)
		for k in range(keys):
			var t = k / SAMPLES_PER_SECOND
			var angle = AMPLITUDE * sin(2.0 * PI * t / length + 0.3 * b)
			animation.transform_track_insert_key(track, t, Vector3(), Quat(clip_axis(c), angle), Vector3(1, 1, 1))
	return animation


func make_player(animations):
	var player = AnimationPlayer.new()
	player.name = "player"
	for c in range(CLIP_COUNT):
		player.add_animation("clip%d" % c, animations[c])
	return player


func make_machine():
	var machine = AnimationNodeStateMachine.new()
	for s in range(STATE_COUNT):
		var space = AnimationNodeBlendSpace1D.new()
		for c in range(CLIP_COUNT):
			var node = AnimationNodeAnimation.new()
			node.animation = "clip%d" % c
			space.add_blend_point(node, c * 0.5)
		machine.add_node("state%d" % s, space)
	for s in range(STATE_COUNT):
		var transition = AnimationNodeStateMachineTransition.new()
		transition.xfade_time = 0.25
		if s + 1 < STATE_COUNT:
			transition.advance_condition = "faster%d" % s
			machine.add_transition("state%d" % s, "state%d" % (s + 1), transition)
		else:
			transition.switch_mode = AnimationNodeStateMachineTransition.SWITCH_MODE_AT_END
			transition.auto_advance = true
			machine.add_transition("state%d" % s, "state0", transition)
	machine.set_start_node("state0")
	return machine


func _initialize():
	var animations = []
	for c in range(CLIP_COUNT):
		animations.append(make_animation(c))
	var machine = make_machine()
	for i in range(CHARACTER_COUNT):
		var holder = Spatial.new()
		holder.add_child(make_skeleton())
		var player = make_player(animations)
		holder.add_child(player)
		player.root_node = player.get_path_to(holder)
		var tree = AnimationTree.new()
		tree.tree_root = machine
		holder.add_child(tree)
		tree.anim_player = tree.get_path_to(player)
		tree.process_mode = AnimationTree.ANIMATION_PROCESS_MANUAL
		tree.active = true
		root.add_child(holder)
		trees.append(tree)
	# The parameter paths are built once, as the engine side names its parameters once: only the
	# sets and the advance are timed.
	var condition_paths = []
	for s in range(STATE_COUNT - 1):
		condition_paths.append("parameters/conditions/faster%d" % s)
	var blend_paths = []
	for s in range(STATE_COUNT):
		blend_paths.append("parameters/state%d/blend_position" % s)
	var total_usec = 0
	var advanced = 0
	for frame in range(WARMUP_FRAMES + FRAMES):
		var start = OS.get_ticks_usec()
		for i in range(CHARACTER_COUNT):
			var tree = trees[i]
			var speed = fmod(frame * 0.013 + (i % 7) * 0.1, 1.0)
			for s in range(STATE_COUNT - 1):
				tree.set(condition_paths[s], speed > float(s + 1) / STATE_COUNT)
			for s in range(STATE_COUNT):
				tree.set(blend_paths[s], (i % 5) * 0.25)
			tree.advance(1.0 / 60)
			if frame >= WARMUP_FRAMES:
				advanced += 1
		if frame >= WARMUP_FRAMES:
			total_usec += OS.get_ticks_usec() - start
	print("PEER_FRAME_NS %d" % int(total_usec * 1000 / FRAMES))
	print("PEER_TREES_ADVANCED %d" % advanced)
	quit()
