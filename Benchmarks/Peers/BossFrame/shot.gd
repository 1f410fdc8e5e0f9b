extends Area2D

# A shot of the bench's pool: it flies along its direction and, fired again, starts over from
# the muzzle it is given.
var direction = Vector2(1, 0)
const SPEED = 240.0


func _physics_process(delta):
	position += direction * SPEED * delta
