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
class QPushButton;
class QTableView;

// Beside the resource list while an archive or a game folder is open: what it is, a filter
// box, its files (name, size, the archive each came from, what keeps one from being read) and
// the commands on them.
class ArchivePanel final : public QWidget {
    Q_OBJECT
public:
    explicit ArchivePanel(QWidget* parent = nullptr);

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

    // Runs when the current entry changes by mouse or keyboard.
    std::function<void(std::size_t row)> OnEntryChosen;

    QLabel* Title = nullptr;
    QLineEdit* Filter = nullptr;
    QTableView* Entries = nullptr;
    QPushButton* OpenFolderButton = nullptr;
    QPushButton* SaveEntryButton = nullptr;
    QPushButton* ExtractButton = nullptr;
    QPushButton* ExtractAllButton = nullptr;

private:
    void CurrentChanged();

    ArchiveModel* model_ = nullptr;
    std::shared_ptr<const ArchiveListing> listing_;
};
