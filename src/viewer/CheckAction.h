#pragma once

class TIFFForm;
struct OpenFileState;

// "Check...": checks the archive or folder the archive panel lists, else the open file, and
// shows the findings in the check window; a finding opened there opens its file at its chunk.
// Offered by Ctrl+K and in the context menus of the resource list and the archive panel.
// `file` is the window's open file, which lives as long as it.
void AddCheckCommand(TIFFForm& form, const OpenFileState& file);

// What the command runs: the check, with a progress dialog once it takes longer than half a
// second. Tells the user when nothing is open to check.
void CheckClick(TIFFForm& form, const OpenFileState& file);
