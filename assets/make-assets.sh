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
# The pictures the windows draw are palette PNGs of 8 bits an index, which Qt's built-in PNG
# reader keeps indexed (ImageMagick would otherwise pick grey or fewer bits where it can). -strip
# also leaves out the gamma chunks, for which Qt would attach a colour space the program never uses.
PALETTE="-strip -define png:color-type=3 -define png:bit-depth=8"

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
# background.png: black with deep red filigree in the corners, a title at the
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
  # VLEN: how far the stem runs down the side (0: none, for the bottom
  # corners, which must stay below y = 640)
  for (SWAP = 0; SWAP <= 1; SWAP++) {
    if (!SWAP) stem(400, 1)
    else if (VLEN) stem(VLEN, 0)
    else leaf(56, 34, 0, 46, 4.5)
    scroll(96, 60, 3, 0.17, 1.5, -1, 38, 38, -1, -1, 4.6, 0.45)
  }
  SWAP = 0
  leaf(80, 80, 225, 52, 7.5)
  diamond(17, 17, 6, 6)
  dot(94, 94, 2.8)
  dot(105, 105, 2.1)
  dot(114, 114, 1.5)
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
    geom "$s" "BEGIN { VLEN = 270 } $BG_CORNER" >"$tmp/corner.mvg"
    geom "$s" "BEGIN { VLEN = 0 } $BG_CORNER" >"$tmp/corner-low.mvg"
    geom "$s" "$BG_TOP" >"$tmp/top.mvg"
    geom "$s" "$BG_BOTTOM" >"$tmp/bottom.mvg"
    cat "$tmp/top.mvg" "$tmp/bottom.mvg" >"$tmp/centre.mvg"
    mask "$W" "$H" "$tmp/corner.mvg" "$tmp/corner.png"
    mask "$W" "$H" "$tmp/corner-low.mvg" "$tmp/corner-low.png"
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
        -font Liberation-Serif-Bold -pointsize $((16 * s)) -kerning $((11 * s)) \
        -annotate +$((5 * s))+$((50 * s)) "QUARVEL" \
        -colorspace Gray "$tmp/title.png"
    convert "$tmp/corner.png" \( "$tmp/corner-low.png" -flip \) -compose Lighten -composite \
        "$tmp/centre.png" -compose Lighten -composite \( +clone -flop \) -compose Lighten -composite \
        "$tmp/frame.png" -compose Lighten -composite \
        "$tmp/title.png" -compose Lighten -composite -alpha off \
        "$tmp/orn.png"
    # backdrop: near-black, a breath of red in the middle and behind the name
    convert -size "${W}x${W}" radial-gradient:white-black -resize "${W}x${H}!" \
        -evaluate Pow 1.6 \( -size "${W}x${H}" xc:'#140407' \) -compose Multiply -composite \
        \( -size "${W}x${H}" xc:black -fill white \
           -draw "ellipse $((512 * s)),$((136 * s)) $((300 * s)),$((70 * s)) 0,360" \
           -blur 0x$((40 * s)) \( -size "${W}x${H}" xc:'#2a050a' \) \
           -compose Multiply -composite \) -compose Screen -composite \
        "$tmp/base.png"
    # soft glow around the ornament
    convert "$tmp/orn.png" -blur 0x$((5 * s)) -level 0,160% \
        \( -size "${W}x${H}" xc:'#3a060c' \) -compose Multiply -composite "$tmp/glow.png"
    # the ornament itself, lit from the top left like a raised inlay
    convert "$tmp/orn.png" -blur 0x$((1 * s)) -shade 135x40 -auto-level \
        -level 20%,100% \( -size "${W}x${H}" xc:'#a61f28' \) -compose Multiply -composite \
        "$tmp/orn.png" -compose CopyOpacity -composite "$tmp/inlay.png"
    # every colour here is a shade of the one red, so a ramp of that red
    # (finer in the darks) makes a better palette than a general quantizer
    convert -size 1x96 gradient:white-black -evaluate Pow 1.4 \
        \( -size 1x96 xc:'#a61f28' \) -compose Multiply -composite "$tmp/ramp.png"
    convert "$tmp/base.png" "$tmp/glow.png" -compose Screen -composite \
        "$tmp/inlay.png" -compose Over -composite \
        -dither None -remap "$tmp/ramp.png" $PALETTE "PNG:$2"
}

