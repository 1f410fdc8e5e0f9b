#!/usr/bin/env python3
"""Writes Map.scene beside this script: the world map's 21 nodes, its connectors and the rest of
the map screen.

The scene is committed; run this again only to change it. The nodes sit on a fixed layout and the
connectors are laid between them, so a connector's place, length and turn follow from its two
nodes' positions, which is why the scene is written rather than typed.
"""
import math
import os

# The connector between two nodes, from the first to the second (the map's fixed table); two
# nodes are neighbours when either order is listed.
CONNECTORS = {
    0: {1: 1, 3: 2, 5: 0},
    1: {2: 4, 3: 3, 5: 5, 6: 6},
    2: {1: 4, 7: 7},
    3: {0: 2, 1: 3, 4: 9, 5: 10, 8: 8},
    4: {3: 9, 9: 11},
    5: {0: 0, 1: 5, 3: 10, 6: 13, 8: 14, 10: 12},
    6: {1: 6, 5: 13, 7: 18, 8: 16, 10: 17, 11: 15},
    7: {2: 7, 6: 18, 12: 19},
    8: {3: 8, 5: 14, 6: 16, 9: 22, 10: 21, 13: 20},
    9: {4: 11, 8: 22, 14: 23},
    10: {5: 12, 6: 17, 8: 21, 11: 25, 13: 26, 15: 24},
    11: {6: 15, 10: 25, 12: 29, 13: 28, 15: 30, 16: 27},
    12: {7: 19, 11: 29, 17: 31},
    13: {8: 20, 10: 26, 11: 28, 14: 33, 15: 34, 18: 32},
    14: {9: 23, 13: 33, 19: 35},
    15: {10: 24, 11: 30, 13: 34, 16: 37, 18: 38, 20: 36},
    16: {11: 27, 15: 37, 17: 39, 18: 40, 20: 41},
    17: {12: 31, 16: 39},
    18: {13: 32, 15: 38, 16: 40, 19: 43, 20: 42},
    19: {14: 35, 18: 43},
}
NODE_COUNT = 21
# Connector 45 leads in from the screen's left edge to node 0 and is always shown; 44 leads out
# of the goal node to the right edge and shows once the whole map is.
START_CONNECTOR = 45
EXIT_CONNECTOR = 44

# Node positions on a lattice: column and row, 120 x 110 units a step, centred on the screen.
LATTICE = {
    0: (0, 0), 1: (1, 1), 3: (1, -1), 5: (2, 0), 2: (2, 2), 4: (2, -2), 6: (3, 1), 8: (3, -1),
    7: (4, 2), 9: (4, -2), 10: (4, 0), 11: (5, 1), 13: (5, -1), 12: (6, 2), 14: (6, -2),
    15: (6, 0), 16: (7, 1), 18: (7, -1), 17: (8, 2), 19: (8, -2), 20: (8, 0),
}
COLUMN_STEP, ROW_STEP, LEFT = 120, 110, -480
NODE_SIZE = 48
SCREEN_WIDTH = 1136


def position(node):
    column, row = LATTICE[node]
    return (LEFT + COLUMN_STEP * column, ROW_STEP * row)


def neighbours(node):
    return [other for other in range(NODE_COUNT)
            if other != node and (other in CONNECTORS.get(node, {}) or node in CONNECTORS.get(other, {}))]


def connector_between(a, b):
    return CONNECTORS.get(a, {}).get(b, CONNECTORS.get(b, {}).get(a))


def connector_ends():
    ends = {}
    for first, row in CONNECTORS.items():
        for second, connector in row.items():
            ends.setdefault(connector, (position(first), position(second)))
    ends[START_CONNECTOR] = ((-SCREEN_WIDTH / 2, 0), position(0))
    ends[EXIT_CONNECTOR] = (position(20), (SCREEN_WIDTH / 2, 0))
    return ends


HEADER = """\
# The world map between the levels, loaded by name (written by write_map_scene.py; change that and
# run it again). The map screen (named as the nodes look it up) slides in from the right when its
# opening button calls StartIntro: on it the 21 nodes of the map, the dotted connectors between
# them, the player's pawn with its shadow and the map's own pawn. A node's button selects it; the
# pawn walks there, the map slides away and the stage launch panel's start loads the node's stage.
# The menu button returns to the menu.
"""

