#pragma once

#include "FormFixture.h"

#include "viewer/ArchiveModel.h"
#include "viewer/ArchivePanel.h"

#include "testkit/FarWriter.h"

#include <QTableView>

// The main window with an archive or a folder open in its archive panel.
class ArchivePanelFixture : public FormFixture {
protected:
    void OpenArchive(const testkit::FarWriter& archive) {
        archive.WriteTo(archivePath.Path());
        OpenPath(archivePath.Path());
    }
    // Chooses the entry shown at `row` of the panel, as a click on it does.
    void Choose(int row) { form->Archive->SelectViewRow(row); }
    // The text the panel shows in a row and column.
    [[nodiscard]] QString Cell(int row, int column) const {
        const QAbstractItemModel* model = form->Archive->Entries->model();
        return model->data(model->index(row, column), Qt::DisplayRole).toString();
    }
    [[nodiscard]] QStringList ShownNames() const {
        QStringList names;
        for (int row = 0; row < form->Archive->ShownCount(); ++row) {
            names << Cell(row, ArchiveModel::NameColumn);
        }
        return names;
    }
    // The name an open entry goes by: "<archive>/<entry>".
    [[nodiscard]] QString EntryPath(const std::string& entry) const {
        return QString::fromStdString(archivePath.Path()) + "/" + QString::fromStdString(entry);
    }
    [[nodiscard]] bool PanelShown() const { return form->Archive->isVisibleTo(form.get()); }

    testkit::TempFile archivePath{".far"};
};
