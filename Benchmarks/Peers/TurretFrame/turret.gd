extends Area2D

# The turret: every physics step it sorts the areas overlapping its circle by their distance,
# nearest first, and every FIRE_INTERVAL seconds it hits each of them (a count per area, the work
# of a direct notification). The bench script reads what it kept.
const FIRE_INTERVAL = 0.1

var targets = []
var hits = {}
var countdown = 0.0


func nearer(a, b):
	return position.distance_squared_to(a.position) < position.distance_squared_to(b.position)


func _physics_process(delta):
	targets = get_overlapping_areas()
	targets.sort_custom(self, "nearer")
	countdown -= delta
	if countdown <= 0.0 and targets.size() > 0:
		countdown = FIRE_INTERVAL
		for target in targets:
			hits[target] = hits.get(target, 0) + 1
