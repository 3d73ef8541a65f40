/*
 * Shows the findings of a check in a table and lets the user narrow, sort and open them.
 * ShowReport hands the report to CheckModel, which turns findings into cell texts, and CheckFilter
 * stands between that model and the table to order the rows and hide those that miss the chosen
 * severity or code. Row numbers from the table therefore count filtered, sorted rows and must be
 * mapped back through the filter before they index the report. Opening a row ends in the OnOpen
 * callback.
 */
#include "viewer/CheckWindow.h"

#include "check/FindingText.h"
#include "iff/Windows1252.h"
#include "platform/ErrorDisplay.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <string_view>

namespace {

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// The root gets a closing slash so that it matches whole folder names: "/data/house" becomes
// "/data/house/", which shortens "/data/house/a.iff" to "a.iff" but leaves "/data/house2/a.iff"
// whole. An empty root stays empty and shortens nothing.
void CheckModel::SetReport(CheckReport report, const QString& root) {
    // Report and root change together inside the reset, which makes the filter and the table drop
    // the indexes they hold into the old findings.
    beginResetModel();
    report_ = std::move(report);
    root_ = root.toStdString();
    if (!root_.empty() && root_.back() != '/') {
        root_ += '/';
    }
    endResetModel();
}

// The row is one of this model, not of the sorted table; at() throws for a row out of range. The
// reference lasts until the next SetReport.
const Finding& CheckModel::FindingAt(int row) const {
    return report_.Findings.at(static_cast<std::size_t>(row));
}

// A valid parent is a cell, and cells of a flat table have no children.
int CheckModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(report_.Findings.size());
}

int CheckModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString CheckModel::Text(const Finding& finding, int column) const {
    switch (column) {
    case SeverityColumn:
        return Utf8(SeverityName(finding.Level()));
    case CodeColumn:
        return Utf8(CodeName(finding.Code));
    case FileColumn: {
        std::string_view path = finding.Where.Path;
        if (path.starts_with(root_)) {
            path.remove_prefix(root_.size());
        }
        return Utf8(path);
    }
    case EntryColumn:
        // The entry name is stored as Windows-1252, unlike the path, which is taken as UTF-8. The
        // converted string lives until the return expression ends, long enough for Utf8 to copy
        // it.
        return Utf8(Windows1252ToUtf8(finding.Where.Entry));
    case ChunkColumn:
        return Utf8(FindingChunkText(finding));
    default:
        return Utf8(finding.Message);
    }
}

QVariant CheckModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Finding& finding = FindingAt(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        return Text(finding, index.column());
    }
    if (role != SortRole) {
        return {};
    }
    // Sorts by the severity's number, since its names would sort alphabetically.
    if (index.column() == SeverityColumn) {
        return static_cast<int>(finding.Level());
    }
    // The ID is padded with zeros to 11 characters so that text order follows number order within
    // a type: 7 and 128 become 00000000007 and 00000000128, where plain "128" would come before
    // "7". Findings without a chunk fall through to their shown text.
    if (index.column() == ChunkColumn && finding.Chunk) {
        return Utf8(Windows1252ToUtf8(finding.Chunk->Type)) +
               QString::number(finding.Chunk->Id).rightJustified(11, QLatin1Char('0'));
    }
    return Text(finding, index.column());
}

QVariant CheckModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // The titles must stand in the order of the Column enum, because the section number indexes
    // them.
    static const std::array<QString, ColumnCount> Titles = {
        QStringLiteral("Severity"), QStringLiteral("Code"),  QStringLiteral("File"),
        QStringLiteral("Entry"),    QStringLiteral("Chunk"), QStringLiteral("Finding")};
    return Titles.at(static_cast<std::size_t>(section));
}

CheckFilter::CheckFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(CheckModel::SortRole);
}

void CheckFilter::SetSeverity(std::optional<Severity> severity) {
    severity_ = severity;
    invalidateFilter();
}

