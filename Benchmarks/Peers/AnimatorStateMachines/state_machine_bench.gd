extends SceneTree

# 1,000 AnimationTree nodes, each an 8-state AnimationNodeStateMachine whose states are
# AnimationNodeBlendSpace1D over three track-less animations (1, 1.5 and 2 s long). State i
# goes to i + 1 when the speed passes i / 8, the last goes back to the first at the end of its
# motion; every transition cross-fades over 0.25 s. Each frame sets the parameters the way the
# benchmark's own side does and advances every tree by 1/60 s; the frames are timed here.
const TREE_COUNT = 1000
const STATE_COUNT = 8
const FRAMES = 600
const WARMUP_FRAMES = 30

var trees = []


func make_player():
	var player = AnimationPlayer.new()
	for c in range(3):
		var animation = Animation.new()
		animation.length = 1.0 + 0.5 * c
		animation.loop = true
		player.add_animation("clip%d" % c, animation)
	return player


func make_machine():
	var machine = AnimationNodeStateMachine.new()
	for s in range(STATE_COUNT):
		var space = AnimationNodeBlendSpace1D.new()
		for c in range(3):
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
	var machine = make_machine()
	for i in range(TREE_COUNT):
		var holder = Node.new()
		var player = make_player()
		player.name = "player"
		holder.add_child(player)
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
		var speed = fmod(frame * 0.013, 1.0)
		var start = OS.get_ticks_usec()
		for i in range(TREE_COUNT):
			var tree = trees[i]
			var value = fmod(speed + (i % 7) * 0.1, 1.0)
			for s in range(STATE_COUNT - 1):
				tree.set(condition_paths[s], value > float(s) / STATE_COUNT)
			for s in range(STATE_COUNT):
				tree.set(blend_paths[s], (i % 5) * 0.25)
			tree.advance(1.0 / 60)
			if frame >= WARMUP_FRAMES:
				advanced += 1
		if frame >= WARMUP_FRAMES:
			total_usec += OS.get_ticks_usec() - start
	print("PEER_FRAME_NS %d" % (total_usec * 1000 / FRAMES))
	print("PEER_TREES_ADVANCED %d" % advanced)
	quit()
