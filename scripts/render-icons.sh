#!/usr/bin/env bash
# Renders the application icon's SVG source into every PNG the interface and the desktop use.
# Run after editing packaging/linux/icons/com.zentrel.app.svg (needs rsvg-convert from librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
svg=packaging/linux/icons/com.zentrel.app.svg
render() { rsvg-convert -w "$1" -h "$1" "$svg" -o "$2"; }

render 16 interface/public/favicon-16.png
render 32 interface/public/favicon-32.png
render 180 interface/public/apple-touch-icon.png
render 192 interface/public/icon-192.png
render 512 interface/public/icon-512.png
for size in 16 32 48 64 128 256 512; do
  mkdir -p "packaging/linux/icons/hicolor/${size}x${size}/apps"
  render "$size" "packaging/linux/icons/hicolor/${size}x${size}/apps/com.zentrel.app.png"
done
