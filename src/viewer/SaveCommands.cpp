#include "viewer/MainForm.h"

#include "export/FileNames.h"
#include "imageio/AtomicFile.h"
#include "imageio/BmpFile.h"
#include "platform/ErrorDisplay.h"
#include "platform/PictureBox.h"
#include "viewer/PreviewController.h"

#include <QIODevice>

#include <algorithm>

namespace {

// A chunk's body is any kind of data; the name says only that it is raw bytes.
constexpr std::string_view DataExtension = ".bin";
constexpr std::string_view BitmapExtension = ".bmp";

// The image as a BMP file; the file is replaced only once it is complete.
void SaveBitmapFile(const QImage& image, const QString& fileName) {
    if (image.isNull()) {
        throw FileWriteError("The picture is empty; there is nothing to save");
    }
    const bool replaced = WriteFileAtomically(
        fileName, [&image](QIODevice& device) { return BmpFile::Write(image, device); });
    if (!replaced) {
        throw FileWriteError(CannotCreateFileText(fileName.toStdString()));
    }
}

// The name a save dialog suggests for the chunk; none without a chunk.
QString SuggestedName(const CIFFType* chunk, std::string_view extension) {
    return chunk == nullptr ? QString()
                            : QString::fromStdString(ChunkFileName(chunk->Label, chunk->Type,
                                                                   chunk->ResourceId, extension));
}

} // namespace

void TIFFForm::Button2Click() {
    const CIFFType* selected = Previews->SelectedChunk();
    if (selected == nullptr) {
        return;
    }
    const CIFFType chunk = *selected;
    SaveDlg.FileName = SuggestedName(&chunk, DataExtension);
    if (!RunSaveDialog()) {
        return;
    }
    const auto body = chunk.Body().first(
        std::min(chunk.Body().size(), static_cast<std::size_t>(std::max(chunk.DataSize, 0))));
    const bool written = WriteFileAtomically(SaveDlg.FileName, [&body](QIODevice& file) {
        const auto size = static_cast<qint64>(body.size());
        return size == 0 || file.write(reinterpret_cast<const char*>(body.data()), size) == size;
    });
    if (!written) {
        ErrorDisplay::Show(QStringLiteral("Error Deleting existing file!"));
    }
}

void TIFFForm::SaveBmpClick() {
    if (PreviewImage->Picture().Empty()) {
        ErrorDisplay::Show(QStringLiteral("There is no picture to save."));
        return;
    }
    SaveDlg.FileName = SuggestedName(Previews->SelectedChunk(), BitmapExtension);
    SaveDlg.Filter = QStringLiteral("Windows/OS2 Bitmap (*.bmp)|*.bmp");
    if (RunSaveDialog()) {
        // A failure ends the command here, so the dialog keeps the bitmap filter.
        SaveBitmapFile(Previews->ShownBitmap(), SaveDlg.FileName);
    }
    SaveDlg.Filter.clear();
}
