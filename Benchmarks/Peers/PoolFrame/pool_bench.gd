extends SceneTree

# 1,000 coin sprites of one 16 x 16 checker texture spread over a 1136 x 640 view. Every frame
# the 500 placed longest ago make way for 500 at new places: with ORVEX_PEER_MODE=hide they are
# hidden and shown again elsewhere (the pool's work), with ORVEX_PEER_MODE=instance they are freed
# and 500 new ones instanced from a packed scene (the work without a pool). The n-th placement
# puts a coin at (37n mod 1136, 53n mod 640). The frames are timed here, from one idle call to the
# next, after a warm-up; the benchmark reads the printed lines.
const COIN_COUNT = 1000
const CHURN = 500
const WIDTH = 1136
const HEIGHT = 640
const WARMUP_FRAMES = 30
const MEASURED_FRAMES = 300

var coins = []
var oldest = 0
var placements = 0
var placed_this_frame = 0
var min_placed = CHURN
var coin_scene = null
var hiding = true
var seen_frames = 0
var last_usec = 0
var total_usec = 0


func next_place():
	var place = Vector2((37 * placements) % WIDTH, (53 * placements) % HEIGHT)
	placements += 1
	return place


func make_coin():
	var coin = coin_scene.instance()
	coin.position = next_place()
	root.add_child(coin)
	return coin


func _initialize():
	hiding = OS.get_environment("ORVEX_PEER_MODE") != "instance"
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
	var prefab = Sprite.new()
	prefab.texture = texture
	coin_scene = PackedScene.new()
	coin_scene.pack(prefab)
	for i in range(COIN_COUNT):
		coins.append(make_coin())


func churn():
	placed_this_frame = 0
	for i in range(CHURN):
		var slot = (oldest + i) % COIN_COUNT
		if hiding:
			var coin = coins[slot]
			coin.hide()
			coin.position = next_place()
			coin.show()
		else:
			coins[slot].queue_free()
			coins[slot] = make_coin()
		placed_this_frame += 1
	oldest = (oldest + CHURN) % COIN_COUNT


func _idle(_delta):
	churn()
	var now = OS.get_ticks_usec()
	if seen_frames > WARMUP_FRAMES:
		total_usec += now - last_usec
		min_placed = min(min_placed, placed_this_frame)
	last_usec = now
	seen_frames += 1
	if seen_frames <= WARMUP_FRAMES + MEASURED_FRAMES:
		return false
	print("PEER_FRAME_NS %d" % (total_usec * 1000 / MEASURED_FRAMES))
	print("PEER_PLACED_PER_FRAME %d" % min_placed)
	quit()
	return true
