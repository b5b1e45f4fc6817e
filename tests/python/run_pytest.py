# SPDX-License-Identifier: MIT
# Runs the Python module's tests with pytest. A missing pytest or numpy fails the run
# with the name of the Debian package to install, never skips it.
import sys

for module, package in (("pytest", "python3-pytest"), ("numpy", "python3-numpy")):
    try:
        __import__(module)
    except ImportError:
        print(f"The Python module's tests need {module}: apt-get install {package}", file=sys.stderr)
        sys.exit(1)

import pytest  # noqa: E402

sys.exit(pytest.main(["-q", "-p", "no:cacheprovider", *sys.argv[1:]]))
