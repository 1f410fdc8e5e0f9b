extends SceneTree

# A VBoxContainer of 1,000 HBoxContainers, each of three ColorRects of minimum size 100 x 20,
# with a separation of 10 in both. Every frame the first rect of one row (frame mod 1000) gets
# a minimum height of 30 (20 on every second pass over the rows), so the column is laid out
# again. The frames are timed here, from one idle call to the next, after a warm-up; the
# benchmark reads the printed lines, the last row's position telling it every change was laid out.
const ROWS = 1000
const WARMUP_FRAMES = 30
const MEASURED_FRAMES = 300

var column
var firsts = []
var frame = 0
var last_usec = 0
var total_usec = 0


func _initialize():
	column = VBoxContainer.new()
	column.add_constant_override("separation", 10)
	column.rect_size = Vector2(400, 40000)
	root.add_child(column)
	for r in range(ROWS):
		var row = HBoxContainer.new()
		row.add_constant_override("separation", 10)
		column.add_child(row)
		for j in range(3):
			var rect = ColorRect.new()
			rect.rect_min_size = Vector2(100, 20)
			row.add_child(rect)
			if j == 0:
				firsts.append(rect)


func _idle(_delta):
	var now = OS.get_ticks_usec()
	if frame > WARMUP_FRAMES:
		total_usec += now - last_usec
	last_usec = now
	if frame > WARMUP_FRAMES + MEASURED_FRAMES:
		print("PEER_FRAME_NS %d" % (total_usec * 1000 / MEASURED_FRAMES))
		print("PEER_ROWS %d" % column.get_child_count())
		print("PEER_LAST_ROW_Y %d" % int(column.get_child(ROWS - 1).rect_position.y))
		quit()
		return true
	var even_pass = (frame / ROWS) % 2 == 0
	firsts[frame % ROWS].rect_min_size = Vector2(100, 30 if even_pass else 20)
	frame += 1
	return false