ASSETS = """
sound EffectUi file=Sounds/EffectUi.wav
sound MusicWorld1 file=Sounds/MusicWorld1.wav compress=vorbis
sound MusicMenu file=Sounds/MusicMenu.wav compress=vorbis
sound MenuAmbientLoop file=Sounds/MenuAmbientLoop.wav compress=vorbis
sound MenuClick file=Sounds/MenuClick.wav compress=vorbis
sound MenuClickVaried file=Sounds/MenuClickVaried.wav compress=vorbis
""" + "".join(f"sound MenuCue0{i} file=Sounds/MenuCue0{i}.wav compress=vorbis\n" for i in range(1, 7))

IMAGES = [
    ("MapNodePlain", 48, 48), ("MapNodeDark", 48, 48), ("MapNodeSpecial", 48, 48),
    ("MapNodeCave", 48, 48), ("MapNodeDeepCave", 48, 48), ("MapNodeHighlight", 48, 48),
    ("MapNodeRing", 64, 64), ("MapCompleted", 24, 24), ("MapConnectorDot", 16, 8),
    ("MapPawn", 32, 40), ("MapPawnShadow", 32, 12), ("Spark", 8, 8),
]


def image_blocks():
    lines = []
    for name, width, height in IMAGES:
        wrap = "repeat" if name == "MapConnectorDot" else "clamp"
        lines += [f"texture {name}", f"    image Images/{name}.png", "    filter bilinear", f"    wrap {wrap}", ""]
    for name, width, height in IMAGES:
        lines += [f"sprite {name}", f"    texture {name}", f"    rect 0 0 {width} {height}", "    pivot 0.5 0.5",
                  "    pixelsPerUnit 100", ""]
    return "\n".join(lines)


SCREEN = """
shader MapSprite
    source Shaders/Sprite.shader

material MapSparks
    shader MapSprite
    texture _MainTex Spark

object Camera
    position 0 0 -10
    camera clear=solid background=0.05,0.07,0.15,1

object GameData
    prefab GameData

# The map's music: the game data object's music source on the world track.
object Music
    script MusicPlayer
    field worldTracks sound:MusicWorld1 sound:MusicWorld1 sound:MusicWorld1
    field targetVolume 0.8
    field fadeSpeed 1

object EventSystem
    eventSystem
    standaloneInputModule

object MapCanvas
    rectTransform
    canvas mode=overlay
    canvasScaler mode=scaleWithScreenSize referenceResolution=1136,640 match=1
    graphicRaycaster

# The backdrop's glow: the tone ramp tints it toward the menu colour and on through its palette.
object ToneGlow
    parent MapCanvas
    rectTransform anchorMin=0,0 anchorMax=1,1 size=0,0
    image color=0.08,0.12,0.28,0 raycastTarget=no
    audioSource clip=MenuAmbientLoop playOnAwake=no loop=yes volume=0
    script ToneRamp
    field slowMode yes
    field glow @MapCanvas/ToneGlow
    field colorInterval 1
    field slowSpeed 1
    field fastSpeed 2
    field pressedAlpha 1
    field releasedAlpha 1
    field tone @MapCanvas/ToneGlow
    field palette 0.08,0.12,0.28,1 0.10,0.16,0.32,1 0.06,0.10,0.24,1 1,1,1,1

# The screen slides: in from the right at the intro, out to the left before a stage loads.
object MapScreen
    parent MapCanvas
    rectTransform anchorMin=0,0 anchorMax=1,1 size=0,0
    script MapScreenController
    field menuAudio @MapScreen:MenuAudio
    field toneRamp @MapCanvas/ToneGlow:ToneRamp
    field music @Music
    field screenMover @MapScreen:AnchoredMover
    field store @MapScreen:MapProgressStore
    field graph @Board
    field kindRoller @MapScreen:StageTypeRoller
    field mapMarker @MapMarker
    field pawn @Pawn
    field pawnShadow @PawnShadow
    field introShake @Board:UiShake
    field exitObject @ExitGate
    field mapObject @WorldBanner
    field particles @Particles
    script MenuAudio
    field cue01 @Cue01
    field cue02 @Cue02
    field cue03 @Cue03
    field cue04 @Cue04
    field cue05 @Cue05
    field cue06 @Cue06
    field menuMusic @MapMenuMusic
    field menuMusicVolume 0.8
    field menuMusicFadeSpeed 1
    script LevelLoader
    script StageLaunchScreen
    field graph @Board
    field loader @MapScreen:LevelLoader
    field panel @StageLaunch
    field kindImage @MapCanvas/StageLaunch/KindPicture
    script AnchoredMover
    field speed 8
    script MapProgressStore
    script StageTypeRoller
    field progress @MapScreen:MapProgressStore
    field graph @Board
    field kindSprites sprite:MapNodePlain sprite:MapNodeDark sprite:MapNodeSpecial sprite:MapNodeCave sprite:MapNodeDeepCave
    field weights 50 30 20
""" + "".join(f"""
object Cue0{i}
    parent MapScreen
    audioSource clip=MenuCue0{i} playOnAwake=no
""" for i in range(1, 7)) + """
object MapMenuMusic
    parent MapScreen
    audioSource clip=MusicMenu playOnAwake=no loop=yes volume=0

# The button that opens the map: one screen to the left of the map, so it shows while the map
# waits off screen and slides away as the map comes in.
object OpenButton
    parent MapScreen
    rectTransform position=-1136,0 size=360,96
    image color=0.20,0.45,0.85,1
    button onClick=MapScreen.MapScreenController.StartIntro

object OpenText
    parent MapCanvas/MapScreen/OpenButton
    rectTransform anchorMin=0,0 anchorMax=1,1 size=0,0
    text Open the map size=36 color=1,1,1,1 align=middleCenter raycastTarget=no

# The board holds the graph; the intro's shake and every node's completion shake it.
object Board
    parent MapScreen
    rectTransform size=1136,640
    script UiShake
    field rect @Board
    field homeIsZero yes
    script MapGraph
"""