# ---------------------------------------------------------------------------
# fretwire.png: a 6 px wide nickel fret seen from above, lit from the right of
# its crown, with rounded ends (the only transparent pixels).
# ---------------------------------------------------------------------------
fretwire() { # fretwire SCALE OUT
    awk -v s="$1" 'BEGIN {
        # grey level of each 1x column, dark edge to bright crown and back
        split("72 140 198 255 184 104", g, " ")
        w = 6 * s; h = 152 * s
        # each column samples the 1x profile at its centre
        for (x = 0; x < w; x++) {
            p = (x + 0.5) / s - 0.5; i = int(p); f = p - i
            if (p < 0) { i = 0; f = 0 }
            if (i >= 5) { i = 5; f = 0 }
            v = g[i + 1] * (1 - f) + (i < 5 ? g[i + 2] : g[6]) * f
            col[x] = int(v + 0.5)
        }
        # the ends are a step darker, and rounded off at the corners
        n = 0
        for (x = 0; x < w; x++) { key[col[x]] = 1; e = int(col[x] * 0.7); key[e] = 1; endc[x] = e }
        for (v = 0; v < 256; v++) if (v in key) { n++; sym[v] = sprintf("%c%c", 65 + int(n / 26), 97 + n % 26) }
        print "/* XPM */"
        print "static char *fretwire[] = {"
        printf "\"%d %d %d 2\",\n", w, h, n + 1
        printf "\"   c None\",\n"
        for (v = 0; v < 256; v++) if (v in sym) printf "\"%s c #%02X%02X%02X\",\n", sym[v], v, v, v
        for (y = 0; y < h; y++) {
            line = ""
            edge = (y < s || y >= h - s)
            for (x = 0; x < w; x++) {
                # distance from the end, in 1x pixels, for the rounded corners
                dy = (y < h / 2) ? y : h - 1 - y
                dx = (x < w / 2) ? x : w - 1 - x
                if (dx + dy < s) line = line "  "
                else line = line (edge ? sym[endc[x]] : sym[col[x]])
            }
            printf "\"%s\"%s\n", line, (y < h - 1 ? "," : "")
        }
        print "};"
    }' >"$tmp/fretwire.xpm"
    # The program has always shown this picture as ImageMagick writes it to a GIF, whose colour
    # reduction puts a few columns of the double-size one a grey level off the drawing; it still
    # goes through that GIF, and the PNG keeps the GIF's palette and pixels as they are. PNG8, as
    # the plain PNG writer drops the transparent colour of a grey palette.
    convert "$tmp/fretwire.xpm" -strip "$tmp/fretwire.gif"
    convert "$tmp/fretwire.gif" $PALETTE "PNG8:$2"
}

