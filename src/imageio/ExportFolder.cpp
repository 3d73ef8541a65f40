#include "imageio/ExportFolder.h"

#include "export/ExportNames.h"
#include "imageio/AtomicFile.h"
#include "imageio/BitmapAdaptor.h"
#include "imageio/BmpFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace {

[[noreturn]] void Fail(const QString& text) {
    throw ExportWriteError(text.toStdString());
}

void WriteWhole(const QString& path, const std::function<bool(QIODevice&)>& write) {
    try {
        if (!WriteFileAtomically(path, write)) {
            Fail(CannotCreateFileText(path));
        }
    } catch (const FileWriteError& error) {
        throw ExportWriteError(error.what());
    }
}

} // namespace

ExportFolder::ExportFolder(QString chosenFolder) : chosen_(std::move(chosenFolder)) {}

QString ExportFolder::PathOf(const std::string& folder, const std::string& file) const {
    if (!IsSafeFolderPath(folder) || (!file.empty() && !IsSafeFileName(file))) {
        Fail(QStringLiteral("Not a plain file name: ") +
             QString::fromStdString(file.empty() ? folder : folder + "/" + file));
    }
    const QString path = chosen_ + QLatin1Char('/') + QString::fromStdString(folder);
    return file.empty() ? path : path + QLatin1Char('/') + QString::fromStdString(file);
}

void ExportFolder::MakeFolder(const std::string& folder) {
    QString path = PathOf(folder);
    path.truncate(chosen_.size());
    for (const QString& part : QString::fromStdString(folder).split(QLatin1Char('/'))) {
        path += QLatin1Char('/') + part;
        const QFileInfo info(path);
        if (info.isSymLink()) {
            Fail(path + QStringLiteral(" is a symbolic link; the export does not follow it"));
        }
        if (info.exists() && !info.isDir()) {
            Fail(path + QStringLiteral(" is not a folder"));
        }
        if (!info.exists() && !QDir().mkdir(path)) {
            Fail(QStringLiteral("Cannot create folder ") + path);
        }
    }
}

void ExportFolder::WritePng(const std::string& folder, const std::string& file,
                            const ExportPicture& picture) {
    const QImage image = PictureImage(picture);
    WriteWhole(PathOf(folder, file), [&image](QIODevice& device) {
        QImageWriter writer(&device, QByteArrayLiteral("png"));
        return writer.write(image);
    });
}

void ExportFolder::WriteBytes(const std::string& folder, const std::string& file,
                              std::span<const std::uint8_t> bytes) {
    WriteWhole(PathOf(folder, file), [bytes](QIODevice& device) {
        const auto size = static_cast<qint64>(bytes.size());
        return size == 0 || device.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
    });
}

TBitmap ExportFolder::ReadBitmapFile(std::span<const std::uint8_t> file, PixelBudget& budget) {
    try {
        return BmpFile::Picture(file, budget);
    } catch (const BitmapReadError& error) {
        throw PictureReadError(error.what());
    }
}

QImage PictureImage(const ExportPicture& picture) {
    const int width = picture.Width;
    const int height = picture.Height;
    if (picture.Kind != ExportPicture::Channels::Grey) {
        // Our pixels are Qt's 0xAARRGGBB already; the image reads them where they are.
        return {reinterpret_cast<const uchar*>(picture.Pixels.data()), width, height,
                static_cast<qsizetype>(width) * 4, QImage::Format_ARGB32};
    }
    QImage grey(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar* row = grey.scanLine(y);
        for (int x = 0; x < width; ++x) {
            row[x] = static_cast<uchar>(
                qRed(picture.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)]));
        }
    }
    return grey;
}
