#pragma once

#include <QSettings>
#include <QString>

// What the window remembers between runs, in the user's settings file
// (~/.config/Chunkscope/chunkscope.conf, or under $XDG_CONFIG_HOME). A damaged or unreadable
// file reads as empty: the window then starts as it does the first time.
class WindowSettings : public QSettings {
public:
    WindowSettings();
};

// Where the file dialogs start.
struct DialogFolders {
    // The folder of the file the open dialog last returned.
    QString Open;
    // The folder last saved into, and the file that was open then: the saves of that file
    // start there, those of any other file beside it.
    QString Save;
    QString SaveFor;
};
