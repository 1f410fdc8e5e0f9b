extends SceneTree

# 200 Area2D nodes (circles of radius 10, no sprite) sweep back and forth through a turret's
# Area2D circle of radius 200 at the view's centre, each along its own line, turning back 320
# pixels out at 160 pixels a second: the engine's benchmark scene at 40 pixels a unit. The
# turret's own script sorts get_overlapping_areas() by distance every physics step and hits them
# every 0.1 s. The benchmark runs it with --fixed-fps 60, so every frame is one physics step of
# 1/60 s. The frames are timed here, from one idle call to the next, after a warm-up; the
# benchmark reads the printed lines.
const TARGETABLES = 200
const UNIT = 40.0
const WARMUP_FRAMES = 30
const MEASURED_FRAMES = 600

var centre = Vector2(568, 320)
var movers = []
var directions = []
var turret = null
var seen_frames = 0
var last_usec = 0
var total_usec = 0
var least_targets = TARGETABLES
var unsorted_frames = 0


func circle_area(radius, place):
	var area = Area2D.new()
	var shape = CollisionShape2D.new()
	var circle = CircleShape2D.new()
	circle.radius = radius
	shape.shape = circle
	area.add_child(shape)
	area.position = place
	return area


func _initialize():
	turret = circle_area(5.0 * UNIT, centre)
	turret.set_script(load("res://turret.gd"))
	root.add_child(turret)
	for i in range(TARGETABLES):
		var angle = 2.0 * PI * float(i) / float(TARGETABLES)
		var start = Vector2(8.0 * cos(angle) * float(i % 7) / 7.0, 8.0 * sin(angle) * float(i % 5) / 5.0) * UNIT
		var mover = circle_area(0.25 * UNIT, centre + start)
		root.add_child(mover)
		movers.append(mover)
		directions.append(Vector2(cos(angle + 0.7), sin(angle + 0.7)))


# One physics step: every area moves toward the far side of its sweep.
func _iteration(delta):
	for i in range(TARGETABLES):
		var at = movers[i].position - centre
		if at.dot(directions[i]) > 8.0 * UNIT:
			directions[i] = -directions[i]
		movers[i].position += directions[i] * 4.0 * UNIT * delta
	return false


func sorted_nearest_first(targets):
	for i in range(1, targets.size()):
		if centre.distance_squared_to(targets[i - 1].position) > centre.distance_squared_to(targets[i].position):
			return false
	return true


func _idle(_delta):
	var now = OS.get_ticks_usec()
	if seen_frames > WARMUP_FRAMES:
		total_usec += now - last_usec
		least_targets = min(least_targets, turret.targets.size())
		if not sorted_nearest_first(turret.targets):
			unsorted_frames += 1
	last_usec = now
	seen_frames += 1
	if seen_frames <= WARMUP_FRAMES + MEASURED_FRAMES:
		return false
	print("PEER_FRAME_NS %d" % (total_usec * 1000 / MEASURED_FRAMES))
	print("PEER_TARGETABLES %d" % movers.size())
	print("PEER_LEAST_TARGETS %d" % least_targets)
	print("PEER_UNSORTED_FRAMES %d" % unsorted_frames)
	print("PEER_HIT_TARGETS %d" % turret.hits.size())
	quit()
	return true
