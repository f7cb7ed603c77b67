"""Scene files (placeholder until the scene format lands)."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def sources():
    return [os.path.join(HERE, "scenes.py")]


def build_all(res, master_path):
    pass