def graph_lists(ends):
    nodes = " ".join(f"@Node{i}" for i in range(NODE_COUNT))
    connectors = " ".join(f"@Connector{i}" for i in range(len(ends)))
    return f"    field nodes {nodes}\n    field connectors {connectors}\n"


def connector_blocks(ends):
    lines = ["", "object Connectors", "    parent Board", "    rectTransform size=0,0", ""]
    for connector in range(len(ends)):
        (x1, y1), (x2, y2) = ends[connector]
        length = math.hypot(x2 - x1, y2 - y1)
        angle = math.degrees(math.atan2(y2 - y1, x2 - x1))
        inner = max(0.0, length - NODE_SIZE)
        lines += [
            f"object Connector{connector}",
            "    parent MapCanvas/MapScreen/Board/Connectors",
            f"    rectTransform position={(x1 + x2) / 2:g},{(y1 + y2) / 2:g} size={inner:.1f},8",
            f"    rotation 0 0 {angle:.3f}",
            "    active no",
            "    image sprite=MapConnectorDot type=tiled color=1,1,1,0.3 raycastTarget=no",
            "    script MapFade",
            "    field value 0.3",
            "    script LineDrawer",
            "",
        ]
    return "\n".join(lines)


def node_blocks():
    lines = ["object Nodes", "    parent Board", "    rectTransform size=0,0", ""]
    for node in range(NODE_COUNT):
        x, y = position(node)
        around = neighbours(node)
        reveal = " ".join(f"@Connector{connector_between(node, other)}:MapFade" for other in around)
        lines += [
            f"object Node{node}",
            "    prefab MapNode",
            "    parent MapCanvas/MapScreen/Board/Nodes",
            f"    rectTransform position={x},{y} size={NODE_SIZE},{NODE_SIZE}",
            f"    field nodeIndex {node}",
            "    field store @MapScreen:MapProgressStore",
            "    field shake @Board:UiShake",
            "    field mapRef @GoalMarker",
            "    field neighbours " + " ".join(f"@Node{other}" for other in around),
            "    field revealItems " + reveal,
            f"    field clickBehaviour @Node{node}:Button",
            f"    button onClick=MapScreen.MapScreenController.SelectNode({node})",
            "",
        ]
    return "\n".join(lines)


