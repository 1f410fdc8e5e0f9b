extends SceneTree

# 10,000 sprites of one 16 x 16 texture at (37i mod 1280, 53i mod 720), each moved one pixel
# along x per frame and wrapping at 1280, in the default pixel view. The frames are timed here,
# from one idle call to the next, after a warm-up; the benchmark reads the printed line.
const SPRITE_COUNT = 10000
const WARMUP_FRAMES = 30
const MEASURED_FRAMES = 300

var sprites = []
var seen_frames = 0
var last_usec = 0
var total_usec = 0


func _initialize():
	var image = Image.new()
	image.create(16, 16, false, Image.FORMAT_RGBA8)
	image.lock()
	for y in range(16):
		for x in range(16):
			var even = ((x / 4) + (y / 4)) % 2 == 0
			image.set_pixel(x, y, Color(1.0, 0.78, 0.16) if even else Color(0.16, 0.47, 1.0))
	image.unlock()
	var texture = ImageTexture.new()
	texture.create_from_image(image, 0)
	for i in range(SPRITE_COUNT):
		var sprite = Sprite.new()
		sprite.texture = texture
		sprite.position = Vector2((37 * i) % 1280, (53 * i) % 720)
		root.add_child(sprite)
		sprites.append(sprite)


func _idle(_delta):
	for sprite in sprites:
		var x = sprite.position.x + 1.0
		if x >= 1280.0:
			x -= 1280.0
		sprite.position.x = x
	var now = OS.get_ticks_usec()
	if seen_frames > WARMUP_FRAMES:
		total_usec += now - last_usec
	last_usec = now
	seen_frames += 1
	if seen_frames <= WARMUP_FRAMES + MEASURED_FRAMES:
		return false
	print("PEER_FRAME_NS %d" % (total_usec * 1000 / MEASURED_FRAMES))
	print("PEER_SPRITES %d" % sprites.size())
	quit()
	return true
