"""Builds a small probe program against the libraries of a build of
Zahlwerk, for the scripts that check or measure the real code: the release
build by default, configured and brought up to date first."""
import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RELEASE = os.path.join(ROOT, "build/release")


def up_to_date_release():
    """The release build's folder, configured if missing and rebuilt."""
    if not os.path.exists(os.path.join(RELEASE, "libzw_calcul.a")):
        subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "release", "-j", "4"], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)
    return RELEASE


def compile_probe(build, sources, libraries, output, includes=(), flags=()):
    """Compiles `sources` (paths below the tree) into `output`, linked with
    the build's libzw_NAME.a for each name in `libraries`."""
    archives = [os.path.join(build, f"libzw_{name}.a") for name in libraries]
    include_flags = [flag for folder in (ROOT, *includes) for flag in ("-I", folder)]
    subprocess.run(["c++", "-O2", "-std=c++20", *flags, *include_flags,
                    *[os.path.join(ROOT, source) for source in sources], *archives, "-o", output],
                   check=True)
    return output
