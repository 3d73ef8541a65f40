/*
 * Puts the files of an export on disk below the chosen folder. PathOf checks the names before
 * OutputFolder is asked to do anything, and PNG files and plain bytes both go through WriteWhole,
 * whose callback fills a FileSink. For a PNG, PictureImage supplies the image and SinkDevice lets
 * Qt's writer feed the sink. File and bitmap errors from the lower layers are thrown again as the
 * export's own types, with their text kept.
 */
#include "imageio/ExportFolder.h"

#include "export/ExportNames.h"
#include "iff/OutputFolder.h"
#include "imageio/BitmapAdaptor.h"
#include "imageio/BmpFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace {

// Qt's PNG writer takes a compression of 0 to 100 and hands zlib a level of 0 to 9 for it;
// 11 is level 1, the fastest that compresses. (Its filters, chosen row by row, stay.)
constexpr int FastPngCompression = 11;

[[noreturn]] void Fail(const QString& text) {
    throw ExportWriteError(text.toStdString());
}

// Hands what Qt's writers write to a file's sink.
class SinkDevice final : public QIODevice {
public:
    // Opened here because QIODevice refuses writes until it is open. The sink is borrowed and must
    // outlive the device.
    explicit SinkDevice(FileSink& sink) : sink_(sink) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char* /*data*/, qint64 /*maxSize*/) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(data),
                              static_cast<std::size_t>(size));
        // A sink that fails is reported as -1, QIODevice's sign of an error, and not as a short
        // count.
        return sink_.Write(bytes) ? size : -1;
    }

private:
    FileSink& sink_;
};

} // namespace

ExportFolder::ExportFolder(QString chosenFolder, PngEncoding encoding)
    : chosen_(std::move(chosenFolder)), encoding_(encoding) {}

// An empty file name asks for the folder alone. With "/out" chosen, folder "a/b" and file "c.png"
// give "/out/a/b/c.png".
QString ExportFolder::PathOf(const std::string& folder, const std::string& file) const {
    if (!IsSafeFolderPath(folder) || (!file.empty() && !IsSafeFileName(file))) {
        Fail(QStringLiteral("Not a plain file name: ") +
             QString::fromStdString(file.empty() ? folder : folder + "/" + file));
    }
    const QString path = chosen_ + QLatin1Char('/') + QString::fromStdString(folder);
    return file.empty() ? path : path + QLatin1Char('/') + QString::fromStdString(file);
}

void ExportFolder::MakeFolder(const std::string& folder) {
    // Called for its check alone: a bad name throws before any folder is made.
    static_cast<void>(PathOf(folder));
    try {
        static_cast<void>(OutputFolder(chosen_.toStdString()).MakeFolder(folder));
    } catch (const FileWriteError& error) {
        throw ExportWriteError(error.what());
    }
}

void ExportFolder::WriteWhole(const std::string& folder, const std::string& file,
                              const FileContents& contents) const {
    static_cast<void>(PathOf(folder, file));
    try {
        OutputFolder(chosen_.toStdString()).Folder(folder).WriteFile(file, contents);
    } catch (const FileWriteError& error) {
        throw ExportWriteError(error.what());
    }
}

void ExportFolder::WritePng(const std::string& folder, const std::string& file,
                            const ExportPicture& picture) {
    const QImage image = PictureImage(picture);
    // The image is captured by reference and may itself borrow the picture's pixels, so both must
    // live until the callback has run.
    WriteWhole(folder, file, [this, &image](FileSink& sink) {
        SinkDevice device(sink);
        QImageWriter writer(&device, QByteArrayLiteral("png"));
        if (encoding_ == PngEncoding::Fast) {
            writer.setCompression(FastPngCompression);
        }
        return writer.write(image);
    });
}

void ExportFolder::WriteBytes(const std::string& folder, const std::string& file,
                              std::span<const std::uint8_t> bytes) {
    WriteWhole(folder, file, [bytes](FileSink& sink) { return sink.Write(bytes); });
}

TBitmap ExportFolder::ReadBitmapFile(std::span<const std::uint8_t> file, PixelBudget& budget) {
    try {
        return BmpFile::Picture(file, budget);
    } catch (const BitmapReadError& error) {
        // Only the bitmap error is translated; running out of the pixel budget passes through as
        // it is.
        throw PictureReadError(error.what());
    }
}

QImage PictureImage(const ExportPicture& picture) {
    const int width = picture.Width;
    const int height = picture.Height;
    // Grey with alpha takes this way too, since 8-bit grey has no room for opacity. Pixels must
    // hold width times height values without gaps between rows.
    if (picture.Kind != ExportPicture::Channels::Grey) {
        // Our pixels are Qt's 0xAARRGGBB already; the image reads them where they are.
        return {reinterpret_cast<const uchar*>(picture.Pixels.data()), width, height,
                static_cast<qsizetype>(width) * 4, QImage::Format_ARGB32};
    }
    // Qt pads each row to a multiple of 4 bytes, so a width of 5 takes 8 bytes; rows are therefore
    // found through scanLine.
    QImage grey(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar* row = grey.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // Red alone gives the grey level. In a picture 3 wide, x 1 in row 2 is element 2 * 3 +
            // 1 = 7.
            row[x] = static_cast<uchar>(
                qRed(picture.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)]));
        }
    }
    return grey;
}
