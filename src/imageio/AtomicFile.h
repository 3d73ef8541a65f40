#pragma once

#include "iff/OutputFolder.h"

#include <QString>

#include <functional>

class QIODevice;

// Writes a whole file beside its final name and moves it into place only once every byte is
// out of the device's buffer, so a failure leaves an earlier file of that name byte for byte
// as it was and no partial file behind. A replaced file keeps its permissions.
// `write` fills the device and says whether every byte went out.
// Returns false, having written nothing, when a file of that name exists and cannot be
// replaced (read-only, a folder of that name, a folder that does not let it go). Throws
// FileWriteError with "Cannot create file <name>" when a new file cannot be made there, and
// with "Stream write error" when writing fails.
bool WriteFileAtomically(const QString& fileName, const std::function<bool(QIODevice&)>& write);
