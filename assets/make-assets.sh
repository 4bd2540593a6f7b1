#!/bin/bash
# Draws every picture Fretloom uses, from nothing but ImageMagick's drawing
# primitives and a little awk geometry, into the folder this script lives in.
#
#   assets/make-assets.sh
#
# Each picture is drawn at its own size (the @2x files are drawn again at
# double scale, not enlarged), and metadata timestamps are stripped so a
# re-run gives the same files.
set -eu

export LC_ALL=C

if ! command -v convert >/dev/null 2>&1; then
    echo "make-assets.sh: ImageMagick's 'convert' was not found." >&2
    echo "On Debian install it with: apt-get install imagemagick" >&2
    exit 1
fi

out=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Options shared by every write: no timestamps, no comments, no EXIF.
PNGOPTS="-strip -define png:exclude-chunks=date,time"
GIFOPTS="-strip"

# ---------------------------------------------------------------------------
# Geometry helpers (POSIX awk). Everything is designed in 1x units; S is the
# drawing scale. Curves are emitted as filled polygons with a varying width,
# which gives calligraphic, tapering strokes.
# ---------------------------------------------------------------------------
cat >"$tmp/geom.awk" <<'AWK'
BEGIN { PEAK = 0.4 }
function pi() { return 3.14159265358979 }
function fmt(v) { return sprintf("%.2f", v * S) }
function px(x, y) { return SWAP ? y : x }
function py(x, y) { return SWAP ? x : y }

# Centre-line buffer: CN points CX[i], CY[i] with widths CW[i].
function reset() { CN = 0 }
function add(x, y, w) { CX[CN] = x; CY[CN] = y; CW[CN] = w; CN++ }

# Emits the buffer as one polygon of the given widths.
function stroke(   i, a, b, dx, dy, l, nx, ny, left, right) {
    left = ""; right = ""
    for (i = 0; i < CN; i++) {
        a = (i > 0) ? i - 1 : i; b = (i < CN - 1) ? i + 1 : i
        dx = CX[b] - CX[a]; dy = CY[b] - CY[a]
        l = sqrt(dx * dx + dy * dy); if (l == 0) l = 1
        nx = -dy / l * CW[i] / 2; ny = dx / l * CW[i] / 2
        left = left " " fmt(px(CX[i] + nx, CY[i] + ny)) "," fmt(py(CX[i] + nx, CY[i] + ny))
        right = fmt(px(CX[i] - nx, CY[i] - ny)) "," fmt(py(CX[i] - nx, CY[i] - ny)) " " right
    }
    print "polygon" left " " right
}

function dot(x, y, r) {
    printf "circle %s,%s %s,%s\n", fmt(px(x, y)), fmt(py(x, y)), fmt(px(x, y) + r), fmt(py(x, y))
}

# Width profile over the arc: a ball end at u = 0, fullest at PEAK, a fine
# point at u = 1.
function prof(u, wmax) {
    if (u < PEAK) return wmax * (0.3 + 0.7 * sin(pi() / 2 * u / PEAK))
    return wmax * (1 - 0.88 * ((u - PEAK) / (1 - PEAK)) ^ 1.3)
}

# Logarithmic curl around (cx, cy) of the given turns, whose outer end runs
# on, along a cubic curve, to (ex, ey) arriving in direction (edx, edy).
# dir +1 curls clockwise on screen, -1 counter-clockwise; wmax is the width
# at its fullest; reach sets how round the run-out is.
function scroll(cx, cy, rin, b, turns, dir, ex, ey, edx, edy, wmax, reach,
                i, n, t, T, r, ph, rot, al, it, x0, y0, tx, ty, l, L, u, m, x1, y1, x2, y2, k, SX, SY, SL, tot) {
    n = int(60 * turns) + 10; T = 2 * pi() * turns
    r = rin * exp(b * T)
    # choose where the curl starts so that it leaves heading for (ex, ey)
    al = atan2(ey - cy, ex - cx)
    for (it = 0; it < 6; it++) {
        ph = al - dir * (pi() / 2 - atan2(b, 1))
        x0 = cx + r * cos(ph); y0 = cy + r * sin(ph)
        al = atan2(ey - y0, ex - x0)
    }
    rot = ph - dir * T
    k = 0
    for (i = 0; i <= n; i++) {
        t = T * i / n; r = rin * exp(b * t); ph = rot + dir * t
        SX[k] = cx + r * cos(ph); SY[k] = cy + r * sin(ph); k++
    }
    tx = cos(al); ty = sin(al)
    x0 = SX[k - 1]; y0 = SY[k - 1]
    L = sqrt((ex - x0) ^ 2 + (ey - y0) ^ 2)
    if (reach == 0) reach = 0.4
    x1 = x0 + tx * L * reach; y1 = y0 + ty * L * reach
    l = sqrt(edx * edx + edy * edy)
    x2 = ex - edx / l * L * reach; y2 = ey - edy / l * L * reach
    m = int(L / 2) + 8
    for (i = 1; i <= m; i++) {
        u = i / m
        SX[k] = (1-u)^3*x0 + 3*(1-u)^2*u*x1 + 3*(1-u)*u^2*x2 + u^3*ex
        SY[k] = (1-u)^3*y0 + 3*(1-u)^2*u*y1 + 3*(1-u)*u^2*y2 + u^3*ey
        k++
    }
    # widths follow arc length
    SL[0] = 0
    for (i = 1; i < k; i++) SL[i] = SL[i-1] + sqrt((SX[i]-SX[i-1])^2 + (SY[i]-SY[i-1])^2)
    tot = SL[k - 1]
    reset()
    for (i = 0; i < k; i++) add(SX[i], SY[i], prof(SL[i] / tot, wmax))
    stroke()
    dot(SX[0], SY[0], wmax * 0.5)
}

