# SPDX-License-Identifier: MIT
"""One version everywhere: the CMake project's version is the one CITATION.cff, the top
entry of CHANGELOG.md, the built manual pages, both programs' --version and the Python
module name; CITATION.cff is valid YAML with the fields a citation needs, and its date is
the changelog entry's.

Arguments: PROJECT_VERSION SOURCE_DIR BINARY_DIR CLI [GUI]; PYTHONPATH names the module.
"""
import os
import re
import subprocess
import sys

import yaml


def main():
    version, source, binary, cli = sys.argv[1:5]
    gui = sys.argv[5] if len(sys.argv) > 5 else None
    failures = []

    def expect(what, found, wanted):
        if found != wanted:
            failures.append(f"{what}: {found!r}, expected {wanted!r}")

    with open(os.path.join(source, "CHANGELOG.md"), encoding="utf-8") as f:
        heading = re.search(r"^## (\S+) - (\d{4}-\d{2}-\d{2})$", f.read(), re.MULTILINE)
    expect("CHANGELOG.md's top entry", heading.group(1) if heading else None, version)

    with open(os.path.join(source, "CITATION.cff"), encoding="utf-8") as f:
        citation = yaml.safe_load(f)
    expect("CITATION.cff cff-version", citation.get("cff-version"), "1.2.0")
    expect("CITATION.cff version", citation.get("version"), version)
    expect("CITATION.cff date-released", str(citation.get("date-released")), heading.group(2) if heading else None)
    expect("CITATION.cff license", citation.get("license"), "MIT")
    for key in ("title", "abstract", "message"):
        if not isinstance(citation.get(key), str) or not citation[key].strip():
            failures.append(f"CITATION.cff has no {key}")
    authors = citation.get("authors")
    if not isinstance(authors, list) or not authors or not all(isinstance(a, dict) and a for a in authors):
        failures.append("CITATION.cff has no authors")

    for page in ("vordalix-cli.1", "vordalix.1"):
        path = os.path.join(binary, "packaging", page)
        if page == "vordalix.1" and gui is None:
            continue
        with open(path, encoding="utf-8") as f:
            first = f.readline()
        expect(f"{page}'s heading", f'"Vordalix {version}"' in first, True)

    # No display at all: --version needs none and opens no window.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    for program, name in ((cli, "vordalix-cli"), (gui, "vordalix")):
        if program is None:
            continue
        done = subprocess.run([program, "--version"], capture_output=True, env=env, timeout=60)
        expect(f"{name} --version status", done.returncode, 0)
        expect(f"{name} --version", done.stdout.decode(), f"{name} {version}\n")
        expect(f"{name} --version errors", done.stderr.decode(), "")

    import vordalix

    expect("vordalix.__version__", vordalix.__version__, version)

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
