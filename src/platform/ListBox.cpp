#include "platform/ListBox.h"

#include "platform/ErrorDisplay.h"

#include <QMouseEvent>

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_) {
            Run();
        }
    });
    connect(this, &QListWidget::clicked, this, [this] {
        if (!pressChangedSelection_) {
            Run();
        }
        pressChangedSelection_ = false;
    });
}

void TListBox::SetItems(const QStringList& items) {
    filling_ = true;
    clear();
    addItems(items);
    setCurrentRow(-1);
    filling_ = false;
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    const int before = currentRow();
    QListWidget::mousePressEvent(event);
    pressChangedSelection_ = currentRow() != before;
}

void TListBox::Run() {
    if (OnClick) {
        ErrorDisplay::RunHandler(OnClick);
    }
}
