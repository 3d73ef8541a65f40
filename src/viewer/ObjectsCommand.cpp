#include "viewer/MainForm.h"

#include "console/ObjectsCommand.h"
#include "objects/FieldViews.h"
#include "platform/ListBox.h"
#include "viewer/ArchivePanel.h"
#include "viewer/ObjectsWindow.h"
#include "viewer/OpenFile.h"

// The catalogue of what is open: the archive or folder listed, else the open file.
void TIFFForm::ShowObjects() {
    const ArchiveListing* listing = Archive->Listing();
    const std::string root = listing != nullptr ? listing->Path() : File->Span().Path;
    if (root.empty()) {
        return;
    }
    auto* window = new ObjectsWindow(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->OnOpen = [this](const FileSpan& file, std::int32_t objdId) {
        if (!OpenSpan(file)) {
            return;
        }
        if (const auto row = FindLinkedChunk(File->Chunks(), {.Type = "OBJD", .Id = objdId})) {
            // Selecting the entry runs the selection, as a click on it would.
            TypeList->setCurrentRow(static_cast<int>(*row) + 1);
        }
        activateWindow();
    };
    window->Load(root, DefaultCatalogueIndexPath());
    window->show();
}
