extends SceneTree

# Two processes on 127.0.0.1 with the ENet multiplayer peer: ORVEX_PEER_ROLE=server listens and
# times 10,000 calls of a remote method from the first arrival to the last; the client sends
# them with rpc_id. The benchmark reads the server's printed lines.
const PORT = 47251
const CALL_COUNT = 10000
const GIVE_UP_USEC = 60000000

var receiver = null
var role = "server"
var started_usec = 0
var sent = false


class Receiver:
	extends Node
	var calls = 0
	var first_usec = 0
	var last_usec = 0

	remote func hit(value, ratio, position):
		if calls == 0:
			first_usec = OS.get_ticks_usec()
		calls += 1
		last_usec = OS.get_ticks_usec()


func _initialize():
	role = OS.get_environment("ORVEX_PEER_ROLE")
	var peer = NetworkedMultiplayerENet.new()
	if role == "server":
		peer.create_server(PORT, 1)
	else:
		peer.create_client("127.0.0.1", PORT)
	network_peer = peer
	receiver = Receiver.new()
	receiver.name = "Receiver"
	root.add_child(receiver)
	started_usec = OS.get_ticks_usec()


func _idle(_delta):
	if OS.get_ticks_usec() - started_usec > GIVE_UP_USEC:
		print("PEER_RPC_CALLS %d" % receiver.calls)
		quit()
		return true
	if role == "server":
		if receiver.calls >= CALL_COUNT:
			print("PEER_RPC_NS %d" % ((receiver.last_usec - receiver.first_usec) * 1000))
			print("PEER_RPC_CALLS %d" % receiver.calls)
			quit()
			return true
		return false
	if not sent and network_peer.get_connection_status() == NetworkedMultiplayerPeer.CONNECTION_CONNECTED:
		for i in range(CALL_COUNT):
			receiver.rpc_id(1, "hit", i, 0.5, Vector3(1, 2, 3))
		sent = true
		started_usec = OS.get_ticks_usec() - GIVE_UP_USEC + 5000000
	return false
