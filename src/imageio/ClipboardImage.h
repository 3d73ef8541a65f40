#pragma once

#include <QImage>

// Puts the picture on the clipboard, its transparency kept: as an image and as PNG data, which
// image editors take with its alpha. An empty picture leaves the clipboard as it was.
void CopyImageToClipboard(const QImage& image);
