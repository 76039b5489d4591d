#!/usr/bin/env python3
"""The web module's code by function and by origin.

Reads a zahlwerk.wasm linked with function names and prints the bytes of
code each group of functions takes, unpacked and as brotli packs them
alone, and the largest functions. The groups go by the demangled names, so
they are close, not exact (a lambda of Zahlwerk's inside std::function
counts as libc++'s). Asyncify's instrumentation is inside the functions:
link once more without -sASYNCIFY and compare.

  NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web-sizes -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs \
    -DZAHLWERK_WEB_OUTPUT=$PWD/build/web-sizes/page
  NODE_PATH=/usr/share/nodejs cmake --build build/web-sizes -j4
  scripts/measure/web_module_sizes.py build/web-sizes/page/zahlwerk.wasm [--top N]
"""

import argparse
import re
import subprocess
import sys


def leb(data, pos):
    value = shift = 0
    while True:
        byte = data[pos]
        pos += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, pos


def sections(data):
    pos = 8
    while pos < len(data):
        kind = data[pos]
        size, pos = leb(data, pos + 1)
        yield kind, data[pos:pos + size]
        pos += size


def imported_functions(body):
    count, pos = leb(body, 0)
    functions = 0
    for _ in range(count):
        for _ in range(2):
            length, pos = leb(body, pos)
            pos += length
        kind = body[pos]
        pos += 1
        if kind == 0:
            _, pos = leb(body, pos)
            functions += 1
        elif kind == 1:
            pos += 1
            flags, pos = leb(body, pos + 0)
            _, pos = leb(body, pos)
            if flags & 1:
                _, pos = leb(body, pos)
        elif kind == 2:
            flags, pos = leb(body, pos)
            _, pos = leb(body, pos)
            if flags & 1:
                _, pos = leb(body, pos)
        elif kind == 3:
            pos += 2
        elif kind == 4:
            _, pos = leb(body, pos + 1)
    return functions


def function_names(body):
    names = {}
    pos = 0
    name_length, pos = leb(body, pos)
    if body[pos:pos + name_length] != b"name":
        return names
    pos += name_length
    while pos < len(body):
        kind = body[pos]
        size, pos = leb(body, pos + 1)
        if kind == 1:
            sub = body[pos:pos + size]
            count, p = leb(sub, 0)
            for _ in range(count):
                index, p = leb(sub, p)
                length, p = leb(sub, p)
                names[index] = sub[p:p + length].decode("utf-8", "replace")
                p += length
        pos += size
    return names


def functions(data):
    imports = 0
    bodies = []
    names = {}
    for kind, body in sections(data):
        if kind == 2:
            imports = imported_functions(body)
        elif kind == 10:
            count, pos = leb(body, 0)
            for _ in range(count):
                size, pos = leb(body, pos)
                bodies.append(body[pos:pos + size])
                pos += size
        elif kind == 0:
            names.update(function_names(body))
    return [(names.get(imports + i, f"#{imports + i}"), b) for i, b in enumerate(bodies)]


def demangled(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True,
                         check=True).stdout.splitlines()
    return out if len(out) == len(names) else names


# Origins by the demangled name, first match wins.
GROUPS = [
    ("asyncify runtime", r"^asyncify_"),
    ("Boost.Multiprecision: cpp_bin_float (PreciseReal)", r"cpp_bin_float|bin_float"),
    ("Boost.Math (constants, special functions)", r"boost::math"),
    ("Boost.Multiprecision: cpp_int (Rational)", r"boost::multiprecision|boost::"),
    ("calcul's evaluator (calcul_number, expression*)",
     r"CalculNumber|Calcul|Expression|Float(Value|Step|Function|Power)|ExactValue|ShortFraction"
     r"|Sine|Cosine|WholePower|WholeRoot|PrecisePower|SquareRoot|FloatNumber|Parse"),
    ("libc++ streams and locales",
     r"std::__2::(basic_(o|i|io)?stream|basic_ios|basic_streambuf|basic_stringbuf|ios_base|locale"
     r"|__num_|num_|money|__money|time_|__time|ctype|codecvt|moneypunct|numpunct|messages|collate)"),
    ("libc++ other", r"std::"),
    ("C library and runtime",
     r"^(__cxa|__cxxabi|__cxxabiv1|_Unwind|__gxx|printf|vfprintf|fmt_|sn?printf|__|dl|malloc|free"
     r"|str|mem|wcs|mbs|mbr|wc|fprintf|fwrite|fputs|out|pop_arg|pad|getint|scanf|vsscanf|vfscanf"
     r"|frexp|sqrt|pow|exp|log|sin|cos|tan|atan|asin|acos|floor|ceil|fmod|ldexp|scalbn|abort"
     r"|operator new|operator delete|emscripten_|_emscripten|stack|fflush|fopen|fclose|read|write"
     r"|isw?|to(w)?(upper|lower)|tolower|toupper|#)"),
]


def group_of(name):
    for label, pattern in GROUPS:
        if re.search(pattern, name):
            return label
    return "Zahlwerk's own"


def brotli_size(blob):
    return len(subprocess.run(["brotli", "-q", "11", "-c"], input=blob, capture_output=True,
                              check=True).stdout)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("wasm")
    parser.add_argument("--top", type=int, default=25)
    args = parser.parse_args()
    data = open(args.wasm, "rb").read()
    funcs = functions(data)
    names = demangled([n for n, _ in funcs])
    total = sum(len(b) for _, b in funcs)
    by_group = {}
    for name, (_, body) in zip(names, funcs):
        by_group.setdefault(group_of(name), []).append(body)
    print(f"code: {total} bytes in {len(funcs)} functions, brotli {brotli_size(b''.join(b for _, b in funcs))}")
    print(f"{'bytes':>8} {'share':>6} {'brotli':>7} {'funcs':>6}  origin")
    for label, bodies in sorted(by_group.items(), key=lambda item: -sum(map(len, item[1]))):
        size = sum(map(len, bodies))
        print(f"{size:8d} {100 * size / total:5.1f}% {brotli_size(b''.join(bodies)):7d} "
              f"{len(bodies):6d}  {label}")
    print(f"\nlargest {args.top}:")
    ranked = sorted(zip(names, funcs), key=lambda item: -len(item[1][1]))
    for name, (_, body) in ranked[:args.top]:
        print(f"{len(body):8d}  {name[:150]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
