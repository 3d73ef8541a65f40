/*
 * Supplies the version, icon and help text, and shows them in a modeless message box owned by the
 * window. The box is built on first use and deleted when closed; until then a further request
 * finds it by its object name and brings it forward. The text is rich text, assembled around the
 * version and the path of the settings file.
 */
#include "viewer/AboutBox.h"

#include "viewer/WindowSettings.h"

#include <QDir>
#include <QMessageBox>

namespace {

// The name of the icon, the desktop entry and the AppStream entry installed from data/.
const QString ApplicationId = QStringLiteral("org.chunkscope.Chunkscope");
// Set on the box and searched for among the window's children, so the name must be the same in
// both places and not be used for another message box there.
const QString AboutBoxName = QStringLiteral("AboutBox");

} // namespace

// QStringLiteral takes only a string literal, so the build has to define the macro with its
// quotes.
QString ProgramVersion() {
    return QStringLiteral(CHUNKSCOPE_VERSION);
}

QIcon ProgramIcon() {
    return QIcon::fromTheme(ApplicationId);
}

// Both values go in through one arg call, which fills %1 and %2 in a single pass, so a "%1" inside
// the settings path stays as it is. The path is HTML-escaped because it lands in markup: a folder
// named "A&B" becomes "A&amp;B" and still reads as "A&B".
QString AboutText(const QString& settingsFile) {
    return QStringLiteral("<p><b>Chunkscope %1</b></p>"
                          "<p>A read-only viewer for the IFF 2.5 resource files of the game "
                          "The Sims (<tt>*.iff *.flr *.wll *.spf *.stx</tt>), also inside its "
                          "FAR archives: the file header, "
                          "the resource map, every chunk, and previews of sprites, draw groups, "
                          "palettes, string tables and bitmaps. It never changes the files it "
                          "reads.</p>"
                          "<table cellspacing=\"0\" cellpadding=\"1\">"
                          "<tr><td>Ctrl+O&nbsp;&nbsp;&nbsp;</td><td>Open</td></tr>"
                          "<tr><td>Ctrl+Shift+O&nbsp;&nbsp;&nbsp;</td><td>Open Folder: every IFF "
                          "file and FAR archive entry under a game folder</td></tr>"
                          "<tr><td>Ctrl+S&nbsp;&nbsp;&nbsp;</td><td>Save Data to File</td></tr>"
                          "<tr><td>Ctrl+Shift+S&nbsp;&nbsp;&nbsp;</td><td>Save Bitmap</td></tr>"
                          "<tr><td>Ctrl+K&nbsp;&nbsp;&nbsp;</td><td>Check: what keeps the game "
                          "from reading the folder, archive or file open</td></tr>"
                          "<tr><td>Ctrl+F&nbsp;&nbsp;&nbsp;</td><td>the archive panel's filter "
                          "where it shows, else the chunk list's, by type, ID or label "
                          "(Escape clears it); in the hex view, find bytes or text (F3, "
                          "Shift+F3 the next and the previous, Ctrl+G an offset, Ctrl+C "
                          "copies)</td></tr>"
                          "<tr><td>letters&nbsp;&nbsp;&nbsp;</td><td>in the chunk list, go to "
                          "the next chunk whose type, label or #ID starts with them</td></tr>"
                          "<tr><td>Ctrl+B&nbsp;&nbsp;&nbsp;</td><td>Objects: the catalogue of the "
                          "open file, archive or folder</td></tr>"
                          "<tr><td>Ctrl+= Ctrl+- Ctrl+0&nbsp;&nbsp;&nbsp;</td><td>zoom in, out "
                          "and back to 1\u00d7, over the picture (also Ctrl + wheel)</td></tr>"
                          "<tr><td>Space Backspace&nbsp;&nbsp;&nbsp;</td><td>the next and the "
                          "previous sprite or group</td></tr>"
                          "<tr><td>Alt+Left Alt+Right&nbsp;&nbsp;&nbsp;</td><td>back and forward "
                          "over the chunks chosen (also the mouse's side buttons)</td></tr>"
                          "<tr><td>F5&nbsp;&nbsp;&nbsp;</td><td>read the open file again</td></tr>"
                          "<tr><td>Ctrl+Q&nbsp;&nbsp;&nbsp;</td><td>Quit</td></tr>"
                          "<tr><td>F1&nbsp;&nbsp;&nbsp;</td><td>this box</td></tr>"
                          "</table>"
                          "<p>Settings are kept in<br><tt>%2</tt></p>")
        .arg(ProgramVersion(), QDir::toNativeSeparators(settingsFile).toHtmlEscaped());
}

void ShowAboutBox(QWidget& window) {
    // Null on the first call and again after a close, since the closed box is deleted; otherwise
    // the box still open is reused with its text unchanged.
    auto* box = window.findChild<QMessageBox*>(AboutBoxName);
    if (box == nullptr) {
        box = new QMessageBox(&window);
        box->setObjectName(AboutBoxName);
        // Without this a closed box would stay a hidden child of the window, and the next call
        // would find that one instead of building anew.
        box->setAttribute(Qt::WA_DeleteOnClose);
        // A message box is modal unless told otherwise; this one leaves the window usable.
        box->setModal(false);
        box->setWindowTitle(QStringLiteral("About Chunkscope"));
        box->setTextFormat(Qt::RichText);
        box->setText(AboutText(WindowSettings().fileName()));
        box->setStandardButtons(QMessageBox::Ok);
        const QIcon icon = ProgramIcon();
        // With no themed icon the box keeps its plain look rather than being given an empty
        // pixmap.
        if (!icon.isNull()) {
            box->setIconPixmap(icon.pixmap(64, 64));
        }
    }
    // These run for a new and a reused box alike; for one already open, raising and activating
    // bring it out from behind other windows.
    box->show();
    box->raise();
    box->activateWindow();
}
