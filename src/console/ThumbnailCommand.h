#pragma once

#include <QString>

#include <ostream>
#include <string>

// `--thumbnail SIZE INPUT OUTPUT`: a PNG of at most SIZE x SIZE pixels of the first object's
// icon of INPUT (an IFF file, or the first IFF entry of an archive that has one), or when no
// object has one, of the first draw group or sprite that can be drawn. Small pictures are
// enlarged by whole steps, pixel for pixel. Returns 0, or 1 with one line on `errors` when
// there is nothing to draw or a file cannot be read or written.
int WriteThumbnail(int size, const std::string& input, const QString& output, std::ostream& errors);
