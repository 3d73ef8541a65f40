#include "viewer/WindowSettings.h"

#include "viewer/MainForm.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QSplitter>

namespace {

const QString GeometryKey = QStringLiteral("window/geometry");
const QString SplitterKey = QStringLiteral("window/splitter");
const QString OpenFolderKey = QStringLiteral("dialogs/openFolder");
const QString SaveFolderKey = QStringLiteral("dialogs/saveFolder");
const QString SaveFolderForKey = QStringLiteral("dialogs/saveFolderFor");

// A value of the kind expected, or an empty one: a damaged file may hold anything.
QByteArray BytesAt(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}
QString TextAt(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

WindowSettings::WindowSettings()
    : QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Chunkscope"),
                QStringLiteral("chunkscope")) {}

void TIFFForm::RestoreSettings() {
    const WindowSettings settings;
    // Each restore keeps the prescribed start when what it reads is not a saved state.
    restoreGeometry(BytesAt(settings, GeometryKey));
    Splitter->restoreState(BytesAt(settings, SplitterKey));
    Folders.Open = TextAt(settings, OpenFolderKey);
    Folders.Save = TextAt(settings, SaveFolderKey);
    Folders.SaveFor = TextAt(settings, SaveFolderForKey);
    OpenDlg.InitialDir = Folders.Open;
    Recent.Load(settings);
    // The picture pane's zoom and backdrop are read here once the pane has them.
}

void TIFFForm::SaveSettings() {
    WindowSettings settings;
    settings.setValue(GeometryKey, saveGeometry());
    settings.setValue(SplitterKey, Splitter->saveState());
    settings.setValue(OpenFolderKey, Folders.Open);
    settings.setValue(SaveFolderKey, Folders.Save);
    settings.setValue(SaveFolderForKey, Folders.SaveFor);
    Recent.Save(settings);
    // The picture pane's zoom and backdrop are written here once the pane has them.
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
    const QString openFile = QString::fromStdString(State.CurrentFileName);
    SaveDlg.InitialDir = !Folders.Save.isEmpty() && Folders.SaveFor == openFile
                             ? Folders.Save
                             : QFileInfo(openFile).absolutePath();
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