# Plain tapering cubic from (x0,y0) to (x3,y3), fullest in the middle.
function swash(x0, y0, x1, y1, x2, y2, x3, y3, wmax,   i, m, u, x, y, w) {
    m = int((sqrt((x3-x0)^2 + (y3-y0)^2)) / 3) + 12
    reset()
    for (i = 0; i <= m; i++) {
        u = i / m
        x = (1-u)^3*x0 + 3*(1-u)^2*u*x1 + 3*(1-u)*u^2*x2 + u^3*x3
        y = (1-u)^3*y0 + 3*(1-u)^2*u*y1 + 3*(1-u)*u^2*y2 + u^3*y3
        w = wmax * (0.12 + 0.88 * sin(pi() * u))
        add(x, y, w)
    }
    stroke()
}

# A pointed leaf from (x, y) pointing at angle ang (degrees).
function leaf(x, y, ang, len, wid,   i, m, u, c, s, hw, pts, lx, ly) {
    c = cos(ang * pi() / 180); s = sin(ang * pi() / 180)
    m = 24; pts = ""
    for (i = 0; i <= m; i++) {
        u = i / m; hw = wid * sin(pi() * u ^ 0.8) * (1 - 0.25 * u)
        lx = x + u * len * c - hw * s; ly = y + u * len * s + hw * c
        pts = pts " " fmt(px(lx, ly)) "," fmt(py(lx, ly))
    }
    for (i = m - 1; i > 0; i--) {
        u = i / m; hw = wid * sin(pi() * u ^ 0.8) * (1 - 0.25 * u)
        lx = x + u * len * c + hw * s; ly = y + u * len * s - hw * c
        pts = pts " " fmt(px(lx, ly)) "," fmt(py(lx, ly))
    }
    print "polygon" pts
}

# A lozenge centred on (x, y).
function diamond(x, y, w, h) {
    printf "polygon %s,%s %s,%s %s,%s %s,%s\n", \
        fmt(px(x, y - h)), fmt(py(x, y - h)), fmt(px(x + w, y)), fmt(py(x + w, y)), \
        fmt(px(x, y + h)), fmt(py(x, y + h)), fmt(px(x - w, y)), fmt(py(x - w, y))
}

# A straight hairline.
function hline(x0, y0, x1, y1, w) {
    printf "stroke white stroke-width %s\nline %s,%s %s,%s\nstroke none\n", fmt(w), \
        fmt(px(x0, y0)), fmt(py(x0, y0)), fmt(px(x1, y1)), fmt(py(x1, y1))
}
AWK

geom() { # geom SCALE AWK-PROGRAM > file.mvg
    printf '%s\n' "$2" >"$tmp/prog.awk"
    awk -v S="$1" -f "$tmp/geom.awk" -f "$tmp/prog.awk"
}

# mask W H MVG-FILE OUT: white shapes on black, as a grey mask.
mask() {
    { printf 'viewbox 0 0 %s %s\nfill black\nrectangle 0,0 %s,%s\nfill white\nstroke none\n' "$1" "$2" "$1" "$2"
      cat "$3"; } >"$3.full"
    convert "mvg:$3.full" -colorspace Gray "$4"
}

# ---------------------------------------------------------------------------
# background.gif: black with deep red filigree in the corners, a title at the
# top and a flourish at the bottom. The band y = 280..640 is kept plain.
# ---------------------------------------------------------------------------
BG_CORNER='
function stem(len, rich) {
  # a long stem along the edge from the corner, ending in a curl
  scroll(len - 34, 56, 3.2, 0.18, 1.6, -1, 70, 33, -1, 0, 5.2, 0.5)
  scroll(len * 0.60, 66, 2.6, 0.17, 1.45, 1, len * 0.38, 35, -1, -0.15, 3.4, 0.45)
  if (rich) scroll(len * 0.80, 62, 2.2, 0.17, 1.3, 1, len * 0.66, 38, -1, -0.3, 2.6, 0.45)
  leaf(len * 0.30, 34, 14, 28, 5)
  leaf(len * 0.47, 36, 200, 22, 4)
  if (rich) leaf(len * 0.72, 37, 198, 22, 4)
}
BEGIN {
  for (SWAP = 0; SWAP <= 1; SWAP++) {
    stem(SWAP ? 270 : 400, !SWAP)
    scroll(96, 60, 3, 0.17, 1.5, -1, 38, 38, -1, -1, 4.6, 0.45)
    leaf(44, 44, 22, 42, 5)
  }
  SWAP = 0
  leaf(40, 40, 45, 66, 9)
  diamond(17, 17, 6, 6)
  dot(100, 100, 3)
}'