# ---------------------------------------------------------------------------
# headstock.png: the end of a rosewood headstock. Six chrome tuning posts sit
# at x = 20..34, behind the string lists (rows at y = 8 + 24 n, posts centred
# 8 px lower); their strings run right to a dark nut at the edge. The wood
# right of x = 36 is stained darker and the strings there lie in shadow, so
# that the open-string markers drawn over it (from x = 39) read clearly.
# ---------------------------------------------------------------------------
headstock() { # headstock SCALE OUT
    s=$1; W=$((58 * s)); H=$((152 * s))
    # grain: one fixed field of noise, stretched along the wood, so that both
    # scales show the same figure
    convert -size 58x12 xc:gray50 -seed 1207 -attenuate 1.4 +noise Gaussian \
        -colorspace Gray -blur 0x0.6 -resize "${W}x${H}!" -auto-level \
        \( -size 1x256 gradient:'#4a2717'-'#120604' \) -clut "$tmp/grain.png"
    # a soft highlight down the middle of the board, darker towards its edges
    convert -size "${H}x${W}" gradient:white-black -rotate 90 \
        -function Polynomial -4,4,0 -evaluate Pow 0.35 +level 22%,62% "$tmp/shape.png"
    # the stain: full colour up to x = 30, a third of it from x = 40 on
    convert -size "${W}x${H}" xc: \
        -fx "x = i / $s; x < 30 ? 1 : (x > 40 ? 0.34 : 1 - 0.066 * (x - 30))" "$tmp/stain.png"
    convert "$tmp/grain.png" "$tmp/shape.png" -compose Overlay -composite \
        "$tmp/stain.png" -compose Multiply -composite "$tmp/wood.png"
    {
        printf 'viewbox 0 0 %s %s\n' "$W" "$H"
        awk -v s="$s" 'function c(x) { return sprintf("%.2f", x * s) }
        BEGIN {
            x = 27; nut = 54
            for (n = 0; n < 6; n++) {
                y = 16 + 24 * n
                # key shaft running left under the string list
                printf "fill #2a2a2a stroke none rectangle %s,%s %s,%s\n", c(2), c(y - 2.5), c(x), c(y + 2.5)
                printf "fill #9a9a9a rectangle %s,%s %s,%s\n", c(2), c(y - 1.5), c(x), c(y - 0.5)
                # the string, from the post to the nut: plain steel above, wound
                # bronze below; in shadow where the markers stand
                w = (n < 3) ? 0.8 + 0.15 * n : 1.2 + 0.2 * (n - 3)
                lit = (n < 3) ? "#6a6a6a" : "#6b5a40"
                dim = (n < 3) ? "#302d2b" : "#312a20"
                printf "fill %s rectangle %s,%s %s,%s\n", lit, c(x), c(y - w / 2), c(38), c(y + w / 2)
                printf "fill %s rectangle %s,%s %s,%s\n", dim, c(38), c(y - w / 2), c(nut), c(y + w / 2)
                # drop shadow of the bushing
                printf "fill #00000090 circle %s,%s %s,%s\n", c(x + 0.8), c(y + 1.2), c(x + 8.4), c(y + 1.2)
                # bushing ring, then the post with its string hole
                printf "fill #5e5e5e circle %s,%s %s,%s\n", c(x), c(y), c(x + 7), c(y)
                printf "fill #d8d8d8 circle %s,%s %s,%s\n", c(x - 0.5), c(y - 0.5), c(x + 6), c(y - 0.5)
                printf "fill #8c8c8c circle %s,%s %s,%s\n", c(x), c(y), c(x + 5.2), c(y)
                printf "fill #b9b9b9 circle %s,%s %s,%s\n", c(x), c(y), c(x + 4), c(y)
                printf "fill #f4f4f4 circle %s,%s %s,%s\n", c(x - 1.2), c(y - 1.2), c(x + 0.8), c(y - 1.2)
                printf "fill #1a1a1a circle %s,%s %s,%s\n", c(x + 0.6), c(y + 0.6), c(x + 1.8), c(y + 0.6)
            }
            # the nut: graphite, with a faint lit edge towards the strings
            printf "fill #00000070 rectangle %s,0 %s,%s\n", c(nut - 1.5), c(nut), c(152)
            printf "fill #1e1c1a rectangle %s,0 %s,%s\n", c(nut), c(58), c(152)
            printf "fill #3c3833 rectangle %s,0 %s,%s\n", c(nut), c(nut + 0.75), c(152)
        }'
    } >"$tmp/pegs.mvg"
    convert -background none "mvg:$tmp/pegs.mvg" "$tmp/pegs.png"
    # The picture has always been shown as a JPEG of quality 92 decodes it, softening included, so
    # it still goes through that JPEG and the decoded pixels are kept, losslessly, as a PNG: the
    # same picture on screen, without an image plugin to load for it.
    convert "$tmp/wood.png" "$tmp/pegs.png" -compose Over -composite \
        -type TrueColor -quality 92 -sampling-factor 1x1 -strip "$tmp/headstock.jpg"
    convert "$tmp/headstock.jpg" -strip "PNG24:$2"
}

