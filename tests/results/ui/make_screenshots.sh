#!/usr/bin/env bash
# Pictures of the four result tabs after a search, as PNG files in WIN_BUILD_DIR/screenshots.
# Usage: tests/results/ui/make_screenshots.sh [WIN_BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
dir=$(cd "${1:-$root/build/win}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$dir"
fi
source "$root/scripts/wine_env.sh" "$dir"
tw_wine_prefix_init
mkdir -p "$dir/screenshots"
wineserver -p
wine "$dir/tests/desktop_holder.exe" &
sleep 1
cd "$dir/tests"
TW_SCREENSHOT_DIR=$(winepath -w "$dir/screenshots") wine ./ui_tests.exe \
    --gtest_also_run_disabled_tests \
    --gtest_filter='ResultScreenshots.DISABLED_EachResultTabAfterASearch' | tail -3
wineserver -k
# BMP to PNG with nothing but the standard library.
python3 - "$dir/screenshots" <<'PY'
import pathlib, struct, sys, zlib
for bmp in sorted(pathlib.Path(sys.argv[1]).glob("*.bmp")):
    data = bmp.read_bytes()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        line = data[offset + y * stride: offset + y * stride + width * 3]
        rgb = bytearray(line)
        rgb[0::3], rgb[2::3] = line[2::3], line[0::3]
        rows.append(b"\0" + bytes(rgb))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
    bmp.with_suffix(".png").write_bytes(png)
    bmp.unlink()
    print(bmp.with_suffix(".png"))
PY
