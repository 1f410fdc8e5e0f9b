extends SceneTree

# The cargo frame's peer on a 1136 x 640 view: the shooter frame's 250 Area2D nodes, each with a
# sprite and a circle shape and moved by its own script (200 shots flying across in 40 lanes, 50
# drifting creatures over them, every overlapping pair counted through the areas' signals); 32
# RigidBody2D pieces, each with a sprite and a circle shape, without gravity, thrown apart from
# one place every 80 frames as a splitting rock's pieces fly apart; and a radial TextureProgress
# gauge whose value falls every frame and fills again when it runs out. The benchmark runs it with
# --fixed-fps 60, so every frame is one physics step of 1/60 s as in the engine's scripted play.
# The frames are timed here, from one idle call to the next, after a warm-up; the benchmark reads
# the printed lines.
const SHOTS = 200
const DRIFTERS = 50
const LANES = 40
const PIECES = 32
const THROW_FRAMES = 80
const PIECE_IMPULSE = 120.0
const GAUGE_FRAMES = 1250.0
const WARMUP_FRAMES = 60
const MEASURED_FRAMES = 600

var seen_frames = 0
var last_usec = 0
var total_usec = 0
var overlaps = 0
var area_count = 0
var pieces = []
var piece_throws = 0
var gauge = null
var gauge_steps = 0
var frames_left = GAUGE_FRAMES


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
	area_count += 1


func add_piece(texture):
	var piece = RigidBody2D.new()
	piece.gravity_scale = 0.0
	var shape = CollisionShape2D.new()
	var circle = CircleShape2D.new()
	circle.radius = 16.0
	shape.shape = circle
	piece.add_child(shape)
	var sprite = Sprite.new()
	sprite.texture = texture
	piece.add_child(sprite)
	root.add_child(piece)
	pieces.append(piece)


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
	var rock_texture = square_texture(32, Color(0.6, 0.55, 0.5))
	for i in range(PIECES):
		add_piece(rock_texture)
	throw_pieces()
	gauge = TextureProgress.new()
	gauge.texture_progress = square_texture(96, Color(1.0, 0.8, 0.25))
	gauge.fill_mode = TextureProgress.FILL_CLOCKWISE
	gauge.max_value = GAUGE_FRAMES
	gauge.value = frames_left
	gauge.rect_position = Vector2(520, 40)
	root.add_child(gauge)


# Every piece back at the rock's place, flying off in its own direction.
func throw_pieces():
	for i in range(PIECES):
		var piece = pieces[i]
		var angle = 2.39996 * float(i)
		piece.linear_velocity = Vector2(PIECE_IMPULSE * cos(angle), PIECE_IMPULSE * sin(angle))
		piece.angular_velocity = 0.0
		Physics2DServer.body_set_state(piece.get_rid(), Physics2DServer.BODY_STATE_TRANSFORM, Transform2D(0.0, Vector2(800, 240)))
	piece_throws += 1


# Each pair enters twice, once for each of its areas.
func _on_area_entered(_other):
	overlaps += 1


func _idle(_delta):
	var now = OS.get_ticks_usec()
	if seen_frames > WARMUP_FRAMES:
		total_usec += now - last_usec
	last_usec = now
	seen_frames += 1
	if seen_frames % THROW_FRAMES == 0:
		throw_pieces()
	frames_left -= 1.0
	if frames_left <= 0.0:
		frames_left = GAUGE_FRAMES
	gauge.value = frames_left
	gauge_steps += 1
	if seen_frames <= WARMUP_FRAMES + MEASURED_FRAMES:
		return false
	print("PEER_FRAME_NS %d" % (total_usec * 1000 / MEASURED_FRAMES))
	print("PEER_AREAS %d" % area_count)
	print("PEER_OVERLAP_PAIRS %d" % (overlaps / 2))
	print("PEER_PIECES %d" % pieces.size())
	print("PEER_PIECE_THROWS %d" % piece_throws)
	print("PEER_GAUGE_STEPS %d" % gauge_steps)
	quit()
	return true
