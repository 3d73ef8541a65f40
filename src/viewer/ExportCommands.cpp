/*
 * Defines two click handlers of the form with empty bodies.
 */
#include "viewer/MainForm.h"

void TIFFForm::Button2Click() {}

void TIFFForm::SaveBmpClick() {}
