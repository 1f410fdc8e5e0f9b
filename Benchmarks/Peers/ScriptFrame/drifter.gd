extends Node2D

# Moves its node a little every frame, as the benchmark's own script does.
func _process(_delta):
	position += Vector2(0.01, 0.0)
