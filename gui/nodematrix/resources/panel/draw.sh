#!/usr/bin/env bash
# Draws the pictures of the editor's control-panel buttons (ImageMagick). Run from this folder;
# the PNGs are kept in the tree, so the build needs no ImageMagick.
set -euo pipefail
node='#c8c832'; edge='#1e1e1e'; wire='#dcdcfa'; red='#e04030'; green='#50c050'

pic() { # name width height draw...
    local name=$1 w=$2 h=$3
    shift 3
    convert -size "${w}x${h}" xc:none -strokewidth 1 "$@" -define png:exclude-chunks=date,time \
        +set date:create +set date:modify "PNG32:${name}.png"
}

pic Node_Copy_Panel 20 20 -fill "$node" -stroke "$edge" \
    -draw 'rectangle 1,1 12,12' -draw 'rectangle 7,7 18,18'
pic Node_Remove_Panel 20 20 -fill "$node" -stroke "$edge" -draw 'rectangle 2,2 17,17' \
    -stroke "$red" -strokewidth 2 -draw 'line 5,5 14,14' -draw 'line 14,5 5,14'
pic Wire_Add_Panel 20 20 -stroke "$wire" -fill "$wire" -draw 'line 1,13 18,13' \
    -draw 'circle 2,13 3,13' -draw 'circle 17,13 18,13' \
    -stroke "$green" -strokewidth 2 -draw 'line 10,2 10,9' -draw 'line 6,5 14,5'
pic Wire_Remove_Panel 20 20 -stroke "$wire" -fill "$wire" -draw 'line 1,13 18,13' \
    -draw 'circle 2,13 3,13' -draw 'circle 17,13 18,13' \
    -stroke "$red" -strokewidth 2 -draw 'line 6,3 14,11' -draw 'line 14,3 6,11'
pic Node_Rename_Panel 20 20 -fill "$node" -stroke "$edge" -draw 'rectangle 1,4 18,15' \
    -stroke "$edge" -draw 'line 4,8 11,8' -draw 'line 4,11 9,11' \
    -draw 'line 14,6 14,13' -draw 'line 13,6 15,6' -draw 'line 13,13 15,13'
pic Node_SyncStates_Panel 20 20 -fill "$node" -stroke "$edge" \
    -draw 'rectangle 0,2 5,7' -draw 'rectangle 14,12 19,17' \
    -stroke "$wire" -fill "$wire" -draw 'line 7,5 15,5' -draw 'polygon 16,5 13,3 13,7' \
    -draw 'line 4,14 12,14' -draw 'polygon 3,14 6,12 6,16'
pic Node_Switch_Panel 20 20 -fill "$node" -stroke "$edge" -draw 'rectangle 1,1 8,8' \
    -fill none -stroke "$wire" -draw 'rectangle 11,11 18,18' \
    -stroke "$wire" -fill "$wire" -draw 'line 10,4 16,4' -draw 'polygon 17,4 14,2 14,6' \
    -draw 'line 9,15 3,15' -draw 'polygon 2,15 5,13 5,17'
pic CopyGraphInfo 9 11 -stroke "$wire" -fill "$wire" -draw 'line 4,0 4,5' -draw 'polygon 1,4 7,4 4,7' \
    -stroke "$node" -draw 'line 0,9 8,9' -draw 'line 0,8 0,9' -draw 'line 8,8 8,9'
pic CreateFromGraphInfo 9 11 -stroke "$wire" -fill "$wire" -draw 'line 4,3 4,8' -draw 'polygon 1,4 7,4 4,1' \
    -stroke "$node" -draw 'line 0,10 8,10' -draw 'line 0,9 0,10' -draw 'line 8,9 8,10'
