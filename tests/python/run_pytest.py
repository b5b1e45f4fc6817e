# SPDX-License-Identifier: MIT
# Runs the Python module's tests with pytest. A missing pytest or numpy fails the run
# with the name of the Debian package to install, never skips it. The run is guarded by
# __main__: a test's worker processes started by "spawn" (Dask's) import this file again
# and must not start the tests once more.
import sys


def main():
    for module, package in (("pytest", "python3-pytest"), ("numpy", "python3-numpy")):
        try:
            __import__(module)
        except ImportError:
            print(f"The Python module's tests need {module}: apt-get install {package}", file=sys.stderr)
            return 1

    import pytest

    return pytest.main(["-q", "-p", "no:cacheprovider", *sys.argv[1:]])


if __name__ == "__main__":
    sys.exit(main())
