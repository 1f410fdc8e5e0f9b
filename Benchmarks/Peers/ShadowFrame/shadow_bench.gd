extends SceneTree

# 200 unit cubes in a 20 x 10 grid on a 40 x 40 plane, seen from (0, 18, -30) pitched 35 degrees
# down, lit by one directional light pitched 50 degrees down and turned towards the camera, with hard
# shadows from one split. The frames are timed here, from one idle call to the next, after a
# warm-up; the benchmark reads the printed line.
const CUBE_COUNT = 200
const WARMUP_FRAMES = 30
const MEASURED_FRAMES = 300

var seen_frames = 0
var last_usec = 0
var total_usec = 0


func _initialize():
	var material = SpatialMaterial.new()
	material.albedo_color = Color(1, 1, 1)
	var cube = CubeMesh.new()
	cube.size = Vector3(1, 1, 1)
	var plane = PlaneMesh.new()
	plane.size = Vector2(40, 40)
	var floor_instance = MeshInstance.new()
	floor_instance.mesh = plane
	floor_instance.material_override = material
	root.add_child(floor_instance)
	for i in range(CUBE_COUNT):
		var instance = MeshInstance.new()
		instance.mesh = cube
		instance.material_override = material
		instance.translation = Vector3(-19.0 + 2.0 * (i % 20), 0.5, -9.0 + 2.0 * (i / 20))
		instance.rotation_degrees = Vector3(0, 17.0 * i, 0)
		root.add_child(instance)
	var camera = Camera.new()
	camera.translation = Vector3(0, 18, 30)
	camera.rotation_degrees = Vector3(-35, 0, 0)
	camera.far = 100.0
	root.add_child(camera)
	camera.make_current()
	var sun = DirectionalLight.new()
	sun.rotation_degrees = Vector3(-50, -150, 0)
	sun.shadow_enabled = true
	sun.directional_shadow_mode = DirectionalLight.SHADOW_ORTHOGONAL
	sun.directional_shadow_max_distance = 60.0
	root.add_child(sun)


func _idle(_delta):
	var now = OS.get_ticks_usec()
	seen_frames += 1
	if seen_frames > WARMUP_FRAMES:
		total_usec += now - last_usec
	last_usec = now
	if seen_frames >= WARMUP_FRAMES + MEASURED_FRAMES:
		print("frame_usec %f" % (float(total_usec) / MEASURED_FRAMES))
		quit()
	return false
