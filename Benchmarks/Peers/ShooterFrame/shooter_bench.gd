extends SceneTree

# 250 Area2D nodes, each with a sprite and a circle shape, on a 1136 x 640 view: 200 shots that
# fly straight across in 40 lanes, and 50 drifting creatures in a grid over the lanes, each node
# moved by its own script. Every overlapping pair is reported through the areas' signals and
# counted. The benchmark runs it with --fixed-fps 60, so every frame is one physics step of
# 1/60 s as in the engine's scripted play. The frames are timed here, from one idle call to the
# next, after a warm-up; the benchmark reads the printed lines.
const SHOTS = 200
const DRIFTERS = 50
const LANES = 40
const WARMUP_FRAMES = 60
const MEASURED_FRAMES = 600

var seen_frames = 0
var last_usec = 0
var total_usec = 0
var overlaps = 0


func square_texture(size, color):
	var image = Image.new()
	image.create(size, size, false, Image.FORMAT_RGBA8)
	image.fill(color)
	var texture = ImageTexture.new()
	texture.create_from_image(image, 0)
	return texture


func add_area(script, texture, radius, place):
	var area = Area2D.new()
	var shape = CollisionShape2D.new()
	var circle = CircleShape2D.new()
	circle.radius = radius
	shape.shape = circle
	area.add_child(shape)
	var sprite = Sprite.new()
	sprite.texture = texture
	area.add_child(sprite)
	area.set_script(script)
	area.position = place
	area.connect("area_entered", self, "_on_area_entered")
	root.add_child(area)


func _initialize():
	var shot_script = load("res://shot.gd")
	var drifter_script = load("res://drifter.gd")
	var shot_texture = square_texture(8, Color(0.3, 0.9, 1.0))
	var creature_texture = square_texture(24, Color(0.2, 0.8, 0.2))
	for i in range(SHOTS):
		var lane = i % LANES
		var place = Vector2(40.0 + 5.0 * float(i / LANES) * 40.0, 40.0 + 14.0 * float(lane))
		add_area(shot_script, shot_texture, 4.0, place)
	for i in range(DRIFTERS):
		var place = Vector2(100.0 + 100.0 * float(i % 10), 80.0 + 110.0 * float(i / 10))
		add_area(drifter_script, creature_texture, 12.0, place)


# Each pair enters twice, once for each of its areas.
func _on_area_entered(_other):
	overlaps += 1


func _idle(_delta):
	var now = OS.get_ticks_usec()
	if seen_frames > WARMUP_FRAMES:
		total_usec += now - last_usec
	last_usec = now
	seen_frames += 1
	if seen_frames <= WARMUP_FRAMES + MEASURED_FRAMES:
		return false
	print("PEER_FRAME_NS %d" % (total_usec * 1000 / MEASURED_FRAMES))
	print("PEER_AREAS %d" % root.get_child_count())
	print("PEER_OVERLAP_PAIRS %d" % (overlaps / 2))
	quit()
	return true