void CheckFilter::SetCode(std::optional<CheckCode> code) {
    code_ = code;
    invalidateFilter();
}

// An unset choice lets every row pass, and a row must meet both. The cast is unchecked, so the
// source model has to be a CheckModel.
bool CheckFilter::filterAcceptsRow(int sourceRow, const QModelIndex& /*parent*/) const {
    const Finding& finding = static_cast<const CheckModel*>(sourceModel())->FindingAt(sourceRow);
    return (!severity_ || finding.Level() == *severity_) && (!code_ || finding.Code == *code_);
}

CheckWindow::CheckWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("CheckWindow"));
    resize(900, 420);
    Summary = new QLabel(this);
    SeverityChoice = new QComboBox(this);
    // This item carries no data, which is how ChoiceChanged tells it from a real severity; "All
    // codes" works the same way.
    SeverityChoice->addItem(QStringLiteral("All severities"));
    for (const Severity severity : {Severity::Error, Severity::Warning, Severity::Note}) {
        SeverityChoice->addItem(Utf8(SeverityName(severity)), static_cast<int>(severity));
    }
    CodeChoice = new QComboBox(this);
    CodeChoice->addItem(QStringLiteral("All codes"));
    for (const CheckCode code : AllCheckCodes()) {
        CodeChoice->addItem(Utf8(CodeName(code)), static_cast<int>(code));
    }
    model_ = new CheckModel(this);
    filter_ = new CheckFilter(this);
    filter_->setSourceModel(model_);
    Findings = new QTableView(this);
    Findings->setModel(filter_);
    Findings->setSortingEnabled(true);
    // Enabling sorting sorts by the header's current column at once; column -1 returns the rows to
    // the order of the report.
    Findings->sortByColumn(-1, Qt::AscendingOrder);
    Findings->setSelectionBehavior(QAbstractItemView::SelectRows);
    Findings->setSelectionMode(QAbstractItemView::SingleSelection);
    Findings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Findings->verticalHeader()->hide();
    Findings->horizontalHeader()->setStretchLastSection(true);

    auto* choices = new QHBoxLayout;
    choices->addWidget(Summary, 1);
    choices->addWidget(SeverityChoice);
    choices->addWidget(CodeChoice);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(Findings, 1);

    // Connected only after the boxes are filled, since adding the first item already changes the
    // current index, and ChoiceChanged needs filter_ to exist.
    for (QComboBox* choice : {SeverityChoice, CodeChoice}) {
        connect(choice, &QComboBox::currentIndexChanged, this, [this] { ChoiceChanged(); });
    }
    const auto open = [this](const QModelIndex& index) {
        ErrorDisplay::RunHandler([this, index] { OpenViewRow(index.row()); });
    };
    connect(Findings, &QTableView::doubleClicked, this, open);
    connect(Findings, &QTableView::activated, this, open);
}

void CheckWindow::ShowReport(CheckReport report, const QString& path) {
    setWindowTitle(QStringLiteral("Check - ") + path);
    // The summary is taken first because the next statement moves the report away.
    Summary->setText(Utf8(CheckSummary(report)));
    model_->SetReport(std::move(report), path);
    Findings->resizeColumnsToContents();
}

void CheckWindow::OpenViewRow(int viewRow) {
    // A view row out of range gives an invalid index, which maps to an invalid one, so nothing
    // opens.
    const QModelIndex index = filter_->mapToSource(filter_->index(viewRow, 0));
    if (index.isValid() && OnOpen) {
        OnOpen(model_->FindingAt(index.row()));
    }
}

void CheckWindow::ChoiceChanged() {
    const QVariant severity = SeverityChoice->currentData();
    const QVariant code = CodeChoice->currentData();
    filter_->SetSeverity(severity.isValid() ? std::optional(static_cast<Severity>(severity.toInt()))
                                            : std::nullopt);
    filter_->SetCode(code.isValid() ? std::optional(static_cast<CheckCode>(code.toInt()))
                                    : std::nullopt);
}
