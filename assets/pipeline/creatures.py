"""The 31 Zururiva: one line of looks per creature, keyed by its creature tag.

The looks follow each creature's name in the master document. Every creature is the same soft
seaside species (a round body, short feet, a big kind face);
what tells them apart at thumbnail size is, in this order: body shape, body colour, ears,
markings and one accessory. Change a creature by changing its line here.

shape:  round | egg | wide | bean | drop | pear | small
ears:   none | round | cat | bunny | droop | fin | antenna | horns | sprout | coral | spikes
mark:   none | spots | stripes | freckles | patch | stars | sparkle | waves | sailor | tuxedo | clouds |
        bubbles | fluff | sprinkles
extra:  accessory drawn last (see creature_art.ACCESSORIES)
"""

from . import palette as P

# tag: (nickname for the artist, shape, body colour, belly colour, ears, mark, extra, scale)
CREATURES = {
    1001: ("Puffy, the first friend", "round", P.PINK,          P.CREAM,           "round",   "none",     "bell",        1.0),
    1002: ("Round, in a sun hat",     "round", P.SKY_BLUE,      P.WHITE,           "round",   "clouds",   "strawhat",    1.0),
    1003: ("Bubbles",                 "drop",  (170, 200, 250), (236, 246, 255),   "fin",     "bubbles",  "none",        1.0),
    1004: ("Gurgle, always snacking", "bean",  P.MINT,          (232, 250, 240),   "sprout",  "none",     "none",        1.0),
    1005: ("Sandy",                   "egg",   (240, 206, 140), P.CREAM,           "droop",   "freckles", "none",        1.0),
    1006: ("Shelly",                  "pear",  P.CORAL,         (255, 232, 214),   "antenna", "none",     "shellhat",    1.0),
    1007: ("Wave spray",              "drop",  (110, 190, 230), P.WHITE,           "fin",     "waves",    "waveclip",    1.0),
    1008: ("Little star",             "round", P.NAVY,          (200, 210, 250),   "round",   "stars",    "forestar",    1.0),
    1009: ("Mother",                  "round", (255, 236, 214), P.WHITE,           "round",   "none",     "apron",       1.15),
    1010: ("Seaweed",                 "round", (70, 110, 96),   (214, 236, 210),   "none",    "tuxedo",   "seaweed",     1.0),
    1011: ("Blue-blue",               "egg",   (96, 150, 232),  (226, 238, 255),   "cat",     "none",     "starclip",    1.0),
    1012: ("Boxer",                   "wide",  (236, 96, 88),   (255, 220, 200),   "round",   "none",     "boxer",       1.0),
    1013: ("Fluffy",                  "round", (250, 248, 244), P.WHITE,           "cat",     "fluff",    "scarf",       1.0),
    1014: ("Softy",                   "drop",  (250, 196, 226), (255, 240, 248),   "bunny",   "none",     "none",        1.0),
    1015: ("Chirp",                   "small", P.SUNNY,         (255, 244, 200),   "antenna", "none",     "feather",     0.85),
    1016: ("Little orange",           "round", P.ORANGE,        (255, 236, 200),   "sprout",  "freckles", "none",        1.0),
    1017: ("Sparkly",                 "egg",   (255, 226, 120), (255, 248, 220),   "horns",   "sparkle",  "starclip",    1.0),
    1018: ("Prince",                  "egg",   (92, 132, 214),  (230, 240, 255),   "round",   "none",     "prince",      1.0),
    1019: ("Snoozy",                  "wide",  P.LAVENDER,      (246, 240, 255),   "droop",   "none",     "nightcap",    1.0),
    1020: ("Legend",                  "round", (255, 214, 96),  (255, 246, 210),   "horns",   "sparkle",  "halo",        1.05),
    1021: ("Candy",                   "pear",  (255, 196, 222), P.WHITE,           "round",   "sprinkles", "bowtie",     1.0),
    1022: ("Rice, the tea lover",     "bean",  (244, 236, 214), P.CREAM,           "droop",   "none",     "strawhat",    1.0),
    1023: ("Ding-dong",               "drop",  P.TEAL,          (220, 248, 240),   "cat",     "none",     "bell",        1.0),
    1024: ("Maid",                    "egg",   (96, 84, 96),    P.WHITE,           "cat",     "none",     "maid",        1.0),
    1025: ("Joy, the harmonica player", "wide", P.CORAL,        P.CREAM,           "round",   "spots",    "flower",      1.0),
    1026: ("Twins",                   "twins", P.PINK,          P.SKY_BLUE,        "round",   "none",     "none",        1.0),
    1027: ("Bean",                    "bean",  (156, 196, 96),  (232, 244, 206),   "sprout",  "spots",    "none",        1.0),
    1028: ("Ice cream",               "egg",   (255, 246, 236), (255, 206, 222),   "none",    "sprinkles", "cone",       1.0),
    1029: ("Hug baby",                "carried", (255, 236, 160), P.WHITE,         "none",    "none",     "bonnet",      1.0),
    1030: ("Gentleman",               "round", (170, 170, 180), (236, 236, 240),   "none",    "none",     "gentleman",   1.0),
    1031: ("Sea lion",                "sealion", (178, 144, 122), (232, 208, 184), "none",    "none",     "whiskers",    1.0),
}

MOTHER = 1009
TWINS = 1026
CARRIED = 1029
CARRIER = (150, 186, 170)   # the big grey-green sibling the carried one rides on


def colours(tag):
    """The colours a player sees the creature in, which the words describing it must match:
    its body, and for the twins and the carried one the bodies of both (the twins' second
    colour is the blue one's body, kept in the belly column of their line)."""
    _, shape, body, belly = CREATURES[tag][:4]
    if shape == "twins":
        return [body, belly]
    if shape == "carried":
        return [body, CARRIER]
    return [body]


if __name__ == "__main__":
    # python3 -m pipeline.creatures (from assets/): every creature's colours as JSON, for the
    # test that reads the descriptions against the drawings
    import json
    print(json.dumps({str(tag): [list(c) for c in colours(tag)] for tag in CREATURES}))
