#pragma once

#include "archive/ArchiveListing.h"

#include <QWidget>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ArchiveModel;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class QTableView;
class QTemporaryDir;

// Beside the resource list while an archive or a game folder is open: what it is, a filter
// box, its files (name, size, the archive each came from, what keeps one from being read) and
// the commands on them. A click on a column's header sorts by it; Return or Down in the filter
// goes into the list; entries dragged out of the list are dropped as files.
class ArchivePanel final : public QWidget {
    Q_OBJECT
public:
    explicit ArchivePanel(QWidget* parent = nullptr);
    ~ArchivePanel() override;

    // Lists the files, or nothing when null; the filter is cleared and nothing is selected.
    void Show(std::shared_ptr<const ArchiveListing> listing);
    [[nodiscard]] const ArchiveListing* Listing() const;

    // The listing's row of the current entry, if there is one.
    [[nodiscard]] std::optional<std::size_t> CurrentRow() const;
    // The listing's rows of the selected entries, in the order listed.
    [[nodiscard]] std::vector<std::size_t> SelectedRows() const;
    // Makes the entry shown at `viewRow` the current and only selected one, as a click does.
    void SelectViewRow(int viewRow);
    // How many entries the filter lets through.
    [[nodiscard]] int ShownCount() const;

    // What a drag of these listing rows carries: the files themselves for loose files, for
    // archive entries copies in a folder of the panel's own that lasts until the next drag.
    // Damaged entries are left out, as is an entry that cannot be read (the error is shown).
    [[nodiscard]] QMimeData* CreateDragData(const std::vector<std::size_t>& rows);

    // The name a row is saved or dropped under: the one it would be extracted under, without
    // its folders; a loose file's own.
    [[nodiscard]] static QString EntryFileName(const ArchiveListing& listing, std::size_t row);

    // Runs when the current entry changes by mouse or keyboard.
    std::function<void(std::size_t row)> OnEntryChosen;

    QLabel* Title = nullptr;
    QLineEdit* Filter = nullptr;
    QTableView* Entries = nullptr;
    QPushButton* OpenFolderButton = nullptr;
    QPushButton* SaveEntryButton = nullptr;
    QPushButton* ExtractButton = nullptr;
    QPushButton* ExtractAllButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CurrentChanged();
    // "<path>: 44 entries", or "<path>: 11 of 44 entries" while a filter leaves out some.
    void ShowTitle();
    // Into the list from the filter, onto its first entry when none is current.
    void EnterList();

    ArchiveModel* model_ = nullptr;
    std::shared_ptr<const ArchiveListing> listing_;
    std::unique_ptr<QTemporaryDir> dragFolder_;
};
