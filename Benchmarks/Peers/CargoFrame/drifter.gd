extends Area2D

# Drifts left slowly and comes back in at the right edge.
const SPEED = 90.0
const WIDTH = 1136.0


func _process(delta):
	position.x -= SPEED * delta
	if position.x < 0.0:
		position.x += WIDTH