def pawn_blocks():
    gx, gy = position(20)
    return f"""
# The goal's mark, the first child of the map object the nodes switch it by.
object GoalMarker
    parent Board
    rectTransform size=0,0

object GoalRing
    parent MapCanvas/MapScreen/Board/GoalMarker
    rectTransform position={gx},{gy} size=72,72
    image sprite=MapNodeRing color=1,0.85,0.3,1 raycastTarget=no

# The player's pawn stands on the last node walked; its mover reports each arrival to the screen.
object PawnShadow
    parent Board
    rectTransform size=40,14
    image sprite=MapPawnShadow raycastTarget=no

object Pawn
    parent Board
    rectTransform pivot=0.5,0.15 size=32,40
    image sprite=MapPawn raycastTarget=no
    script MarkerMover
    field mapScreen @MapScreen:MapScreenController
    field speed 10
    script MarkerTargetSetter
    script ShrinkToTarget

object PawnMark
    parent MapCanvas/MapScreen/Board/Pawn
    rectTransform size=0,0
    image raycastTarget=no color=1,1,1,0

# The map's own pawn stands on the goal path's last node once the map has been arrived at.
object RivalPawn
    parent Board
    rectTransform position={gx},{gy} pivot=0.5,0.15 size=32,40
    active no
    image sprite=MapPawn color=0.45,0.45,0.55,1 raycastTarget=no
    script MarkerMover
    field mapScreen @MapScreen:MapScreenController
    field speed 10
    field alternateReport yes
    script ShrinkToTarget

object RivalMark
    parent MapCanvas/MapScreen/Board/RivalPawn
    rectTransform position=0,26 size=16,16
    image sprite=MapCompleted raycastTarget=no

# Shown by the intro once the whole map is revealed: the way out, the world banner and sparks.
object ExitGate
    parent Board
    rectTransform position={gx + 56},{gy} size=40,40
    active no
    image sprite=MapNodeRing color=0.4,1,0.5,1 raycastTarget=no

object WorldBanner
    parent MapScreen
    rectTransform anchorMin=0.5,1 anchorMax=0.5,1 pivot=0.5,1 position=0,-16 size=600,48
    active no
    text The way on is open size=32 color=1,0.9,0.4,1 align=middleCenter raycastTarget=no

object Particles
    parent MapScreen
    active no
    particleSystem material=MapSparks rate=30 lifetime=2 speed=2 size=0.2 color=1,0.9,0.5,1 shape=circle radius=4

# The menu button (back to the menu) and the aside button (the pawn steps off the path).
object MenuButton
    parent MapScreen
    rectTransform anchorMin=0,1 anchorMax=0,1 pivot=0,1 position=16,-16 size=140,48
    image color=0.20,0.45,0.85,1
    button onClick=MapScreen.MapScreenController.ReturnToMenu

object MenuText
    parent MapCanvas/MapScreen/MenuButton
    rectTransform anchorMin=0,0 anchorMax=1,1 size=0,0
    text Menu size=28 color=1,1,1,1 align=middleCenter raycastTarget=no

object AsideButton
    parent MapScreen
    rectTransform anchorMin=1,1 anchorMax=1,1 pivot=1,1 position=-16,-16 size=140,48
    image color=0.20,0.45,0.85,1
    button onClick=MapScreen.MapScreenController.SendPawnAside

object AsideText
    parent MapCanvas/MapScreen/AsideButton
    rectTransform anchorMin=0,0 anchorMax=1,1 size=0,0
    text Aside size=28 color=1,1,1,1 align=middleCenter raycastTarget=no

# The map's own pawn's walk and first arrival, whose intro is one of the map conversations.
object MapMarker
    script MapMarker
    field cues @MapScreen:MenuAudio
    field pawn @RivalPawn
    field pawnMover @RivalPawn:MarkerMover
    field graph @Board
    field progress @MapScreen:MapProgressStore
    field hiddenBehaviour @GoalRing:Image
    field panels @ConversationPanel
    field mainUi @MapScreen:MapScreenController
    field stepCost 2
    field introPanels 28 29 30
"""


