extends SceneTree

# The game's title menu with its shop open, as Control nodes on a 1136 x 640 view: the dark screen,
# a glow TextureRect tweened through a palette of four colours (a new colour every half second),
# two star TextureRects eased out toward their targets once every 1.1 s cycle, the shop's Panel
# with a grid of 32 TextureRect icons (8 x 4), three slot Panels, and three Labels changing every
# frame: the shop's coin count, a hint typing its line one character every other frame, and the
# cycle's countdown. The benchmark runs it with --fixed-fps 60; the frames are timed here, from one
# idle call to the next, after a warm-up; the benchmark reads the printed lines.
const WARMUP_FRAMES = 60
const MEASURED_FRAMES = 600
const LINE = "Tap an offer to buy it with your coins."
const PALETTE = [Color(1, 0.8, 0.3), Color(1, 0.5, 0.2), Color(0.5, 0.8, 1), Color(0.9, 0.9, 1)]

var seen_frames = 0
var last_usec = 0
var total_usec = 0
var icon_count = 0
var label_changes = 0

var glow = null
var tween = null
var stars = []
var star_homes = []
var coin_label = null
var hint_label = null
var countdown_label = null
var typed = 0


func square_texture(size, color):
	var image = Image.new()
	image.create(size, size, false, Image.FORMAT_RGBA8)
	image.fill(color)
	var texture = ImageTexture.new()
	texture.create_from_image(image, 0)
	return texture


func add_rect(parent, texture, place, size):
	var rect = TextureRect.new()
	rect.texture = texture
	rect.expand = true
	rect.rect_position = place
	rect.rect_size = size
	parent.add_child(rect)
	return rect


func add_label(parent, text, place):
	var label = Label.new()
	label.text = text
	label.rect_position = place
	parent.add_child(label)
	return label


func _initialize():
	var screen = Control.new()
	screen.rect_size = Vector2(1136, 640)
	root.add_child(screen)
	var background = ColorRect.new()
	background.color = Color(0.06, 0.07, 0.14)
	background.rect_size = Vector2(1136, 640)
	screen.add_child(background)
	glow = add_rect(screen, square_texture(64, Color(1, 1, 1)), Vector2(118, 0), Vector2(900, 360))
	tween = Tween.new()
	screen.add_child(tween)
	var star_texture = square_texture(48, Color(1, 1, 0.7))
	for place in [Vector2(128, 40), Vector2(960, 40)]:
		stars.append(add_rect(screen, star_texture, place, Vector2(48, 48)))
		star_homes.append(place)
	var shop = Panel.new()
	shop.rect_position = Vector2(0, 0)
	shop.rect_size = Vector2(1135, 642)
	screen.add_child(shop)
	var icon_texture = square_texture(32, Color(0.8, 0.7, 0.3))
	for i in range(32):
		add_rect(shop, icon_texture, Vector2(200 + 40 * (i % 8), 120 + 40 * (i / 8)), Vector2(32, 32))
		icon_count += 1
	for slot in range(3):
		var panel = Panel.new()
		panel.rect_position = Vector2(620, 120 + 130 * slot)
		panel.rect_size = Vector2(400, 110)
		shop.add_child(panel)
		add_label(panel, "Offer %d" % (slot + 1), Vector2(20, 20))
	coin_label = add_label(shop, "0 coins", Vector2(40, 40))
	countdown_label = add_label(shop, "", Vector2(40, 80))
	var hint = Panel.new()
	hint.rect_position = Vector2(288, 565)
	hint.rect_size = Vector2(560, 80)
	screen.add_child(hint)
	hint_label = add_label(hint, "", Vector2(20, 28))
	next_glow_colour()


func next_glow_colour():
	var colour = PALETTE[randi() % PALETTE.size()]
	tween.interpolate_property(glow, "modulate", glow.modulate, colour, 0.5)
	tween.start()


func step_menu():
	var frame = seen_frames
	if frame % 30 == 0:
		next_glow_colour()
	if frame % 66 == 0:
		for i in range(stars.size()):
			stars[i].rect_position = star_homes[i]
	for i in range(stars.size()):
		var target = star_homes[i] + Vector2(-120 if i == 0 else 120, 0)
		stars[i].rect_position = stars[i].rect_position.linear_interpolate(target, 0.2)
	coin_label.text = "%d coins" % (frame % 1000)
	countdown_label.text = "%.2f" % (1.1 - float(frame % 66) / 60.0)
	if frame % 2 == 0:
		typed = 1 if typed >= LINE.length() else typed + 1
	hint_label.text = LINE.substr(0, typed)
	label_changes += 3


func _idle(_delta):
	var now = OS.get_ticks_usec()
	if seen_frames > WARMUP_FRAMES:
		total_usec += now - last_usec
	last_usec = now
	seen_frames += 1
	step_menu()
	if seen_frames <= WARMUP_FRAMES + MEASURED_FRAMES:
		return false
	print("PEER_FRAME_NS %d" % (total_usec * 1000 / MEASURED_FRAMES))
	print("PEER_ICONS %d" % icon_count)
	print("PEER_LABEL_CHANGES %d" % label_changes)
	quit()
	return true
