"""The 31 Zururiva: one line of looks per creature, keyed by its creature tag.

Every creature is the same soft seaside species (a round body, short feet, a big kind face);
what tells them apart at thumbnail size is, in this order: body shape, body colour, ears,
markings and one accessory. Change a creature by changing its line here.

shape:  round | egg | wide | bean | drop | pear | small
ears:   none | round | cat | bunny | droop | fin | antenna | horns | sprout | coral | spikes
mark:   none | spots | stripes | freckles | patch | stars | sparkle | waves | sailor | tuxedo | clouds
extra:  accessory drawn last (see creature_art.ACCESSORIES)
"""

from . import palette as P

# tag: (nickname for the artist, shape, body colour, belly colour, ears, mark, extra, scale)
CREATURES = {
    1001: ("Momo",      "round", P.PINK,            P.CREAM,           "round",   "none",     "none",       1.0),
    1002: ("Sora",      "round", P.SKY_BLUE,        P.WHITE,           "fin",     "clouds",   "none",       1.0),
    1003: ("Kinako",    "egg",   (240, 206, 120),   P.CREAM,           "droop",   "freckles", "none",       1.0),
    1004: ("Mint",      "bean",  P.MINT,            (232, 250, 240),   "sprout",  "none",     "none",       1.0),
    1005: ("Kuri",      "round", (196, 132, 88),    (250, 226, 190),   "round",   "patch",    "acorn",      1.0),
    1006: ("Lulu",      "drop",  P.LAVENDER,        (246, 240, 255),   "bunny",   "none",     "starclip",   1.0),
    1007: ("Tora",      "wide",  P.ORANGE,          P.CREAM,           "cat",     "stripes",  "none",       1.0),
    1008: ("Nori",      "round", (84, 96, 124),     P.WHITE,           "none",    "tuxedo",   "seaweed",    1.0),
    1009: ("Mother",    "round", (255, 236, 214),   P.WHITE,           "round",   "none",     "apron",      1.15),
    1010: ("Ume",       "round", (176, 112, 172),   (250, 232, 246),   "round",   "spots",    "flower",     1.0),
    1011: ("Hana",      "egg",   (252, 196, 210),   P.WHITE,           "none",    "none",     "flowercrown", 1.0),
    1012: ("Boxer",     "wide",  (236, 96, 88),     (255, 220, 200),   "round",   "none",     "boxer",      1.0),
    1013: ("Shio",      "round", P.WHITE,           P.WHITE,           "round",   "sailor",   "sailorhat",  1.0),
    1014: ("Kai",       "pear",  P.CORAL,           (255, 232, 214),   "antenna", "none",     "shellhat",   1.0),
    1015: ("Yuki",      "round", (246, 250, 255),   P.WHITE,           "cat",     "none",     "scarf",      1.0),
    1016: ("Pico",      "small", P.SUNNY,           (255, 244, 200),   "antenna", "none",     "none",       0.85),
    1017: ("Mugi",      "bean",  (236, 214, 150),   P.CREAM,           "droop",   "none",     "strawhat",   1.0),
    1018: ("Prince",    "egg",   (92, 132, 214),    (230, 240, 255),   "round",   "none",     "prince",     1.0),
    1019: ("Rin",       "drop",  P.TEAL,            (220, 248, 240),   "cat",     "none",     "bell",       1.0),
    1020: ("Legend",    "round", (255, 214, 96),    (255, 246, 210),   "horns",   "sparkle",  "halo",       1.05),
    1021: ("Koke",      "wide",  (130, 176, 96),    (226, 240, 200),   "none",    "spots",    "mushroom",   1.0),
    1022: ("Choco",     "round", P.CHOCOLATE,       P.PINK,            "cat",     "none",     "bowtie",     1.0),
    1023: ("Sango",     "egg",   (255, 160, 150),   P.CREAM,           "coral",   "freckles", "none",       1.0),
    1024: ("Maid",      "egg",   (96, 84, 96),      P.WHITE,           "cat",     "none",     "maid",       1.0),
    1025: ("Hoshi",     "round", P.NAVY,            (200, 210, 250),   "round",   "stars",    "forestar",   1.0),
    1026: ("Twins",     "twins", P.PINK,            P.SKY_BLUE,        "round",   "none",     "none",       1.0),
    1027: ("Uni",       "round", P.PURPLE,          (236, 226, 255),   "spikes",  "none",     "none",       1.0),
    1028: ("Nami",      "drop",  (110, 190, 230),   P.WHITE,           "fin",     "waves",    "goggles",    1.0),
    1029: ("Carried",   "carried", (255, 236, 160), P.WHITE,           "none",    "none",     "bonnet",     1.0),
    1030: ("Gentleman", "round", (170, 170, 180),   (236, 236, 240),   "none",    "none",     "gentleman",  1.0),
    1031: ("Ashika",    "sealion", (178, 144, 122), (232, 208, 184),   "none",    "none",     "whiskers",   1.0),
}

MOTHER = 1009
TWINS = 1026
CARRIED = 1029