# ---------------------------------------------------------------------------
# results.png: the panel behind the list of found scales. Near-black with a
# maroon caption band (y < 40) and a fine red frame; the text area stays plain.
# ---------------------------------------------------------------------------
RES_CORNER='
BEGIN {
  # drawn for the top left corner, then turned to the bottom corners
  for (SWAP = 0; SWAP <= 1; SWAP++) {
    scroll(SWAP ? 40 : 66, 24, 1.8, 0.17, 1.5, -1, 16, 13, -1, 0, 2.8, 0.5)
    leaf(24, 13.5, 8, 16, 2.6)
  }
  SWAP = 0
  diamond(9, 9, 3.5, 3.5)
}'
results() { # results SCALE OUT
    s=$1; W=$((376 * s)); H=$((474 * s))
    geom "$s" "$RES_CORNER" >"$tmp/rc.mvg"
    mask "$W" "$H" "$tmp/rc.mvg" "$tmp/rc.png"
    {
        printf 'viewbox 0 0 %s %s\nfill black\nrectangle 0,0 %s,%s\nfill none\n' "$W" "$H" "$W" "$H"
        printf 'stroke gray75\nstroke-width %s\nrectangle %s,%s %s,%s\n' \
            "$s" "$((3 * s))" "$((3 * s))" "$((W - 3 * s - 1))" "$((H - 3 * s - 1))"
        printf 'stroke gray45\nrectangle %s,%s %s,%s\n' \
            "$((6 * s))" "$((6 * s))" "$((W - 6 * s - 1))" "$((H - 6 * s - 1))"
        # rule under the caption, fading out towards both ends
        printf 'stroke gray90\nline %s,%s %s,%s\n' "$((6 * s))" "$((41 * s))" "$((W - 6 * s))" "$((41 * s))"
        printf 'stroke gray40\nline %s,%s %s,%s\n' "$((6 * s))" "$((44 * s))" "$((W - 6 * s))" "$((44 * s))"
    } >"$tmp/rf.mvg"
    convert "mvg:$tmp/rf.mvg" -colorspace Gray "$tmp/rf.png"
    convert "$tmp/rc.png" -flip \( +clone -flop \) -compose Lighten -composite \
        "$tmp/rf.png" -compose Lighten -composite -alpha off "$tmp/rorn.png"
    # backdrop: maroon caption band over a near-black body with a soft vignette
    convert -size "${W}x${W}" radial-gradient:white-black -resize "${W}x${H}!" \
        -evaluate Pow 0.8 +level 35%,100% \
        \( -size "${W}x${H}" gradient:'#12030a'-'#050102' \) -compose Multiply -composite \
        \( -size "${W}x$((41 * s))" gradient:'#2e0810'-'#1a0409' \) -geometry +0+0 -compose Over -composite \
        "$tmp/rbase.png"
    convert "$tmp/rorn.png" -blur 0x$((1 * s)) -shade 135x40 -auto-level \
        -level 20%,100% \( -size "${W}x${H}" xc:'#a61f28' \) -compose Multiply -composite \
        "$tmp/rorn.png" -compose CopyOpacity -composite "$tmp/rinlay.png"
    convert "$tmp/rbase.png" "$tmp/rinlay.png" -compose Over -composite \
        -dither FloydSteinberg -colors 256 $PALETTE "PNG:$2"
}

