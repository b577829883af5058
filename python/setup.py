# SPDX-License-Identifier: MIT
"""Builds kmole with its extension from the engine's own sources, so that
`pip install --no-build-isolation ./python` needs no network and no CMake."""
import glob
import os
import re

from setuptools import Extension, setup

HERE = os.path.dirname(os.path.abspath(__file__))
ENGINE = os.path.join(HERE, "..", "engine")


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
    ext_modules=[Extension(
        "kmole._kmole",
        sources=[os.path.join("src", "kmole_module.c")] + [os.path.relpath(s, HERE) for s in sources],
        include_dirs=[ENGINE, os.path.join(ENGINE, "exact")],
        language="c++",
    )],
)
