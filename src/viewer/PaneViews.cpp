#include "viewer/MainForm.h"

#include "platform/HexView.h"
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
    HexChoice = new QCheckBox(QStringLiteral("Hex"), Panel4);
    HexChoice->setObjectName(QStringLiteral("HexChoice"));
    HexChoice->setToolTip(QStringLiteral("Show the bytes of every chunk"));
    for (QWidget* view :
         std::initializer_list<QWidget*>{FieldGrid, HexPreview, LanguageFilter, HexChoice}) {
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
    row->addWidget(HexChoice);
    return row;
}