# ---------------------------------------------------------------------------
# Icons: a piece of rosewood fretboard with a red note on the third string,
# on a dark maroon tile. Drawn afresh for every size from one design in a
# 256-unit square; at small sizes lines are kept at least a pixel wide and
# put on whole pixels so they stay crisp.
# ---------------------------------------------------------------------------
icon_mvg() { # icon_mvg WIDTH HEIGHT ROUNDED
    awk -v W="$1" -v H="$2" -v round="$3" '
    function X(v) { return sprintf("%.2f", v * sx) }
    function Y(v) { return sprintf("%.2f", v * sy) }
    # a horizontal or vertical bar of design width w, at least minw pixels
    function snap(v, w, sc,   p) {
        p = v * sc
        if (sc < 0.5) p = (int(w * sc + 0.5) % 2) ? int(p) + 0.5 : int(p + 0.5)
        return p
    }
    # (a bar thinner than a pixel is drawn one pixel wide but fainter)
    function hbar(y, x0, x1, w, col,   c, h, o) {
        c = snap(y, w, sy); h = w * sy; o = 1; if (h < 1) { o = 0.3 + 0.6 * h; h = 1 }
        printf "fill %s fill-opacity %.2f rectangle %s,%.2f %s,%.2f\nfill-opacity 1\n", \
            col, o, X(x0), c - h / 2, X(x1), c + h / 2
    }
    function vbar(x, y0, y1, w, col,   c, h, o) {
        c = snap(x, w, sx); h = w * sx; o = 1; if (h < 1) { o = 0.3 + 0.6 * h; h = 1 }
        printf "fill %s fill-opacity %.2f rectangle %.2f,%s %.2f,%s\nfill-opacity 1\n", \
            col, o, c - h / 2, Y(y0), c + h / 2, Y(y1)
    }
    BEGIN {
        sx = W / 256; sy = H / 256
        printf "viewbox 0 0 %d %d\nstroke none\n", W, H
        if (round) {
            printf "fill #14050a roundrectangle %s,%s %s,%s %s,%s\n", X(6), Y(6), X(250), Y(250), X(46), Y(46)
            printf "fill #2a0a10 roundrectangle %s,%s %s,%s %s,%s\n", X(14), Y(14), X(242), Y(130), X(38), Y(38)
            printf "fill #14050a roundrectangle %s,%s %s,%s %s,%s\n", X(14), Y(60), X(242), Y(242), X(38), Y(38)
            printf "fill none stroke #8a1820 stroke-width %.2f roundrectangle %s,%s %s,%s %s,%s\nstroke none\n", \
                (6 * sx < 1 ? 1 : 6 * sx), X(9), Y(9), X(247), Y(247), X(43), Y(43)
        } else {
            printf "fill #14050a rectangle 0,0 %d,%d\n", W, H
            printf "fill #260910 rectangle 0,0 %d,%s\n", W, Y(100)
            printf "fill none stroke #8a1820 stroke-width 1 rectangle 0.5,0.5 %.1f,%.1f\nstroke none\n", W - 0.5, H - 0.5
        }
        # the board, with a lighter top edge and a shadowed lower edge
        printf "fill #000000a0 rectangle %s,%s %s,%s\n", X(24), Y(66), X(236), Y(200)
        printf "fill #4b2617 rectangle %s,%s %s,%s\n", X(22), Y(60), X(234), Y(196)
        printf "fill #3a1c10 rectangle %s,%s %s,%s\n", X(22), Y(150), X(234), Y(196)
        printf "fill #5e3320 rectangle %s,%s %s,%s\n", X(22), Y(60), X(234), Y(96)
        # the nut and three frets
        vbar(40, 60, 196, 14, "#efe4c8")
        split("104 162 214", fx, " ")
        for (i = 1; i <= 3; i++) {
            vbar(fx[i], 60, 196, 8, "#9aa0a6")
            vbar(fx[i] - 1, 60, 196, 3, "#eef1f3")
        }
        # six strings, the lower three wound
        for (i = 0; i < 6; i++) {
            y = 74 + i * 22; w = 3 + i * 0.9
            hbar(y, 33, 234, w, (i < 3 ? "#d4d8dc" : "#bb9f6c"))
        }
        # the note: on the third string between the first and second frets
        cx = 133; cy = 118; r = 27
        printf "fill #00000090 circle %s,%s %s,%s\n", X(cx + 3), Y(cy + 5), X(cx + 3 + r), Y(cy + 5)
        printf "fill #6e0a10 circle %s,%s %s,%s\n", X(cx), Y(cy), X(cx + r), Y(cy)
        printf "fill #d3161f circle %s,%s %s,%s\n", X(cx), Y(cy), X(cx + r - 4), Y(cy)
        printf "fill #f0464d circle %s,%s %s,%s\n", X(cx - 6), Y(cy - 7), X(cx - 6 + 12), Y(cy - 7)
        printf "fill #ffffffd0 circle %s,%s %s,%s\n", X(cx - 9), Y(cy - 10), X(cx - 9 + 5), Y(cy - 10)
    }'
}

