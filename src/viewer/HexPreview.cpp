/*
 * Runs HexDump over the chunk's data and offset and gives the pane the result.
 */
#include "viewer/PreviewController.h"

#include "objects/HexDump.h"
#include "platform/HexView.h"

PreviewOutcome PreviewController::ShowHexPreview(const CIFFType& chunk) {
    pane_.HexPreview->SetDump(HexDump(chunk.Data, chunk.DataOffset));
    return PreviewOutcome::Shown;
}
