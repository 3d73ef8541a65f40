#include "imageio/AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

[[noreturn]] void Fail(const QString& text) {
    throw FileWriteError(text.toStdString());
}

} // namespace

bool WriteFileAtomically(const QString& fileName, const std::function<bool(QIODevice&)>& write) {
    const bool existed = QFileInfo::exists(fileName);
    QSaveFile file(fileName);
    // The new file is written under a temporary name; only a complete one replaces the old.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (existed) {
            return false;
        }
        Fail(QString::fromStdString(CannotCreateFileText(fileName.toStdString())));
    }
    // A small file may still sit in the device's buffer; its failure must come out here,
    // before the commit, which would move whatever reached the disk over the old file.
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        Fail(QStringLiteral("Stream write error"));
    }
    if (!file.commit()) {
        if (file.error() != QFileDevice::RenameError) {
            Fail(QStringLiteral("Stream write error"));
        }
        if (existed) {
            return false;
        }
        Fail(QString::fromStdString(CannotCreateFileText(fileName.toStdString())));
    }
    return true;
}
