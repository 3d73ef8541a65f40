#pragma once

#include "export/ExportWriter.h"
#include "iff/OutputFolder.h"

#include <QImage>
#include <QString>

// How PNG files are written: as small as Qt's writer makes them by default, or with zlib's
// fastest level (larger files, several times less time spent compressing).
enum class PngEncoding { Small, Fast };

// The files of an export on disk, inside the folder the user chose: PNG files through Qt's
// image writer, every file written through an OutputFolder, so no symbolic link inside the
// chosen folder, in place of a folder or of a file, is ever followed.
class ExportFolder final : public ExportWriter {
public:
    explicit ExportFolder(QString chosenFolder, PngEncoding encoding = PngEncoding::Small);

    // Each folder of the path that exists is kept; a symbolic link or a file in its place is
    // refused.
    void MakeFolder(const std::string& folder) override;
    void WritePng(const std::string& folder, const std::string& file,
                  const ExportPicture& picture) override;
    void WriteBytes(const std::string& folder, const std::string& file,
                    std::span<const std::uint8_t> bytes) override;
    TBitmap ReadBitmapFile(std::span<const std::uint8_t> file, PixelBudget& budget) override;

    // Where a file of the export lands; ExportWriteError unless the folder is plain names
    // joined by '/' and the file one plain name.
    [[nodiscard]] QString PathOf(const std::string& folder, const std::string& file = {}) const;

private:
    void WriteWhole(const std::string& folder, const std::string& file,
                    const FileContents& contents) const;

    QString chosen_;
    PngEncoding encoding_;
};

// The picture as Qt's image: 32-bit ARGB (not premultiplied) for colour and for grey with
// alpha, which Qt's PNG writer stores as RGBA, and 8-bit grey for grey. A colour image reads
// the picture's own pixels, so the picture must outlive it.
QImage PictureImage(const ExportPicture& picture);
