# SPDX-License-Identifier: MIT
# The file system's errors as the module raises them: the system's own errno, and the
# subclass of OSError that Python's open raises for it, while staying a vordalix.FileError.
import errno
import os
import subprocess
import sys
import textwrap

import numpy as np
import pytest

import vordalix


PARAMETERS = vordalix.Parameters(kx=1, ky=1, Tmess=0.5, dichte_min=-5.0, dichte_max=5.0, dichte_schrittweite=1.0,
                                 zaehnezahl=4, bohrungsdurchmesser=40.0, fraeserdurchmesser=20.0,
                                 schnittgeschwindigkeit=100.0, zahnvorschub=0.1)


def small_result():
    return vordalix.evaluate_forces(np.zeros(100, dtype=np.float32), np.zeros(100, dtype=np.float32), PARAMETERS, 0.01)


FILE_ERROR_ROWS = [
    # (id, call, errno, the builtin subclass, the German text)
    ("write into a missing folder", lambda d: small_result().write(str(d / "fehlt" / "x.csv"), "csv"),
     errno.ENOENT, FileNotFoundError, "Ungültiger Dateiname"),
    ("read a missing file", lambda d: vordalix.read_measurement(str(d / "fehlt.txt")),
     errno.ENOENT, FileNotFoundError, "Datei nicht gefunden"),
    ("write below a file", lambda d: (d / "datei").write_text("") or small_result().write(str(d / "datei" / "x.csv"),
                                                                                          "csv"),
     errno.ENOTDIR, NotADirectoryError, "Ungültiger Dateiname"),
    ("write onto a folder", lambda d: (d / "ordner.csv").mkdir() or small_result().write(str(d / "ordner.csv"), "csv"),
     errno.EISDIR, IsADirectoryError, "ist ein Ordner, keine Datei"),
]


@pytest.mark.parametrize("call, number, builtin, text", [row[1:] for row in FILE_ERROR_ROWS],
                         ids=[row[0] for row in FILE_ERROR_ROWS])
def test_file_errors_carry_the_systems_errno_and_its_class(call, number, builtin, text, tmp_path):
    with pytest.raises(vordalix.FileError) as raised:
        call(tmp_path)
    error = raised.value
    assert (error.errno, type(error).__name__) == (number, builtin.__name__)
    for t in (builtin, vordalix.FileError, vordalix.Error, OSError):
        assert isinstance(error, t)
    assert text in str(error)
    assert error.filename is not None


# A child process with a file-size limit: the write fails with EFBIG as a FileError, the
# interpreter lives on, and neither the result nor a temporary file is left.
LIMITED_WRITE = textwrap.dedent("""
    import errno, os, resource, sys
    sys.path[:0] = [{test_folder!r}]
    from test_file_errors import small_result
    resource.setrlimit(resource.RLIMIT_FSIZE, (64, 64))
    folder = sys.argv[1]
    try:
        small_result().write(os.path.join(folder, "gross.mlg"), "mlg")
    except OSError as e:
        print(e.errno, type(e).__name__, str(e))
    print(sorted(os.listdir(folder)))
""")


def test_the_file_size_limit_is_efbig_and_leaves_nothing(tmp_path):
    code = LIMITED_WRITE.format(test_folder=os.path.dirname(__file__))
    done = subprocess.run([sys.executable, "-c", code, str(tmp_path)], capture_output=True, text=True, check=False)
    assert done.returncode == 0, done.stderr
    assert done.stdout == f"{errno.EFBIG} FileError Kapazität der Diskette/Festplatte erschöpft\n[]\n"


def test_a_run_ended_by_a_file_error_raises_the_systems_errno(tmp_path):
    # A link that leads to itself is the numbered error "Ungültiger Dateiname", whose
    # number alone would say EINVAL; the run's refusal carries the true ELOOP on.
    loop = tmp_path / "schleife.txt"
    os.symlink(loop.name, loop)
    with pytest.raises(vordalix.FileError) as raised:
        vordalix.evaluate(str(loop), PARAMETERS)
    assert raised.value.errno == errno.ELOOP
    assert raised.value.filename == str(loop)
