#include "viewer/MainForm.h"

#include "imageio/BitmapAdaptor.h"
#include "imageio/BmpFile.h"
#include "kinds/BitmapInfo.h"
#include "platform/Memo.h"
#include "platform/PictureBox.h"

void TIFFForm::ShowBitmapPreview(const CIFFType& chunk) {
    // A file the reader rejects ends the preview here, leaving the picture as it was.
    QImage loaded = BmpFile::Load(chunk.Body());
    // From here the picture is replaced, so the old one goes before the new one is made.
    PreviewImage->Clear();
    TBitmap picture = FromQImage(loaded);
    // Fuchsia is the key colour of the game's bitmaps.
    picture.TransparentColor = clFuchsia;
    PreviewImage->Assign(picture);
    LoadedBitmap = std::move(loaded);
    for (const std::string& line : BitmapInfoLines(picture.Width(), picture.Height())) {
        TypeDetail->Add(QString::fromStdString(line));
    }
}

QImage TIFFForm::ShownBitmap() const {
    const TBitmap& picture = PreviewImage->Picture();
    if (State.PreviewKind == PreviewKind::Bitmap && !LoadedBitmap.isNull() &&
        LoadedBitmap.width() == picture.Width() && LoadedBitmap.height() == picture.Height()) {
        return LoadedBitmap;
    }
    // A format without opacity keeps a composition by depth as the game's bitmaps are kept:
    // what nothing was drawn on in the key colour.
    if (const AlphaBitmap* withAlpha = PreviewImage->AlphaPicture()) {
        return ToQImage(withAlpha->Keyed(clFuchsia), false);
    }
    return ToQImage(picture, false);
}
