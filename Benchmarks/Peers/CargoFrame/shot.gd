extends Area2D

# Flies right at a fixed step a frame and starts again at the left once it has flown its course,
# as a pooled shot returns and is fired again.
const STEP = 5.0
const START_X = 40.0
const COURSE = 1000.0


func _process(_delta):
	position.x += STEP
	if position.x > START_X + COURSE:
		position.x -= COURSE
