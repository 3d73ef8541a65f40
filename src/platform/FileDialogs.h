#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// What a file dialog was asked to show; tests answer it instead of a person.
struct DialogRequest {
    QString Title;
    QString Filter;
    bool Save = false;
    QString Directory;   // where the dialog starts
    QString FileName;    // the name it suggests
    bool Folder = false; // a folder is chosen, not a file
};

namespace FileDialogScript {
using Responder = std::function<std::optional<QString>(const DialogRequest&)>;
// While set, dialogs ask the responder (a path, or nothing for Cancel) instead of showing.
void SetResponder(Responder responder);
} // namespace FileDialogScript

// Turns a filter in the "Name|pattern|Name|pattern" form into Qt's "Name (pattern);;..." form.
QString QtFilter(const QString& filter);

// A modal file dialog with a places bar (home, desktop, documents, the file system root).
class FileDialog {
public:
    QString Title;
    QString Filter;
    QString DefaultExt;
    // The folder the dialog starts in; its own choice when empty.
    QString InitialDir;
    // Set before Execute, the name the dialog suggests; afterwards the file the user chose.
    QString FileName;

    // Shows the dialog; true when the user accepted a file, which FileName then holds.
    bool Execute(QWidget* parent);

protected:
    enum class Kind { Open, Save, Folder };
    explicit FileDialog(Kind kind) : kind_(kind) {}

private:
    Kind kind_;
};

class TApOpenDialog : public FileDialog {
public:
    TApOpenDialog() : FileDialog(Kind::Open) {}
};

// Asks before overwriting, hides the read-only box, needs an existing folder, can be resized.
class TApSaveDialog : public FileDialog {
public:
    TApSaveDialog() : FileDialog(Kind::Save) {}
};

// Chooses an existing folder; FileName is then its path.
class TApFolderDialog : public FileDialog {
public:
    TApFolderDialog() : FileDialog(Kind::Folder) {}
};
