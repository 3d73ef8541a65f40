/*
 * Creates five views and controls as hidden children of two panels, then lays out the pane's
 * bottom row and the Hex box. CreatePaneViews has to run before the other two methods, which use
 * the language filter and the Hex box it creates.
 */
#include "viewer/MainForm.h"

#include "platform/HexView.h"
#include "platform/Memo.h"
#include "platform/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

void TIFFForm::CreatePaneViews() {
    FieldGrid = new TStringGrid(Panel4);
    FieldGrid->setObjectName(QStringLiteral("FieldGrid"));
    FieldGrid->SetColCount(3);
    FieldGrid->SetRowCount(2);
    FieldGrid->SetDefaultRowHeight(16);
    FieldGrid->setToolTip(QStringLiteral("Double-click a row that names a chunk to select it"));
    HexPreview = new THexView(Panel4);
    HexPreview->setObjectName(QStringLiteral("HexPreview"));
    LanguageFilter = new QComboBox(Panel4);
    LanguageFilter->setObjectName(QStringLiteral("LanguageFilter"));
    LanguageFilter->setToolTip(QStringLiteral("Show the strings of one language"));
    LanguageFilter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    EntryText = new TMemo(Panel4);
    EntryText->setObjectName(QStringLiteral("EntryText"));
    EntryText->setReadOnly(true);
    HexChoice = new QCheckBox(QStringLiteral("Hex"), Panel3);
    HexChoice->setObjectName(QStringLiteral("HexChoice"));
    HexChoice->setToolTip(QStringLiteral("Show the bytes of every chunk"));
    // A Qt child that was never hidden would appear together with its parent, so each one is
    // hidden explicitly until something asks for it.
    for (QWidget* view : std::initializer_list<QWidget*>{FieldGrid, HexPreview, EntryText,
                                                         LanguageFilter, HexChoice}) {
        view->hide();
    }
}

QHBoxLayout* TIFFForm::PaneBottomRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(SaveBmp, 1);
    row->addStretch();
    row->addWidget(LanguageFilter);
    return row;
}

void TIFFForm::PlaceHexChoice() {
    // In the command bar's free room after the export buttons, short of the sprite controls,
    // so no control of the pane moves or narrows when it shows.
    constexpr int SpriteControlsLeft = 504;
    // Needs the button's final geometry. right() is the button's last pixel: for 399 the box
    // starts at 399 + 1 + 4 = 404 and is 504 - 1 - 404 = 99 wide, so it ends at 502.
    const int left = ExportAllButton->geometry().right() + 1 + 4;
    HexChoice->setGeometry(left, 12, SpriteControlsLeft - 1 - left, 17);
}
