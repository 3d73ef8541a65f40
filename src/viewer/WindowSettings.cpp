#include "viewer/WindowSettings.h"

#include "platform/PictureBox.h"
#include "viewer/ArchiveController.h"
#include "viewer/ArchivePanel.h"
#include "viewer/MainForm.h"
#include "viewer/OpenFile.h"
#include "viewer/PreviewController.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>

#include <algorithm>
#include <array>
#include <optional>

namespace {

const QString PositionKey = QStringLiteral("window/position");
const QString SizeKey = QStringLiteral("window/size");
const QString MaximizedKey = QStringLiteral("window/maximized");
const QString ColumnsKey = QStringLiteral("window/columns");
const QString OpenFolderKey = QStringLiteral("dialogs/openFolder");
const QString SaveFolderKey = QStringLiteral("dialogs/saveFolder");
const QString SaveFolderForKey = QStringLiteral("dialogs/saveFolderFor");
const QString ZoomKey = QStringLiteral("view/zoom");
const QString FitKey = QStringLiteral("view/fit");
const QString BackdropKey = QStringLiteral("view/backdrop");
const QString GridKey = QStringLiteral("view/grid");

// The backdrops by the names the file keeps them under, in the order of the enum.
const std::array<QLatin1String, 4> BackdropNames = {QLatin1String("pane"),
                                                    QLatin1String("checkerboard"),
                                                    QLatin1String("black"), QLatin1String("white")};

// The value when it is of the kind expected, else nothing: a damaged file may hold anything.
// (Values are kept as plain points, sizes and numbers rather than Qt's saved window states, whose
// readers take a cut-off state as a window of no size.)
template <typename Value>
std::optional<Value> ValueAt(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    if (value.typeId() != QMetaType::fromType<Value>().id()) {
        return std::nullopt;
    }
    return value.value<Value>();
}

// A size the window can take: the window's own minimum still applies.
bool Plausible(QSize size) {
    constexpr int Largest = 1 << 15;
    return size.width() > 0 && size.height() > 0 && size.width() <= Largest &&
           size.height() <= Largest;
}

// One width per column, each a number of pixels (written as a list of numbers, read back as
// a list of texts).
QList<int> Columns(const QVariantList& saved, qsizetype count) {
    QList<int> columns;
    for (const QVariant& width : saved) {
        bool number = false;
        const int pixels = width.toInt(&number);
        if (!number || pixels <= 0 || pixels > (1 << 15)) {
            return {};
        }
        columns << pixels;
    }
    return columns.size() == count ? columns : QList<int>();
}

// A file's values are text until read as something else: only "true" is a yes.
bool IsYes(const QSettings& settings, const QString& key) {
    return settings.value(key).toString() == QLatin1String("true");
}

// The picture pane's view as kept; what is missing or unusable stays as `view` has it.
PictureView ReadView(const QSettings& settings, PictureView view) {
    bool number = false;
    const int zoom = settings.value(ZoomKey).toString().toInt(&number);
    if (number && std::find(ZoomFactors.begin(), ZoomFactors.end(), zoom) != ZoomFactors.end()) {
        view.Zoom = zoom;
    }
    view.Fit = IsYes(settings, FitKey);
    view.Grid = IsYes(settings, GridKey);
    const QString backdrop = settings.value(BackdropKey).toString();
    for (std::size_t i = 0; i < BackdropNames.size(); ++i) {
        if (backdrop == BackdropNames[i]) {
            view.Behind = static_cast<Backdrop>(i);
        }
    }
    return view;
}

void WriteView(QSettings& settings, const PictureView& view) {
    settings.setValue(ZoomKey, view.Zoom);
    settings.setValue(FitKey, view.Fit);
    settings.setValue(GridKey, view.Grid);
    settings.setValue(BackdropKey, BackdropNames.at(static_cast<std::size_t>(view.Behind)));
}

} // namespace

WindowSettings::WindowSettings()
    : QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Chunkscope"),
                QStringLiteral("chunkscope")) {}

void TIFFForm::RestoreSettings() {
    const WindowSettings settings;
    // Whatever is missing or unusable keeps its prescribed start.
    const auto size = ValueAt<QSize>(settings, SizeKey);
    if (size && Plausible(*size)) {
        resize(*size);
    }
    // A place on no screen (one since unplugged) would put the window out of sight.
    const auto position = ValueAt<QPoint>(settings, PositionKey);
    if (position && QGuiApplication::screenAt(*position) != nullptr) {
        move(*position);
    }
    if (IsYes(settings, MaximizedKey)) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    const QList<int> columns = Columns(settings.value(ColumnsKey).toList(), Splitter->count());
    if (!columns.isEmpty()) {
        Splitter->setSizes(columns);
    }
    Folders.Open = ValueAt<QString>(settings, OpenFolderKey).value_or(QString());
    Folders.Save = ValueAt<QString>(settings, SaveFolderKey).value_or(QString());
    Folders.SaveFor = ValueAt<QString>(settings, SaveFolderForKey).value_or(QString());
    OpenDlg.InitialDir = Folders.Open;
    Recent.Load(settings);
    PreviewImage->SetView(ReadView(settings, PreviewImage->View()));
}

void TIFFForm::SaveSettings() {
    WindowSettings settings;
    // A maximised window keeps the place and size it had before, for when it is restored.
    if (!isMaximized()) {
        settings.setValue(PositionKey, pos());
        // Without the room the archive panel took: the next start shows no panel.
        settings.setValue(SizeKey, size() - QSize(Archives->Room(), 0));
    }
    settings.setValue(MaximizedKey, isMaximized());
    QVariantList columns;
    // The widths the user gave the columns, not what a wide view or the panel took of them.
    const QList<int> chosen = Archive->isVisibleTo(this)
                                  ? Archives->ColumnSizes()
                                  : Previews->ColumnsBeforeLending().value_or(Splitter->sizes());
    for (const int width : chosen) {
        columns << width;
    }
    settings.setValue(ColumnsKey, columns);
    settings.setValue(OpenFolderKey, Folders.Open);
    settings.setValue(SaveFolderKey, Folders.Save);
    settings.setValue(SaveFolderForKey, Folders.SaveFor);
    Recent.Save(settings);
    WriteView(settings, PreviewImage->View());
}

bool TIFFForm::RunOpenDialog() {
    if (!OpenDlg.Execute(this)) {
        return false;
    }
    Folders.Open = QFileInfo(OpenDlg.FileName).absolutePath();
    OpenDlg.InitialDir = Folders.Open;
    return true;
}

bool TIFFForm::RunSaveDialog() {
    const QString openFile = QFileInfo(QString::fromStdString(File->Name())).absoluteFilePath();
    // Beside the open file, or beside the archive that holds it.
    SaveDlg.InitialDir = !Folders.Save.isEmpty() && Folders.SaveFor == openFile
                             ? Folders.Save
                             : QFileInfo(QString::fromStdString(File->Span().Path)).absolutePath();
    if (!SaveDlg.Execute(this)) {
        return false;
    }
    Folders.Save = QFileInfo(SaveDlg.FileName).absolutePath();
    Folders.SaveFor = openFile;
    SaveSettings();
    return true;
}

void TIFFForm::closeEvent(QCloseEvent* event) {
    SaveSettings();
    QWidget::closeEvent(event);
}
