extends Area2D

# A coin pulled toward the bench's moving body at a fixed speed; once it has reached the body it
# goes back to its place on its ring around it, as the benchmark's coins do.
const SPEED = 25.0 * 32.0
const REACHED = 16.0

var bench = null
var offset = Vector2()


func _physics_process(delta):
	var goal = bench.magnet.position
	var gap = goal - position
	var step = SPEED * delta
	if gap.length() <= step:
		position = goal
	else:
		position += gap.normalized() * step
	if position.distance_to(goal) < REACHED:
		position = goal + offset
		bench.coins_reached += 1
