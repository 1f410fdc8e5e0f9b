extends SceneTree

# The coin storm's peer on a 1136 x 640 view: 300 Area2D coins, each with a sprite and a circle
# shape, each pulled by its own script toward a body that moves across the middle of the view and
# put back on its ring around it once there; 20 RigidBody nodes in 3D physics, each with a box
# shape, pushed about under a Camera; and a Label whose text, the count of the coins that reached
# the body, changes every frame. The benchmark runs it with --fixed-fps 60, so every frame is one
# physics step of 1/60 s as in the engine's scripted play. The frames are timed here, from one idle
# call to the next, after a warm-up; the benchmark reads the printed lines.
const COINS = 300
const BODIES = 20
const WARMUP_FRAMES = 60
const MEASURED_FRAMES = 600

var seen_frames = 0
var last_usec = 0
var total_usec = 0
var magnet = null
var label = null
var coins_reached = 0
var label_changes = 0
var coin_count = 0
var bodies = []


func square_texture(size, color):
	var image = Image.new()
	image.create(size, size, false, Image.FORMAT_RGBA8)
	image.fill(color)
	var texture = ImageTexture.new()
	texture.create_from_image(image, 0)
	return texture


func _initialize():
	magnet = Sprite.new()
	magnet.texture = square_texture(32, Color(0.8, 0.8, 0.9))
	magnet.position = Vector2(568, 320)
	root.add_child(magnet)
	var coin_script = load("res://coin.gd")
	var coin_texture = square_texture(12, Color(1.0, 0.85, 0.2))
	for i in range(COINS):
		var coin = Area2D.new()
		var shape = CollisionShape2D.new()
		var circle = CircleShape2D.new()
		circle.radius = 6.0
		shape.shape = circle
		coin.add_child(shape)
		var sprite = Sprite.new()
		sprite.texture = coin_texture
		coin.add_child(sprite)
		coin.set_script(coin_script)
		coin.bench = self
		var angle = 2.39996 * float(i)
		var spread = 0.618034 * float(i)
		var radius = 32.0 * (4.0 + 6.0 * (spread - floor(spread)))
		coin.offset = Vector2(radius * cos(angle), radius * sin(angle))
		coin.position = magnet.position + coin.offset
		root.add_child(coin)
		coin_count += 1
	var camera = Camera.new()
	camera.translation = Vector3(0, 5, 30)
	root.add_child(camera)
	camera.make_current()
	var mesh = CubeMesh.new()
	for i in range(BODIES):
		var body = RigidBody.new()
		body.gravity_scale = 0.0
		var shape = CollisionShape.new()
		var box = BoxShape.new()
		shape.shape = box
		body.add_child(shape)
		var visual = MeshInstance.new()
		visual.mesh = mesh
		body.add_child(visual)
		body.translation = Vector3(-12.0 + 2.4 * float(i % 10), 5.0 if i < 10 else -5.0, 0.0)
		root.add_child(body)
		bodies.append(body)
	label = Label.new()
	label.rect_position = Vector2(24, 112)
	label.text = "0"
	root.add_child(label)


func _idle(_delta):
	var now = OS.get_ticks_usec()
	if seen_frames > WARMUP_FRAMES:
		total_usec += now - last_usec
	last_usec = now
	seen_frames += 1
	magnet.position.x = 568.0 + 300.0 * sin(float(seen_frames) / 60.0)
	for i in range(bodies.size()):
		bodies[i].linear_velocity = Vector3(1.5 if (seen_frames / 120 + i) % 2 == 0 else -1.5, 0.0, 0.0)
	var text = str(coins_reached)
	if text != label.text:
		label.text = text
		label_changes += 1
	if seen_frames <= WARMUP_FRAMES + MEASURED_FRAMES:
		return false
	print("PEER_FRAME_NS %d" % (total_usec * 1000 / MEASURED_FRAMES))
	print("PEER_COINS %d" % coin_count)
	print("PEER_BODIES %d" % bodies.size())
	print("PEER_COINS_REACHED %d" % coins_reached)
	print("PEER_LABEL_CHANGES %d" % label_changes)
	quit()
	return true
