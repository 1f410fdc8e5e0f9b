extends SceneTree

# 10,000 nodes whose script moves them every frame. The frames are timed here, from one idle
# call to the next, after a warm-up; the benchmark reads the printed lines.
const OBJECT_COUNT = 10000
const WARMUP_FRAMES = 30

var measured_frames = 300
var seen_frames = 0
var last_usec = 0
var total_usec = 0


func _initialize():
	var requested = OS.get_environment("ORVEX_PEER_FRAMES")
	if requested != "" and int(requested) > 0:
		measured_frames = int(requested)
	var drifter = load("res://drifter.gd")
	for i in range(OBJECT_COUNT):
		var node = Node2D.new()
		node.set_script(drifter)
		root.add_child(node)


func _idle(_delta):
	var now = OS.get_ticks_usec()
	if seen_frames > WARMUP_FRAMES:
		total_usec += now - last_usec
	last_usec = now
	seen_frames += 1
	if seen_frames <= WARMUP_FRAMES + measured_frames:
		return false
	print("PEER_FRAME_NS %d" % (total_usec * 1000 / measured_frames))
	print("PEER_NODES %d" % root.get_child_count())
	print("PEER_FIRST_X %f" % root.get_child(0).position.x)
	quit()
	return true
