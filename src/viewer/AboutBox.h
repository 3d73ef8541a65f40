#pragma once

#include <QIcon>
#include <QString>

class QWidget;

// The program's version, as the build names it.
QString ProgramVersion();

// The program's icon from the desktop's icon theme (null when the program is not installed).
QIcon ProgramIcon();

// The text of the help and about box: the version, what the program reads, its keys and
// where its settings live.
QString AboutText(const QString& settingsFile);

// Shows the help and about box beside the window, without blocking it; one box at a time.
void ShowAboutBox(QWidget& window);
