#!/usr/bin/env python3
"""Checks that every #include under src/ points down the floors of the program.

Floors from the ground up: base (portable helpers), platform (interfaces and backends), the
engine of each subsystem, framework (the Win32 window layer), the subsystems' ui/ windows, and
the main window (app/ui) at the top. shellext and cli are deliverables of their own beside them.
Prints each include that crosses a forbidden line and exits 1 when there is any.
Usage: check_layers.py [SRC_DIR]
"""
import pathlib
import re
import sys

# Headers that only exist on Windows: the portable floors never see them.
WINDOWS_HEADERS = re.compile(
    r"^(windows|windowsx|winioctl|winternl|shlobj|shobjidl|shellapi|shlwapi|commctrl|commdlg|"
    r"objbase|ole2|oleauto|unknwn|winreg|winuser|winbase|uxtheme|intrin|tchar|wtypes|"
    r"mmsystem|versionhelpers|propkey|knownfolders|winerror|initguid)\.h$",
    re.IGNORECASE)

# The compiler's processor instructions: only the platform floors talk to the processor.
PROCESSOR_HEADERS = re.compile(r"^(cpuid|x86intrin|immintrin|ia32intrin)\.h$", re.IGNORECASE)
PROCESSOR_FLOORS = {"platform", "platform-posix", "platform-win32"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def floor_of(rel):
    """The floor of a file or of an included path, relative to src/."""
    parts = rel.split("/")
    top = parts[0]
    if top == "base":
        return "base"
    if top == "platform":
        if len(parts) > 2 and parts[1] == "win32":
            return "platform-win32"
        if len(parts) > 2 and parts[1] == "posix":
            return "platform-posix"
        return "platform"
    if top in ("framework", "shellext", "cli"):
        return top
    if rel.startswith("app/ui/"):
        return "main-window"
    if "ui" in parts[1:-1]:
        return "ui"
    if "/" not in rel:
        return "resources"  # resource.h and the like, generated beside the build
    return "engine"


# For each floor: the floors its files may include.
ALLOWED = {
    "base": {"base"},
    "platform": {"base", "platform"},
    "platform-posix": {"base", "platform", "platform-posix"},
    "platform-win32": {"base", "platform", "platform-win32"},
    "engine": {"base", "platform", "engine"},
    "framework": {"base", "platform", "platform-win32", "engine", "framework", "resources"},
    "ui": {"base", "platform", "platform-win32", "engine", "framework", "ui", "resources"},
    "main-window": {"base", "platform", "platform-win32", "engine", "framework", "ui",
                    "main-window", "resources"},
    "shellext": {"base", "platform", "platform-win32", "engine", "shellext"},
    "cli": {"base", "platform", "platform-win32", "platform-posix", "engine", "cli"},
}
PORTABLE = {"base", "platform", "platform-posix", "engine"}


def check(src):
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(src).as_posix()
        floor = floor_of(rel)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, target = match.groups()
            where = f"{rel}:{number}: {floor} includes {target}"
            if kind == "<":
                if floor in PORTABLE and WINDOWS_HEADERS.match(target):
                    problems.append(f"{where} (a Windows header in portable code)")
                if floor not in PROCESSOR_FLOORS and PROCESSOR_HEADERS.match(target):
                    problems.append(f"{where} (processor instructions outside the platform)")
                continue
            if not (src / target).exists() and "/" not in target:
                continue  # a header of the build folder or of the file's own folder
            target_floor = floor_of(target)
            if target_floor not in ALLOWED[floor]:
                problems.append(f"{where} (floor {target_floor} is not below {floor})")
            elif target_floor == "engine" and floor == "engine" and "/ui/" in target:
                problems.append(f"{where} (a window in the engine)")
    return problems


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                       pathlib.Path(__file__).resolve().parent.parent / "src")
    problems = check(src)
    for problem in problems:
        print(problem)
    if problems:
        print(f"layering: {len(problems)} include(s) cross a forbidden line")
        return 1
    print("layering: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
