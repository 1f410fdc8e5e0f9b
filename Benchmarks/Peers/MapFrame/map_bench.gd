extends SceneTree

# The game's world map shown whole, as Control nodes on a 1136 x 640 view: a backdrop ColorRect
# tweened through a palette of four colours (a new colour every second), 21 TextureButton nodes on
# the map's lattice, 45 Line2D connectors between neighbouring nodes, a Sprite pawn walking
# between two nodes one leg at a time, and 21 Labels, one over each node, changing every frame
# (the nodes' countdowns). The benchmark runs it with --fixed-fps 60; the frames are timed here,
# from one idle call to the next, after a warm-up; the benchmark reads the printed lines.
const WARMUP_FRAMES = 60
const MEASURED_FRAMES = 600
const PALETTE = [Color(0.08, 0.12, 0.28), Color(0.10, 0.16, 0.32), Color(0.06, 0.10, 0.24), Color(1, 1, 1)]
const LATTICE = [[0, 0], [1, 1], [2, 2], [1, -1], [2, -2], [2, 0], [3, 1], [4, 2], [3, -1], [4, -2], [4, 0],
	[5, 1], [6, 2], [5, -1], [6, -2], [6, 0], [7, 1], [8, 2], [7, -1], [8, -2], [8, 0]]
# The map's 44 connectors between neighbouring nodes; a 45th leads in from the screen's left edge.
const CONNECTORS = [[0, 1], [0, 3], [0, 5], [1, 2], [1, 3], [1, 5], [1, 6], [2, 7], [3, 4], [3, 5], [3, 8], [4, 9], [5, 6],
	[5, 8], [5, 10], [6, 7], [6, 8], [6, 10], [6, 11], [7, 12], [8, 9], [8, 10], [8, 13], [9, 14], [10, 11],
	[10, 13], [10, 15], [11, 12], [11, 13], [11, 15], [11, 16], [12, 17], [13, 14], [13, 15], [13, 18], [14, 19],
	[15, 16], [15, 18], [15, 20], [16, 17], [16, 18], [16, 20], [18, 19], [18, 20]]
const PAWN_SPEED = 10.0

var seen_frames = 0
var last_usec = 0
var total_usec = 0
var node_count = 0
var label_changes = 0

var backdrop = null
var tween = null
var labels = []
var pawn = null
var walk = []
var toward = 1


func square_texture(size, color):
	var image = Image.new()
	image.create(size, size, false, Image.FORMAT_RGBA8)
	image.fill(color)
	var texture = ImageTexture.new()
	texture.create_from_image(image, 0)
	return texture


func place_of(node):
	return Vector2(568 - 480 + 120 * LATTICE[node][0], 320 - 110 * LATTICE[node][1])


func add_line(screen, from, to):
	var line = Line2D.new()
	line.width = 8
	line.points = PoolVector2Array([from, to])
	screen.add_child(line)
	node_count += 1


func _initialize():
	var screen = Control.new()
	screen.rect_size = Vector2(1136, 640)
	root.add_child(screen)
	backdrop = ColorRect.new()
	backdrop.rect_size = Vector2(1136, 640)
	screen.add_child(backdrop)
	tween = Tween.new()
	screen.add_child(tween)
	for pair in CONNECTORS:
		add_line(screen, place_of(pair[0]), place_of(pair[1]))
	add_line(screen, Vector2(0, 320), place_of(0))
	var node_texture = square_texture(48, Color(0.9, 0.9, 1))
	for node in range(LATTICE.size()):
		var button = TextureButton.new()
		button.texture_normal = node_texture
		button.rect_position = place_of(node) - Vector2(24, 24)
		screen.add_child(button)
		node_count += 1
		var label = Label.new()
		label.rect_position = place_of(node) - Vector2(12, 10)
		screen.add_child(label)
		labels.append(label)
	pawn = Sprite.new()
	pawn.texture = square_texture(32, Color(0.45, 0.45, 0.55))
	walk = [place_of(1), place_of(6)]
	pawn.position = walk[0]
	screen.add_child(pawn)
	next_colour()


func next_colour():
	tween.interpolate_property(backdrop, "color", backdrop.color, PALETTE[randi() % PALETTE.size()], 1.0)
	tween.start()


# One leg at a time, across and then up or down, eased by the pawn's speed.
func walk_pawn():
	var goal = walk[toward]
	var rate = PAWN_SPEED / 60.0
	if abs(pawn.position.x - goal.x) > 0.5:
		pawn.position.x += (goal.x - pawn.position.x) * rate
	elif abs(pawn.position.y - goal.y) > 0.5:
		pawn.position.y += (goal.y - pawn.position.y) * rate
	else:
		pawn.position = goal
		toward = 1 - toward


func step_map():
	if seen_frames % 60 == 0:
		next_colour()
	for label in labels:
		label.text = str(99 - seen_frames % 90)
		label_changes += 1
	walk_pawn()


func _idle(_delta):
	var now = OS.get_ticks_usec()
	if seen_frames > WARMUP_FRAMES:
		total_usec += now - last_usec
	last_usec = now
	seen_frames += 1
	step_map()
	if seen_frames <= WARMUP_FRAMES + MEASURED_FRAMES:
		return false
	print("PEER_FRAME_NS %d" % (total_usec * 1000 / MEASURED_FRAMES))
	print("PEER_NODES %d" % node_count)
	print("PEER_LABEL_CHANGES %d" % label_changes)
	quit()
	return true
