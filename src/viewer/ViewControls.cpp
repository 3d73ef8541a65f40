#include "viewer/MainForm.h"

#include "platform/ErrorDisplay.h"
#include "platform/PictureBox.h"
#include "platform/ZoomBar.h"

#include <QCheckBox>
#include <QFrame>

#include <algorithm>

void TIFFForm::CreateViewControls() {
    // Between the recent files beside Open (ending at 104) and the middle of the bar.
    ZoomBar = new TZoomBar(*PreviewImage, Panel3);
    ZoomBar->setGeometry(106, 10, 192, 22);
    // Where the channel buttons would stand; they are hidden while a draw group shows.
    Depth = new QCheckBox(QStringLiteral("Depth"), Panel3);
    Depth->setGeometry(624, 16, 60, 17);
    Depth->resize(std::max(Depth->width(), Depth->sizeHint().width()), Depth->height());
    Depth->setToolTip(QStringLiteral("Compose the group by depth, as the game draws it"));
    Depth->hide();
    connect(Depth, &QCheckBox::clicked, this,
            [this] { ErrorDisplay::RunHandler([this] { DGRPNoChange(); }); });
}
