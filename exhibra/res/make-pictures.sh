#!/bin/sh
# Draws the demo browser's bitmaps and icon with ImageMagick. The results
# are kept in the repository; run this again only to change them.
set -eu
cd "$(dirname "$0")"
IM=/usr/bin/convert
FONT=DejaVu-Sans
MONO=DejaVu-Sans-Mono

# 8-bit run-length-compressed bitmaps keep the flat pictures small.
save_bmp() { "$IM" "$1" +dither -colors 32 -type Palette -compress RLE "BMP3:$2"; }

# A picture of a program window with coloured source lines, a title and a caption.
picture() { # file width height title caption accent
    w=$2; h=$3
    "$IM" -size "${w}x${h}" xc:white \
        -fill '#f3f3f3' -stroke '#7a7a7a' -draw "rectangle 20,40 $((w - 20)),$((h - 50))" \
        -fill "$6" -stroke none -draw "rectangle 21,41 $((w - 21)),60" \
        -fill white -font "$FONT" -pointsize 12 -draw "text 28,55 \"$4\"" \
        -fill '#e4e4e4' -draw "rectangle 21,61 44,$((h - 51))" \
        -font "$MONO" -pointsize 11 \
        -fill '#0000c0' -draw "text 52,80 'void'" -fill black -draw "text 88,80 'CMainFrame::OnCreate()'" \
        -fill '#008000' -draw "text 52,96 '// the editor keeps its colours'" \
        -fill black -draw "text 52,112 '{'" \
        -fill '#0000c0' -draw "text 66,128 'if'" -fill black -draw "text 86,128 '(!m_edit.Open(path))'" \
        -fill '#0000c0' -draw "text 80,144 'return'" -fill '#a00000' -draw "text 130,144 '-1;'" \
        -fill black -draw "text 66,160 'm_edit.SetLanguage(\"C\");'" \
        -fill black -draw "text 52,176 '}'" \
        -fill '#303030' -font "$FONT" -pointsize 14 -gravity south -draw "text 0,18 \"$5\"" \
        /tmp/exhibra-picture.png
    save_bmp /tmp/exhibra-picture.png "$1"
}

picture launch.bmp 360 260 'Lumivex Edit' 'A syntax-colouring editor for your programs' '#2f5f9f'
picture users_guide.bmp 360 260 "User's Guide" 'Click to read the guide on the web' '#3f7f3f'
picture class_reference.bmp 360 260 'Class Reference' 'Click to browse the classes on the web' '#7f3f7f'
picture sample_dialog.bmp 440 300 'Penbox' 'The editor as a control in a dialog' '#2f5f9f'
picture sample_sdi.bmp 440 300 'Horvane' 'The editor as the view of a document' '#2f5f9f'
picture sample_mdi.bmp 440 300 'Frandel' 'Several documents, each in an editor' '#2f5f9f'
picture sample_gutter.bmp 440 300 'Quaspel' 'Markers and line numbers in the gutter' '#2f5f9f'
picture sample_clyster.bmp 440 300 'Clyster' 'A larger program built around the editor' '#2f5f9f'

# Tree images, 16 pixels each on the window colour: 0/1 top-level nodes,
# 2/3 folders closed and open, 8/9 demos (4 to 7 unused).
"$IM" -size 160x16 xc:white -stroke none \
    -fill '#2f5f9f' -draw 'rectangle 2,2 13,13' -fill white -draw 'rectangle 4,4 11,5' \
    -fill '#4f8fdf' -draw 'rectangle 18,2 29,13' -fill white -draw 'rectangle 20,4 27,5' \
    -fill '#d8b040' -draw 'rectangle 33,5 46,13' -draw 'rectangle 33,3 39,5' \
    -fill '#f0d060' -draw 'rectangle 49,5 62,13' -fill '#d8b040' -draw 'polygon 49,13 52,8 63,8 62,13' \
    -fill '#f8f8f8' -stroke '#606060' -draw 'rectangle 131,1 140,14' -stroke none \
    -fill '#3060a0' -draw 'rectangle 133,4 138,4' -draw 'rectangle 133,7 138,7' -draw 'rectangle 133,10 137,10' \
    -fill '#dfe8ff' -stroke '#2f5f9f' -draw 'rectangle 147,1 156,14' -stroke none \
    -fill '#2f5f9f' -draw 'rectangle 149,4 154,4' -draw 'rectangle 149,7 154,7' -draw 'rectangle 149,10 153,10' \
    /tmp/exhibra-tree.png
"$IM" /tmp/exhibra-tree.png -type Palette -compress None BMP3:tree.bmp

# Tool-bar buttons, 16 by 15 on the button face: previous, next, order,
# web site, copy, paste, about.
"$IM" -size 112x15 xc:'#c0c0c0' -stroke none -fill '#1f4f8f' \
    -draw 'polygon 3,7 9,2 9,12' -draw 'rectangle 9,6 13,8' \
    -draw 'polygon 28,7 22,2 22,12' -draw 'rectangle 18,6 22,8' \
    -fill white -stroke black -draw 'rectangle 33,3 46,11' -draw 'polyline 33,3 39,8 46,3' -stroke none \
    -fill '#3f7fbf' -draw 'circle 55,7 55,1' -fill '#c0c0c0' -draw 'rectangle 50,6 60,7' -draw 'rectangle 54,2 55,12' \
    -fill white -stroke black -draw 'rectangle 66,1 73,9' -draw 'rectangle 70,5 77,13' -stroke none \
    -fill '#a07030' -draw 'rectangle 82,2 92,13' -fill white -stroke black -draw 'rectangle 86,5 94,13' -stroke none \
    -fill '#1f4f8f' -draw 'circle 103,7 103,1' -fill white -draw 'rectangle 102,6 104,11' -draw 'rectangle 102,3 104,4' \
    /tmp/exhibra-toolbar.png
"$IM" /tmp/exhibra-toolbar.png -type Palette -compress None BMP3:toolbar.bmp

# The program icon: a page with coloured lines.
"$IM" -size 32x32 xc:none -stroke '#303030' -fill white -draw 'rectangle 5,2 26,29' -stroke none \
    -fill '#0000c0' -draw 'rectangle 8,6 17,8' -fill '#008000' -draw 'rectangle 8,11 23,13' \
    -fill black -draw 'rectangle 11,16 21,18' -fill '#a00000' -draw 'rectangle 11,21 18,23' \
    /tmp/exhibra-icon.png
"$IM" /tmp/exhibra-icon.png \( -clone 0 -resize 16x16 \) exhibra.ico
rm -f /tmp/exhibra-picture.png /tmp/exhibra-tree.png /tmp/exhibra-toolbar.png /tmp/exhibra-icon.png
