#include "viewer/MainForm.h"

#include "platform/ErrorDisplay.h"

#include <QFrame>
#include <QMenu>
#include <QToolButton>

void TIFFForm::CreateRecentMenu() {
    RecentButton = new QToolButton(Panel3);
    RecentButton->setObjectName(QStringLiteral("RecentButton"));
    // Between Open (16..90) and the picture controls that may follow from x 105 on.
    RecentButton->setGeometry(92, 8, 13, 25);
    RecentButton->setArrowType(Qt::DownArrow);
    RecentButton->setToolTip(QStringLiteral("Recent files"));
    RecentButton->setAccessibleName(QStringLiteral("Recent files"));
    // The command bar's tab order is Open, then the spin edits.
    RecentButton->setFocusPolicy(Qt::NoFocus);
    RecentMenu = new QMenu(RecentButton);
    // Dropped below the arrow, without the menu marker a tool button with a menu would draw.
    connect(RecentButton, &QToolButton::clicked, this, [this] {
        RecentMenu->popup(RecentButton->mapToGlobal(QPoint(0, RecentButton->height())));
    });
    // Built as it opens, so a file removed since shows as missing.
    connect(RecentMenu, &QMenu::aboutToShow, this, [this] {
        FillRecentMenu(*RecentMenu, Recent.Paths(), [this](const QString& path) {
            ErrorDisplay::RunHandler([this, &path] { OpenRecent(path); });
        });
    });
}
