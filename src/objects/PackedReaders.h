#pragma once

#include "objects/FieldView.h"

#include <cstdint>
#include <span>

// Object chunks described in outline only; what is read is marked unverified.

// TATT (the attributes of objects by GUID): the header 0, 0, "TTAT", a compression byte 1,
// then field-encoded: the entry count; per entry a GUID, a value count and the values (16-bit).
FieldRows ReadTatt(std::span<const std::uint8_t> body);

// CARR (a career's tables): the header 0, version, "RRAC", then field-encoded tables whose
// layout is not known; the texts found in them are listed, the rest is shown raw.
FieldRows ReadCarr(std::span<const std::uint8_t> body);

// TREE (the editor's boxes of the BHAV with the same ID): the header 0, version, "EERT", the
// box count; the boxes are shown raw, as their field widths are not known.
FieldRows ReadTree(std::span<const std::uint8_t> body);

// TMPL (the fields of another chunk, described): entries of a name ended by a zero byte and a
// four-letter kind (DLNG, UWRD, CSTR, CASE, ...) to the end of the body.
FieldRows ReadTmpl(std::span<const std::uint8_t> body);
