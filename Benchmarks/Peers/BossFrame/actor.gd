extends KinematicBody2D

# A boss or a companion: every two seconds it picks one of its actions by weight. Bursting or
# volleying, it flies toward its target and fires the bench's oldest shot at it every few frames;
# chasing, it only flies toward it; idling, it drifts back to its home.
const PICK_SECONDS = 2.0
const ACTIONS = ["burst", "volley", "chase", "idle"]

var bench = null
var target = null
var home = Vector2()
var weights = [30, 30, 20, 20]
var speed = 120.0
var fire_frames = 6
var action = "idle"
var since_pick = 0.0
var frames = 0


func pick():
	var total = 0
	for weight in weights:
		total += weight
	var roll = randi() % total
	for i in range(ACTIONS.size()):
		roll -= weights[i]
		if roll < 0:
			action = ACTIONS[i]
			break
	bench.action_picks += 1


func _physics_process(delta):
	since_pick += delta
	if since_pick >= PICK_SECONDS:
		since_pick -= PICK_SECONDS
		pick()
	frames += 1
	var goal = home
	if action != "idle" and target != null:
		goal = target.position + (home - target.position).normalized() * 200.0
	var velocity = (goal - position).clamped(speed)
	move_and_slide(velocity)
	if (action == "burst" or action == "volley") and frames % fire_frames == 0 and target != null:
		bench.fire(position, (target.position - position).normalized())
