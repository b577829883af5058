# SPDX-License-Identifier: MIT
"""Builds kmole with its extension from the engine's own sources, so that
`pip install --no-build-isolation ./python` needs no network and no CMake."""
import glob
import os
import re

import shutil

from setuptools import Extension, setup
from setuptools.command.sdist import sdist

HERE = os.path.dirname(os.path.abspath(__file__))
# the engine beside this folder in the source tree, or inside it in an sdist
ENGINE = os.path.join(HERE, "engine")
if not os.path.isdir(ENGINE):
    ENGINE = os.path.join(HERE, "..", "engine")


class SdistWithEngine(sdist):
    """An sdist that carries the engine's sources, so that it builds alone."""

    def make_release_tree(self, base_dir, files):
        # the extension names the engine's sources as ../engine/...: they go
        # in below, inside the tree, not beside it
        super().make_release_tree(base_dir, [f for f in files if not f.startswith("..")])
        target = os.path.join(base_dir, "engine")
        if not os.path.isdir(target):
            shutil.copytree(ENGINE, target, ignore=shutil.ignore_patterns("*.in", "*.cmake", "CMakeLists.txt"))


def version():
    with open(os.path.join(ENGINE, "kmole.h"), encoding="utf-8") as header:
        text = header.read()
    parts = [re.search(r"#define KMOLE_VERSION_%s (\d+)" % name, text).group(1)
             for name in ("MAJOR", "MINOR", "PATCH")]
    return ".".join(parts)


sources = sorted(glob.glob(os.path.join(ENGINE, "*.cpp")) + glob.glob(os.path.join(ENGINE, "*", "*.cpp")))
setup(
    name="kmole",
    version=version(),
    description="Balances chemical equations with the K_MOLE engine",
    license="MIT",
    packages=["kmole"],
    package_data={"kmole": ["py.typed", "_kmole.pyi"]},
    python_requires=">=3.9",
    cmdclass={"sdist": SdistWithEngine},
    ext_modules=[Extension(
        "kmole._kmole",
        sources=[os.path.join("src", "kmole_module.c")] + [os.path.relpath(s, HERE) for s in sources],
        include_dirs=[ENGINE, os.path.join(ENGINE, "exact")],
        language="c++",
    )],
)
