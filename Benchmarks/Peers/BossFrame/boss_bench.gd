extends SceneTree

# The boss fight's peer on a 1136 x 640 view: five KinematicBody2D actors, a boss and four
# companions, each with a sprite and a circle shape, whose scripts pick a weighted action every
# two seconds and fire Area2D shots at one another; 150 shots, each with a sprite and a circle
# shape, fly at once (a fired shot is the oldest one, started over from its muzzle). Every shot
# that meets the boss takes a point of its health, and a TextureProgress bar at the top of the
# view follows the health. The benchmark runs it with --fixed-fps 60, so every frame is one
# physics step of 1/60 s as in the engine's scripted play. The frames are timed here, from one
# idle call to the next, after a warm-up; the benchmark reads the printed lines.
const SHOTS = 150
const WARMUP_FRAMES = 60
const MEASURED_FRAMES = 600
const HEALTH = 100000.0

var seen_frames = 0
var last_usec = 0
var total_usec = 0
var shots = []
var next_shot = 0
var actors = []
var boss = null
var bar = null
var health = HEALTH
var bar_changes = 0
var action_picks = 0
var least_shots = SHOTS


func square_texture(size, color):
	var image = Image.new()
	image.create(size, size, false, Image.FORMAT_RGBA8)
	image.fill(color)
	var texture = ImageTexture.new()
	texture.create_from_image(image, 0)
	return texture


func add_shape(node, radius, texture):
	var shape = CollisionShape2D.new()
	var circle = CircleShape2D.new()
	circle.radius = radius
	shape.shape = circle
	node.add_child(shape)
	var sprite = Sprite.new()
	sprite.texture = texture
	node.add_child(sprite)


func add_actor(script, texture, radius, place, weights, target):
	var actor = KinematicBody2D.new()
	add_shape(actor, radius, texture)
	actor.set_script(script)
	actor.bench = self
	actor.position = place
	actor.home = place
	actor.weights = weights
	actor.target = target
	root.add_child(actor)
	actors.append(actor)
	return actor


func _initialize():
	randomize()
	var actor_script = load("res://actor.gd")
	var shot_script = load("res://shot.gd")
	var shot_texture = square_texture(8, Color(0.3, 0.9, 1.0))
	boss = add_actor(actor_script, square_texture(96, Color(0.9, 0.2, 0.2)), 48.0, Vector2(800, 320), [60, 0, 20, 20], null)
	boss.fire_frames = 8
	for i in range(4):
		var place = Vector2(200.0 + 60.0 * float(i), 140.0 + 120.0 * float(i))
		var companion = add_actor(actor_script, square_texture(40, Color(0.9, 0.8, 0.4)), 20.0, place, [0, 60, 20, 20], boss)
		companion.fire_frames = 10
	boss.target = actors[1]
	for i in range(SHOTS):
		var shot = Area2D.new()
		add_shape(shot, 4.0, shot_texture)
		shot.set_script(shot_script)
		shot.position = Vector2(40.0 + 7.0 * float(i), 40.0 + 3.5 * float(i))
		shot.connect("body_entered", self, "_on_shot_body_entered")
		root.add_child(shot)
		shots.append(shot)
	var image = Image.new()
	image.create(420, 16, false, Image.FORMAT_RGBA8)
	image.fill(Color(1.0, 0.4, 0.4))
	var fill = ImageTexture.new()
	fill.create_from_image(image, 0)
	bar = TextureProgress.new()
	bar.texture_progress = fill
	bar.max_value = HEALTH
	bar.value = HEALTH
	bar.rect_position = Vector2(358, 100)
	bar.rect_size = Vector2(420, 16)
	root.add_child(bar)


# The oldest shot, started over from the muzzle toward the direction.
func fire(from, direction):
	var shot = shots[next_shot]
	next_shot = (next_shot + 1) % SHOTS
	shot.position = from
	shot.direction = direction


func _on_shot_body_entered(body):
	if body == boss:
		health -= 1.0


func _idle(_delta):
	var now = OS.get_ticks_usec()
	if seen_frames > WARMUP_FRAMES:
		total_usec += now - last_usec
	last_usec = now
	seen_frames += 1
	var shown = bar.value + (health - bar.value) * 0.2
	if shown != bar.value:
		bar.value = shown
		bar_changes += 1
	var live = 0
	for shot in shots:
		if shot.is_inside_tree() and shot.visible:
			live += 1
	least_shots = min(least_shots, live)
	if seen_frames <= WARMUP_FRAMES + MEASURED_FRAMES:
		return false
	print("PEER_FRAME_NS %d" % (total_usec * 1000 / MEASURED_FRAMES))
	print("PEER_ACTORS %d" % actors.size())
	print("PEER_LEAST_SHOTS %d" % least_shots)
	print("PEER_ACTION_PICKS %d" % action_picks)
	print("PEER_BAR_CHANGES %d" % bar_changes)
	quit()
	return true
