extends SceneTree

# 250 Area2D nodes, each with a sprite and a circle shape, on a 1136 x 640 view: 200 shots that
# fly straight across in 40 lanes, and 50 drifting creatures in a grid over the lanes, each node
# moved by its own script. Every overlapping pair is reported through the areas' signals and
# counted. The benchmark runs it with --fixed-fps 60, so every frame is one physics step of
# 1/60 s as in the engine's scripted play. The frames are timed here, from one idle call to the
# next, after a warm-up; the benchmark reads the printed lines.
#
# With PEER_DIALOG=1 in the environment the view also shows a message panel along its bottom, as
# the game's conversation panel: a Panel whose RichTextLabel types its line one character every
# third frame through visible_characters, and three answer Buttons that slide in from the right,
# the whole again once the line is typed out.
const SHOTS = 200
const DRIFTERS = 50
const LANES = 40
const WARMUP_FRAMES = 60
const MEASURED_FRAMES = 600

var seen_frames = 0
var last_usec = 0
var total_usec = 0
var overlaps = 0
var area_count = 0

const LINE = "You found the hidden lane. Few pilots do."
var typed_label = null
var answers = []
var dialog_frames = 0
var typed_chars = 0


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
	if OS.get_environment("PEER_DIALOG") == "1":
		add_dialog()


func add_dialog():
	var panel = Panel.new()
	panel.rect_position = Vector2(120, 460)
	panel.rect_size = Vector2(896, 160)
	typed_label = RichTextLabel.new()
	typed_label.rect_position = Vector2(16, 16)
	typed_label.rect_size = Vector2(520, 128)
	typed_label.text = LINE
	typed_label.visible_characters = 0
	panel.add_child(typed_label)
	for i in range(3):
		var button = Button.new()
		button.text = "Answer %d" % (i + 1)
		button.rect_size = Vector2(240, 40)
		button.rect_position = Vector2(900, 12 + 48 * i)
		panel.add_child(button)
		answers.append(button)
	root.add_child(panel)


func step_dialog():
	dialog_frames += 1
	if dialog_frames % 3 == 0:
		if typed_label.visible_characters >= LINE.length():
			typed_label.visible_characters = 0
			for button in answers:
				button.rect_position.x = 900.0
		else:
			typed_label.visible_characters += 1
			typed_chars += 1
	for button in answers:
		button.rect_position.x += (620.0 - button.rect_position.x) * 0.1


# Each pair enters twice, once for each of its areas.
func _on_area_entered(_other):
	overlaps += 1


func _idle(_delta):
	var now = OS.get_ticks_usec()
	if seen_frames > WARMUP_FRAMES:
		total_usec += now - last_usec
	last_usec = now
	seen_frames += 1
	if typed_label != null:
		step_dialog()
	if seen_frames <= WARMUP_FRAMES + MEASURED_FRAMES:
		return false
	print("PEER_FRAME_NS %d" % (total_usec * 1000 / MEASURED_FRAMES))
	print("PEER_AREAS %d" % area_count)
	print("PEER_OVERLAP_PAIRS %d" % (overlaps / 2))
	print("PEER_TYPED_CHARS %d" % typed_chars)
	quit()
	return true