# Four bytes, little-endian.
le32() {
    printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $(($1 & 255)) $((($1 >> 8) & 255)) \
        $((($1 >> 16) & 255)) $((($1 >> 24) & 255)))"
}

# ico24 PNG ICO: a Windows icon holding the one picture as a 24-bit bitmap.
# ImageMagick writes icons as 32-bit (or 8-bit) only, so the icon is put
# together here from a 24-bit BMP: its info header with the height doubled,
# its pixel rows, and an all-clear AND mask.
ico24() {
    convert "$1" -alpha off -type TrueColor BMP3:"$tmp/icon.bmp"
    w=$(identify -format '%w' "$tmp/icon.bmp"); h=$(identify -format '%h' "$tmp/icon.bmp")
    set -- "$1" "$2" "$(od -A n -t u4 -j 10 -N 4 "$tmp/icon.bmp" | tr -d ' ')"
    pixels=$(( $(wc -c <"$tmp/icon.bmp") - $3 ))
    mask=$(( (w + 31) / 32 * 4 * h ))
    {
        printf '\000\000\001\000\001\000'                # icon directory, one image
        printf "$(printf '\\%03o\\%03o' "$w" "$h")"     # its width and height
        printf '\000\000\001\000\030\000'                # no palette, 1 plane, 24 bits
        le32 $((40 + pixels + mask)); le32 22
        head -c 22 "$tmp/icon.bmp" | tail -c 8         # info header: size, width
        le32 $((2 * h))                                  # height of image and mask
        head -c 54 "$tmp/icon.bmp" | tail -c 28         # rest of the info header
        tail -c "$pixels" "$tmp/icon.bmp"
        printf "%${mask}s" "" | tr ' ' '\000'
    } >"$2"
}

icons() {
    icon_mvg 55 54 0 >"$tmp/icon.mvg"
    convert "mvg:$tmp/icon.mvg" -alpha off -type TrueColor $PNGOPTS "PNG24:$out/icon.png"
    ico24 "$out/icon.png" "$out/icon.ico"
    mkdir -p "$out/icons"
    for n in 48 64 128 256; do
        icon_mvg "$n" "$n" 1 >"$tmp/icon-$n.mvg"
        convert -background none "mvg:$tmp/icon-$n.mvg" $PNGOPTS "PNG32:$out/icons/fretloom-$n.png"
    done
}

# ---------------------------------------------------------------------------
background 1 "$out/background.png"
background 2 "$out/background@2x.png"
fretwire 1 "$out/fretwire.png"
fretwire 2 "$out/fretwire@2x.png"
headstock 1 "$out/headstock.png"
headstock 2 "$out/headstock@2x.png"
results 1 "$out/results.png"
results 2 "$out/results@2x.png"
icons
echo "make-assets.sh: pictures written to $out"
