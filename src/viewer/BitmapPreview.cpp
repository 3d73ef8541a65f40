#include "viewer/PreviewController.h"

#include "imageio/BitmapAdaptor.h"
#include "imageio/BmpFile.h"
#include "kinds/BitmapInfo.h"
#include "platform/Memo.h"
#include "platform/PictureBox.h"

PreviewOutcome PreviewController::ShowBitmapPreview(const CIFFType& chunk) {
    // A file the reader rejects ends the preview here, leaving the picture as it was.
    QImage loaded = BmpFile::Load(chunk.Body());
    // From here the picture is replaced, so the old one goes before the new one is made.
    pane_.PreviewImage->Clear();
    TBitmap picture = FromQImage(loaded);
    // Fuchsia is the key colour of the game's bitmaps.
    picture.TransparentColor = clFuchsia;
    pane_.PreviewImage->Assign(picture);
    loadedBitmap_ = std::move(loaded);
    for (const std::string& line : BitmapInfoLines(picture.Width(), picture.Height())) {
        pane_.TypeDetail->Add(QString::fromStdString(line));
    }
    return PreviewOutcome::Shown;
}

QImage PreviewController::ShownBitmap() const {
    const TBitmap& picture = pane_.PreviewImage->Picture();
    if (state_.PreviewKind == PreviewKind::Bitmap && !loadedBitmap_.isNull() &&
        loadedBitmap_.width() == picture.Width() && loadedBitmap_.height() == picture.Height()) {
        return loadedBitmap_;
    }
    // A format without opacity keeps a composition by depth as the game's bitmaps are kept:
    // what nothing was drawn on in the key colour.
    if (const AlphaBitmap* withAlpha = pane_.PreviewImage->AlphaPicture()) {
        return ToQImage(withAlpha->Keyed(clFuchsia), false);
    }
    return ToQImage(picture, false);
}
