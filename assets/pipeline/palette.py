"""The one palette of the game. Every picture takes its colours from here.

Colours are (r, g, b) in 0..255. Names say what the colour is for, so that a change here
changes the look everywhere at once (see the art direction in assets/README.md).
"""

# Line: one warm brown ink for every outline, never black.
INK = (94, 62, 52)
INK_SOFT = (140, 100, 84)

# Sky and sea
SKY_TOP = (160, 222, 240)
SKY_LOW = (226, 246, 250)
CLOUD = (255, 255, 255)
SEA_FAR = (88, 190, 214)
SEA_NEAR = (58, 164, 198)
SEA_DEEP = (44, 130, 172)
FOAM = (240, 252, 252)
SUN = (255, 236, 150)

# Terrace materials
WOOD_LIGHT = (232, 186, 128)
WOOD = (214, 160, 102)
WOOD_DARK = (176, 118, 70)
WOOD_SHADE = (150, 96, 58)
SAND = (246, 226, 182)
SAND_DARK = (228, 198, 146)
GRASS = (150, 206, 110)
GRASS_DARK = (104, 170, 84)
LEAF = (96, 176, 92)
STONE = (196, 196, 204)
STONE_DARK = (150, 152, 166)
PIER_BLUE = (132, 178, 204)
PIER_BLUE_DARK = (98, 142, 174)
WHITE = (255, 255, 255)
CREAM = (255, 247, 230)
CREAM_DARK = (245, 226, 196)

# Friendly accents
CORAL = (255, 140, 122)
PINK = (248, 170, 186)
ROSE = (236, 104, 132)
SUNNY = (255, 212, 92)
ORANGE = (255, 168, 76)
MINT = (156, 226, 200)
TEAL = (72, 184, 170)
LAVENDER = (186, 168, 226)
PURPLE = (150, 118, 200)
SKY_BLUE = (134, 196, 240)
NAVY = (70, 88, 140)
RED = (232, 84, 84)
BROWN = (160, 108, 76)
CHOCOLATE = (112, 72, 52)
GREY = (176, 172, 176)
BLACKISH = (70, 62, 66)

# Shells: the game's two currencies
SHELL_NORMAL = (250, 214, 214)
SHELL_NORMAL_LINE = (222, 132, 140)
SHELL_GOLD = (255, 206, 72)
SHELL_GOLD_LINE = (214, 146, 32)

# UI kit
UI_TEXT = (137, 70, 20)          # the brown of every label (the code sets it too)
UI_TEXT_WARN = (246, 92, 92)     # sold out, not enough shells
UI_PANEL = (255, 250, 238)
UI_PANEL_EDGE = (214, 160, 102)
UI_BUTTON = (255, 190, 92)
UI_BUTTON_DARK = (236, 140, 56)
UI_BUTTON_OK = (130, 206, 120)
UI_BUTTON_OK_DARK = (84, 166, 90)
UI_BUTTON_CANCEL = (200, 196, 196)
UI_BUTTON_CANCEL_DARK = (150, 144, 146)
UI_BAR_BACK = (236, 218, 196)
UI_HEART = (244, 96, 124)
UI_DIM = (38, 24, 24)            # the popup layer's dimming colour


def rgb(c, a=1.0):
    """Colour as cairo's 0..1 floats, with alpha."""
    return (c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, a)


def mix(a, b, t):
    """Colour between a (t = 0) and b (t = 1)."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def darker(c, t=0.22):
    return mix(c, (40, 20, 20), t)


def lighter(c, t=0.35):
    return mix(c, (255, 255, 255), t)