LAUNCH = """
# The stage launch panel, over the canvas rather than the sliding screen: shown once the map has
# slid away with the walked-to node's stage kind; its start plays that stage. The map has no fade
# to end before its level comes, so the start also lets the loader's held load go.
object StageLaunch
    parent MapCanvas
    rectTransform size=420,300
    active no
    image color=0.28,0.42,0.80,1 raycastTarget=no

object LaunchTitle
    parent MapCanvas/StageLaunch
    rectTransform anchorMin=0.5,1 anchorMax=0.5,1 pivot=0.5,1 position=0,-16 size=380,48
    text Next stage size=36 color=1,1,1,1 align=middleCenter raycastTarget=no

object KindPicture
    parent MapCanvas/StageLaunch
    rectTransform position=0,16 size=96,96
    image sprite=MapNodePlain raycastTarget=no

object StartButton
    parent MapCanvas/StageLaunch
    rectTransform anchorMin=0.5,0 anchorMax=0.5,0 pivot=0.5,0 position=0,20 size=220,64
    image color=0.25,0.70,0.35,1
    button onClick=MapScreen.StageLaunchScreen.StartStage onClick=MapScreen.LevelLoader.OnTransitionDone

object StartText
    parent MapCanvas/StageLaunch/StartButton
    rectTransform anchorMin=0,0 anchorMax=1,1 size=0,0
    text Start size=32 color=1,1,1,1 align=middleCenter raycastTarget=no
"""


def conversation_blocks():
    bubbles = []
    for name in ("LineBubble", "AnswerBubble0", "AnswerBubble1", "AnswerBubble2"):
        bubbles.append(f"""
object {name}
    parent MapCanvas/ConversationPanel
    rectTransform position=0,{-200 if name == "LineBubble" else 100} size=200,80
    image color=0.1,0.15,0.3,0.9 raycastTarget=no
    script TypewriterPanel
    field inner @MapCanvas/ConversationPanel/{name}/Inner
    field messageText @MapCanvas/ConversationPanel/{name}/Text
    field marker @MapCanvas/ConversationPanel/{name}/Marker
    field charDelay 0.02
    field openSpeed 20
    field sizeMargin 20

object Inner
    parent MapCanvas/ConversationPanel/{name}
    rectTransform size=180,60

object Text
    parent MapCanvas/ConversationPanel/{name}
    rectTransform size=600,60
    text size=24 color=1,1,1,1 align=middleCenter raycastTarget=no

object Marker
    parent MapCanvas/ConversationPanel/{name}
    rectTransform anchorMin=1,0 anchorMax=1,0 size=16,16
    active no
""")
    frames = "".join(f"""
object {name}
    parent MapCanvas/ConversationPanel
    rectTransform size=0,0
    script SlideInPanel
    field firstPosition -400,0
    field secondPosition 0,0
    field speed 20
""" for name in ("SpeakerFrame", "AnswerFrame"))
    answers = " ".join(f"@MapCanvas/ConversationPanel/AnswerBubble{i}:TypewriterPanel" for i in range(3))
    return f"""
# The conversation panel of the map pawn's first arrival.
object ConversationPanel
    parent MapCanvas
    rectTransform anchorMin=0,0 anchorMax=1,1 size=0,0
    script ConversationPanel
    field clickSounds @MapCanvas/ConversationPanel/Clicks
    field portrait @MapCanvas/ConversationPanel/Portrait
    field speakerFrame @MapCanvas/ConversationPanel/SpeakerFrame
    field answerFrame @MapCanvas/ConversationPanel/AnswerFrame
    field lineBubble @MapCanvas/ConversationPanel/LineBubble
    field answerBubbles {answers}
    field continueMarker @MapCanvas/ConversationPanel/ContinueMarker
    field stepDelay 0.05

object Clicks
    parent MapCanvas/ConversationPanel
    audioSource clip=MenuClick playOnAwake=no
    script UiSoundPlayer
    field clickSource @MapCanvas/ConversationPanel/Clicks
    field variedClickSource @MapCanvas/ConversationPanel/Clicks

object Portrait
    parent MapCanvas/ConversationPanel
    rectTransform anchorMin=0,0 anchorMax=0,0 pivot=0,0 position=16,16 size=96,96
    active no
    image raycastTarget=no

object ContinueMarker
    parent MapCanvas/ConversationPanel
    rectTransform anchorMin=1,0 anchorMax=1,0 pivot=1,0 position=-16,16 size=24,24
    active no
""" + frames + "".join(bubbles)


LANDSCAPE_LOCK = """
# The screen held in landscape-left from the scene's start.
object LandscapeLock
    script LandscapeLock
"""


def scene_text():
    ends = connector_ends()
    return (HEADER + ASSETS + "\n" + image_blocks() + SCREEN + graph_lists(ends) + connector_blocks(ends) +
            node_blocks() + pawn_blocks() + LAUNCH + conversation_blocks() + LANDSCAPE_LOCK)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "Map.scene"), "w") as out:
        out.write(scene_text())
