"""Builds the wheel: the extension module comes from the project's CMake,
configured for the Python that runs this build (no network needed)."""

import os
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = os.path.dirname(os.path.abspath(__file__))


class CMakeBuild(build_ext):
    """Configures and builds the target zenotar_python and puts the module
    into the package."""

    def build_extension(self, ext):
        build_dir = os.path.abspath(os.path.join(self.build_temp, "cmake"))
        os.makedirs(build_dir, exist_ok=True)
        subprocess.run(["cmake", "-S", HERE, "-B", build_dir, "-DCMAKE_BUILD_TYPE=Release",
                        "-DZENOTAR_PYTHON=ON", "-DZENOTAR_TESTS=OFF",
                        "-DPython_EXECUTABLE=" + sys.executable], check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "8")
        subprocess.run(["cmake", "--build", build_dir, "--target", "zenotar_python", "-j", jobs],
                       check=True)
        built = os.path.join(build_dir, "python", "zenotar", os.path.basename(
            self.get_ext_filename(ext.name).replace(os.sep, "/")))
        target = self.get_ext_fullpath(ext.name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(built, target)
        # The program's data files.
        data = os.path.join(os.path.dirname(target), "data")
        os.makedirs(data, exist_ok=True)
        for name in os.listdir(os.path.join(HERE, "data")):
            if name.endswith(".dat"):
                shutil.copyfile(os.path.join(HERE, "data", name), os.path.join(data, name))
        # The engine library the module loads, beside it.
        shutil.copyfile(os.path.join(os.path.dirname(built), "libzenotar_engine.so"),
                        os.path.join(os.path.dirname(target), "libzenotar_engine.so"))


setup(ext_modules=[Extension("zenotar._zenotar", sources=[])], cmdclass={"build_ext": CMakeBuild})
