#pragma once

#include "check/FolderCheck.h"

#include <QSortFilterProxyModel>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QTableView;
class CheckModel;

// The findings of a check as rows, kept in the order the check gave them until sorted.
class CheckModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        SeverityColumn,
        CodeColumn,
        FileColumn,
        EntryColumn,
        ChunkColumn,
        MessageColumn,
        ColumnCount
    };
    // The role the proxy sorts by: the severity's rank, a chunk's type and ID, else the text.
    static constexpr int SortRole = Qt::UserRole;

    explicit CheckModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows the report's findings, files named below `root` where they lie in it.
    void SetReport(CheckReport report, const QString& root);
    [[nodiscard]] const CheckReport& Report() const { return report_; }
    [[nodiscard]] const Finding& FindingAt(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

private:
    [[nodiscard]] QString Text(const Finding& finding, int column) const;

    CheckReport report_;
    std::string root_;
};

// The rows of one severity and one code, or of any.
class CheckFilter final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CheckFilter(QObject* parent = nullptr);

    void SetSeverity(std::optional<Severity> severity);
    void SetCode(std::optional<CheckCode> code);

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex& parent) const override;

private:
    std::optional<Severity> severity_;
    std::optional<CheckCode> code_;
};

// A window of its own beside the main window: what was checked and how much was found, the
// choice of a severity and a code to show, and the findings in a table sorted by a click on a
// column's header. A double-click on a row (or Enter) asks to open its file at its chunk.
class CheckWindow final : public QWidget {
    Q_OBJECT
public:
    explicit CheckWindow(QWidget* parent);

    // Shows the findings of the check of `path`.
    void ShowReport(CheckReport report, const QString& path);

    // Runs with the finding of a row the user opens.
    std::function<void(const Finding&)> OnOpen;

    QLabel* Summary = nullptr;
    QComboBox* SeverityChoice = nullptr;
    QComboBox* CodeChoice = nullptr;
    QTableView* Findings = nullptr;

    [[nodiscard]] const CheckModel& Model() const { return *model_; }
    [[nodiscard]] const CheckFilter& Filter() const { return *filter_; }
    // Opens the finding shown at `viewRow`, as a double-click does.
    void OpenViewRow(int viewRow);

private:
    void ChoiceChanged();

    CheckModel* model_ = nullptr;
    CheckFilter* filter_ = nullptr;
};
