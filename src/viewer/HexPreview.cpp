#include "viewer/MainForm.h"

#include "objects/HexDump.h"
#include "platform/HexView.h"

void TIFFForm::ShowHexPreview(const CIFFType& chunk) {
    HexPreview->SetDump(HexDump(chunk.Data, chunk.DataOffset));
}

void TIFFForm::HexChoiceClick() {
    TypeListClick();
}
