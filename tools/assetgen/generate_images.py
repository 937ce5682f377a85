"""Draws every image the game loads. Usage: generate_images.py REPO_ROOT"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import levelart  # noqa: E402
import player  # noqa: E402
import props  # noqa: E402
import tutorial  # noqa: E402
import ui  # noqa: E402
import world  # noqa: E402


def main(root):
    res = os.path.join(root, "Resources")
    editor = os.path.join(root, "Editor")
    print("player ...", flush=True)
    player.build(os.path.join(res, "Images/Ingame/Player"))
    print("world objects and effects ...", flush=True)
    world.build(res)
    print("level backdrop and ground tiles ...", flush=True)
    levelart.build(res)
    print("screens and interface ...", flush=True)
    ui.build(res)
    print("editor images ...", flush=True)
    props.build(editor)
    print("tutorial pages ...", flush=True)
    figure = player.assemble(0, aim=-0.15)
    tutorial.build(res, figure)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