# Left half of the flourish under the title (mirrored about x = 512).
BG_TOP='
BEGIN {
  scroll(356, 196, 2.8, 0.17, 1.5, 1, 500, 208, 1, 0, 4.2, 0.5)
  scroll(424, 222, 2.2, 0.17, 1.3, -1, 470, 208, 1, -0.2, 2.6, 0.45)
  leaf(440, 207, 190, 24, 4)
  diamond(512, 208, 9, 6)
  dot(490, 222, 2.2)
}'

# Left half of the flourish near the bottom edge (mirrored about x = 512).
BG_BOTTOM='
BEGIN {
  scroll(424, 668, 3, 0.17, 1.6, -1, 498, 684, 1, 0, 4.8, 0.5)
  scroll(474, 660, 2.4, 0.17, 1.35, 1, 458, 680, -0.4, 1, 3, 0.4)
  scroll(452, 700, 2.2, 0.17, 1.3, 1, 484, 686, 1, -0.3, 2.6, 0.45)
  leaf(500, 674, 235, 30, 5)
  diamond(512, 684, 8, 13)
  dot(512, 656, 3)
  dot(512, 712, 2.4)
}'

background() { # background SCALE OUT
    s=$1; W=$((1024 * s)); H=$((768 * s))
    geom "$s" "$BG_CORNER" >"$tmp/corner.mvg"
    geom "$s" "$BG_TOP" >"$tmp/top.mvg"
    geom "$s" "$BG_BOTTOM" >"$tmp/bottom.mvg"
    cat "$tmp/top.mvg" "$tmp/bottom.mvg" >"$tmp/centre.mvg"
    mask "$W" "$H" "$tmp/corner.mvg" "$tmp/corner.png"
    mask "$W" "$H" "$tmp/centre.mvg" "$tmp/centre.png"
    # frame lines, a little dimmer than the ornament
    {
        printf 'viewbox 0 0 %s %s\nfill black\nrectangle 0,0 %s,%s\nfill none\n' "$W" "$H" "$W" "$H"
        printf 'stroke gray70\nstroke-width %s\nrectangle %s,%s %s,%s\n' \
            "$((2 * s))" "$((10 * s))" "$((10 * s))" "$((W - 10 * s - 1))" "$((H - 10 * s - 1))"
        printf 'stroke gray55\nstroke-width %s\nrectangle %s,%s %s,%s\n' \
            "$s" "$((16 * s))" "$((16 * s))" "$((W - 16 * s - 1))" "$((H - 16 * s - 1))"
    } >"$tmp/frame.mvg"
    convert "mvg:$tmp/frame.mvg" -colorspace Gray "$tmp/frame.png"
    # the name, engraved in the same red
    convert -size "${W}x${H}" xc:black -fill white \
        -font Liberation-Serif-Bold-Italic -pointsize $((88 * s)) \
        -gravity north -annotate +0+$((74 * s)) "Fretloom" \
        -font Liberation-Serif -pointsize $((17 * s)) -kerning $((11 * s)) \
        -annotate +$((5 * s))+$((50 * s)) "QUARVEL" \
        -colorspace Gray "$tmp/title.png"
    convert "$tmp/corner.png" \( +clone -flop \) -compose Lighten -composite \
        \( +clone -flip \) -compose Lighten -composite \
        "$tmp/centre.png" -compose Lighten -composite \( +clone -flop \) -compose Lighten -composite \
        "$tmp/frame.png" -compose Lighten -composite \
        "$tmp/title.png" -compose Lighten -composite \
        "$tmp/orn.png"
    # backdrop: near-black, a breath of red in the middle and behind the name
    convert -size "${W}x${W}" radial-gradient:white-black -resize "${W}x${H}!" \
        -evaluate Pow 1.6 \( -size "${W}x${H}" xc:'#140407' \) -compose Multiply -composite \
        \( -size "${W}x${H}" xc:black -fill white \
           -draw "ellipse $((512 * s)),$((136 * s)) $((300 * s)),$((70 * s)) 0,360" \
           -blur 0x$((40 * s)) -fill '#2c060b' -tint 100 \) -compose Screen -composite \
        "$tmp/base.png"
    # soft glow around the ornament
    convert "$tmp/orn.png" -blur 0x$((5 * s)) -level 0,160% \
        \( -size "${W}x${H}" xc:'#3a060c' \) -compose Multiply -composite "$tmp/glow.png"
    # the ornament itself, lit from the top left like a raised inlay
    convert "$tmp/orn.png" -blur 0x$((1 * s)) -shade 135x40 -auto-level \
        -level 20%,100% \( -size "${W}x${H}" xc:'#9a1c24' \) -compose Multiply -composite \
        "$tmp/orn.png" -compose CopyOpacity -composite "$tmp/inlay.png"
    convert "$tmp/base.png" "$tmp/glow.png" -compose Screen -composite \
        "$tmp/inlay.png" -compose Over -composite "$2"
}
