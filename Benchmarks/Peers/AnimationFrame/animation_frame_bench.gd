extends SceneTree

# 1,000 AnimationPlayer nodes, each playing a looping 2-s animation with linear position and
# rotation tracks on its 10 Spatial children, advanced by 1/60 s a frame; 300 frames are timed
# after 30 warm-up frames.
const PLAYER_COUNT = 1000
const CHILD_COUNT = 10
const FRAMES = 300
const WARMUP_FRAMES = 30
const LENGTH = 2.0
const KEYS = 61

var players = []


func make_animation():
	var animation = Animation.new()
	animation.length = LENGTH
	animation.loop = true
	for c in range(CHILD_COUNT):
		var track = animation.add_track(Animation.TYPE_TRANSFORM)
		animation.track_set_path(track, NodePath("Child%d" % c))
		animation.track_set_interpolation_type(track, Animation.INTERPOLATION_LINEAR)
		for k in range(KEYS):
			var t = k / 30.0
			var angle = 0.5 * t + 0.1 * c
			animation.transform_track_insert_key(track, t, Vector3(t + c, 0.5 * t, -t),
				Quat(Vector3(0, 1, 0), angle), Vector3(1, 1, 1))
	return animation


func _initialize():
	var animation = make_animation()
	for i in range(PLAYER_COUNT):
		var holder = Spatial.new()
		for c in range(CHILD_COUNT):
			var child = Spatial.new()
			child.name = "Child%d" % c
			holder.add_child(child)
		var player = AnimationPlayer.new()
		holder.add_child(player)
		player.root_node = player.get_path_to(holder)
		player.add_animation("move", animation)
		player.playback_process_mode = AnimationPlayer.ANIMATION_PROCESS_MANUAL
		player.play("move")
		root.add_child(holder)
		players.append(player)
	var total_usec = 0
	var advanced = 0
	for frame in range(WARMUP_FRAMES + FRAMES):
		var start = OS.get_ticks_usec()
		for player in players:
			player.advance(1.0 / 60)
			if frame >= WARMUP_FRAMES:
				advanced += 1
		if frame >= WARMUP_FRAMES:
			total_usec += OS.get_ticks_usec() - start
	print("PEER_FRAME_NS %d" % int(total_usec * 1000 / FRAMES))
	print("PEER_PLAYERS_ADVANCED %d" % advanced)
	quit()
